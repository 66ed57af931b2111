#pragma once

#include "core/documentkinds.h"
#include "core/fixed4.h"

#include <functional>
#include <optional>

namespace stok::server {

// Pieces and their money value.
struct StockAmount
{
    Fixed4 quantity;
    Fixed4 value;
};

// The cost rule of the whole program, the one the posting procedures and
// the recalculation's replay both run: a moving average per item over all
// warehouses, kept by value. An outflow takes its share of the value on
// hand (value x pieces / pieces on hand, to the cent) and the value on hand
// drops by exactly that, so closing value = opening + in - out to the cent
// and the average never drifts from value / quantity. docs/valuation.md
// works it through.
// What an outflow is valued at where the item has no stock and no average.
enum class Shortage {
    AtNothing,  // 0
    AtBuyPrice, // the buy price, as an adjustment in would enter
};

class Valuation final
{
public:
    // `average` is the item's HRGAVG: the cost a piece is at while there is
    // no stock to take it from; `buyPrice` its HRGBELI_1.
    Valuation(StockAmount onHand, Fixed4 average, Fixed4 buyPrice = {})
        : m_onHand(onHand)
        , m_average(average)
        , m_buyPrice(buyPrice)
    {}

    const StockAmount &onHand() const { return m_onHand; }
    // Kept to the cent, as HRGAVG stores it.
    Fixed4 average() const { return m_average; }
    // Whether the last in() or out() moved the average.
    bool averageMoved() const { return m_moved; }

    // What a piece costs now: value / quantity while there is stock,
    // otherwise the average.
    Fixed4 currentCost() const;

    // Pieces (to the cent) at their value, to the cent. The average becomes
    // value / quantity on hand; while the stock stays at or below 0 it is
    // the inflow's own unit cost.
    void in(Fixed4 pieces, Fixed4 value);

    struct Taken
    {
        Fixed4 value;
        Fixed4 unitCost;  // the line's HPP: the current cost before it
        Fixed4 shortfall; // the pieces the stock on hand did not hold
    };
    // Pieces (to the cent) at their share of the value on hand; with no
    // stock, at the average, or as `shortage` says while there is none.
    Taken out(Fixed4 pieces, Shortage shortage = Shortage::AtNothing);

    // The value each kind of inflow enters at.
    // A sales return: the returned sale line's share of its own cost
    // (`sold`: its pieces and value), otherwise the current cost.
    Fixed4 returnValue(Fixed4 pieces, const std::optional<StockAmount> &sold) const;
    // An adjustment in, per piece: the current cost, or the buy price
    // while it is 0.
    Fixed4 adjustmentPrice() const;

private:
    void settle(Fixed4 average);

    StockAmount m_onHand;
    Fixed4 m_average;
    Fixed4 m_buyPrice;
    bool m_moved = false;
};

// The value an inflow enters at, from the item's position before it.
using InflowValue = std::function<Fixed4(const Valuation &before)>;

// The cost rule of a kind of document line (CostRule, core/documentkinds.h):
// one object that the posting procedures run on the item's stock rows and
// the recalculation's replay on the position it carries from line to line.

// What one line moves, before its rule values it.
struct LineMove
{
    Fixed4 pieces;                   // unit-1 pieces in, or out for an outflow
    Fixed4 piecesOut;                // an adjustment's pieces out
    Fixed4 value;                    // OwnCost: what the pieces cost
    std::optional<StockAmount> sold; // SalesReturn: the returned sale line's
};

// Where a rule's movements land, each on the position the one before left.
class StockMoves
{
public:
    // Pieces (rounded to the cent) in at the value `value` gives, to the cent.
    virtual StockAmount in(Fixed4 pieces, const InflowValue &value) = 0;
    // Pieces (rounded to the cent) out at their share of the value on hand.
    virtual Valuation::Taken out(Fixed4 pieces, Shortage shortage) = 0;

protected:
    ~StockMoves() = default;
};

// What a rule made of a line: what came in and went out, and the line's HPP.
struct LineCost
{
    StockAmount in;
    StockAmount out;
    Fixed4 hpp;
};

LineCost runRule(CostRule rule, const LineMove &move, StockMoves &moves);

} // namespace stok::server
