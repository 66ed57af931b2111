#include "server/valuation.h"

#include <algorithm>

namespace stok::server {

Fixed4 Valuation::currentCost() const
{
    if (m_onHand.quantity > Fixed4())
        return (m_onHand.value / m_onHand.quantity).rounded(2);
    return m_average;
}

void Valuation::settle(Fixed4 average)
{
    m_moved = average != m_average;
    m_average = average;
}

void Valuation::in(Fixed4 pieces, Fixed4 value)
{
    m_onHand.quantity += pieces;
    m_onHand.value += value;
    if (m_onHand.quantity > Fixed4())
        settle(currentCost());
    else if (pieces > Fixed4())
        settle((value / pieces).rounded(2));
    else
        m_moved = false;
}

Valuation::Taken Valuation::out(Fixed4 pieces, Shortage shortage)
{
    Taken t;
    const Fixed4 held = m_onHand.quantity;
    if (held > Fixed4()) {
        t.unitCost = currentCost();
        t.value = Fixed4::mulDiv(m_onHand.value, pieces, held, 2);
    } else {
        t.unitCost = !m_average.isZero()                ? m_average
                     : shortage == Shortage::AtBuyPrice ? m_buyPrice
                                                        : Fixed4();
        t.value = (pieces * t.unitCost).rounded(2);
    }
    if (pieces > held)
        t.shortfall = pieces - std::max(held, Fixed4());
    m_onHand.quantity -= pieces;
    m_onHand.value -= t.value;
    if (m_onHand.quantity > Fixed4())
        settle(currentCost());
    else
        m_moved = false;
    return t;
}

Fixed4 Valuation::returnValue(Fixed4 pieces, const std::optional<StockAmount> &sold) const
{
    if (sold && sold->quantity > Fixed4())
        return Fixed4::mulDiv(sold->value, pieces, sold->quantity, 2);
    return (pieces * currentCost()).rounded(2);
}

Fixed4 Valuation::adjustmentPrice() const
{
    const Fixed4 cost = currentCost();
    return cost.isZero() ? m_buyPrice : cost;
}

namespace {

Fixed4 unitCostOf(const StockAmount &in)
{
    return in.quantity > Fixed4() ? (in.value / in.quantity).rounded(2) : Fixed4();
}

} // namespace

LineCost runRule(CostRule rule, const LineMove &move, StockMoves &moves)
{
    LineCost cost;
    const auto out = [&](Fixed4 pieces, Shortage shortage) {
        const Valuation::Taken t = moves.out(pieces, shortage);
        cost.out = {pieces.rounded(2), t.value};
        cost.hpp = t.unitCost;
    };
    switch (rule) {
    case CostRule::OwnCost:
        cost.in = moves.in(move.pieces, [&move](const Valuation &) { return move.value; });
        cost.hpp = unitCostOf(cost.in);
        break;
    case CostRule::SalesReturn:
        cost.in = moves.in(move.pieces, [&move](const Valuation &before) {
            return before.returnValue(move.pieces.rounded(2), move.sold);
        });
        cost.hpp = unitCostOf(cost.in);
        break;
    case CostRule::Outflow:
        out(move.pieces, Shortage::AtNothing);
        break;
    case CostRule::Material:
        out(move.pieces, Shortage::AtBuyPrice);
        break;
    case CostRule::Adjustment:
        // The in part first: an item with no cost yet takes its out part at
        // the price its in part entered at. A line of 0 and 0 keeps HPP 0.
        if (move.pieces > Fixed4())
            cost.in = moves.in(move.pieces, [&](const Valuation &before) {
                cost.hpp = before.adjustmentPrice();
                return (move.pieces.rounded(2) * cost.hpp).rounded(2);
            });
        if (move.piecesOut > Fixed4())
            out(move.piecesOut, Shortage::AtNothing);
        break;
    }
    return cost;
}

} // namespace stok::server
