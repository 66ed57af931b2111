#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "server/stock.h"
#include "server/valuation.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>

namespace stok {
class Database;
}

namespace stok::server {

// What one document line moved: the stock row it landed on (warehouse
// resolved), the movement, the quantity in unit-1 pieces and its value.
// Lines keep it (STOKQNT, STOKNILAI, STOKGDG, STOKBULAN, STOKTAHUN) so that a
// correction takes back exactly what was posted.
struct Posting
{
    StockKey key;
    Movement movement = Movement::Purchase;
    Fixed4 quantity;
    Fixed4 value;
    // Per unit-1 piece, to the cent: an inflow's own cost, the cost an
    // outflow left at; the line's HPP. Not recorded on the line.
    Fixed4 unitCost;
    // An outflow's pieces beyond the stock on hand. Not recorded either.
    Fixed4 shortfall;
};

// The warehouse a stored document posts to: its code when dbGudang holds
// it, the first warehouse otherwise (a header that names none, or one the
// firm no longer has). A new document's warehouse is lineWarehouse's.
QString postingWarehouse(Database &db, const QString &code);

// The same as an SQL expression over `column` (qualified by its table's
// alias), so a header and its warehouse are read in one statement; null
// when the firm has no warehouse.
QString postingWarehouseSql(const QString &column);

// The header values that price a purchase line.
struct PurchaseTerms
{
    Fixed4 discountPercent; // DISC of the header
    QString vatMode;        // PPN: "+", "I" or empty
    Fixed4 rate;            // KURS; 0 or less: none set
};

// The VAT rate of purchases.
inline constexpr Fixed4 kPurchaseVatPercent = Fixed4(10);

// The cost a purchase line brings into stock: quantity × price less the
// line discount (per unit) and the header discount percent, without VAT,
// in the firm's money. Rounded to the cent.
Fixed4 purchaseLineCost(Fixed4 quantity, Fixed4 price, Fixed4 discountPerUnit,
                        const PurchaseTerms &terms);

// Unit-1 pieces in one unit of the line: `given` when above 0, otherwise
// the item's ISI1/ISI2/ISI3 for unit `unitNumber` (composite goods have
// one unit). Throws DatabaseError for an unknown unit or item.
Fixed4 unitFactor(Database &db, GoodsKind kind, const QString &item, int unitNumber, Fixed4 given);

// The item's stock and its value over all warehouses at the end of `month`
// of `year`, as the stock rows hold them.
StockAmount itemStock(Database &db, GoodsKind kind, const QString &item, int year, int month);

// The item's current average cost (HRGAVG).
Fixed4 averageCost(Database &db, GoodsKind kind, const QString &item);

// Makes the item's month-1 row of `year` in every warehouse that has rows
// of earlier years and none yet, opening with the closing quantity and
// value of the latest earlier year (openYear() for one item). One
// statement; returns the number of rows made.
int prepareYear(Database &db, GoodsKind kind, const QString &item, int year);

// The document line a posting writes beside its stock row: on PostgreSQL in
// the posting's own statement (a round trip less per line), on SQLite right
// after it. `sql(first)` is the statement with its parameters numbered from
// `:first`; `values` takes the posting, which the line records. The engine
// sets `written` to the number of rows the statement wrote.
struct LineWrite
{
    std::function<QString(int first)> sql;
    std::function<QVariantList(const Posting &)> values;
    int written = 0;
};

// A posting first reads its item's position: its stock and value over all
// warehouses up to the month, its average, whether a warehouse that held it
// in an earlier year still lacks its month-1 row, and the kind's latest open
// year (latestYearSql()). A caller may read
// it ahead, in the batch (Database::queries) whose statement before it holds
// the item, for the month and year the line will most likely post to.
struct PositionRead
{
    StockKey key;
    RowSet rows;
};
Database::Statement positionStatement(const StockKey &key);

// Posts an inflow at `value` and moves the item's average cost by the
// Valuation rule. `key.warehouse` empty: the first warehouse. The caller
// holds the item (lockGoods). Three statements when the key's warehouse is
// resolved and the year is open: the position before, the stock row, the
// average (the last two one statement on PostgreSQL); the first is left out
// when `read` holds the position for the key's item, month and year.
Posting postInflow(Database &db, StockKey key, Movement movement, Fixed4 quantity,
                   const InflowValue &value, const QDate &date, LineWrite *line = nullptr,
                   const PositionRead *read = nullptr);
Posting postInflow(Database &db, StockKey key, Movement movement, Fixed4 quantity, Fixed4 value,
                   const QDate &date, LineWrite *line = nullptr,
                   const PositionRead *read = nullptr);

// Posts an outflow at its share of the value on hand (Valuation::out); the
// cost per unit-1 piece before it is the line's HPP (`unitCost` of the
// answer). The caller holds the item. Two statements when the warehouse is
// resolved and the year open, one when `read` holds the position (see
// postInflow), and one more in the rare case the outflow moves the average
// by rounding.
Posting postOutflow(Database &db, StockKey key, Movement movement, Fixed4 quantity,
                    const QDate &date, LineWrite *line = nullptr,
                    const PositionRead *read = nullptr, Shortage shortage = Shortage::AtNothing);

// Takes back exactly what `posted` added, and the average with it: value /
// quantity of what the year still holds. Where taking an inflow back leaves
// no stock, the average is what the item's lines leave in date order: the
// item's year is replayed once the call's lines are written (settledBody).
void reversePosting(Database &db, const Posting &posted, const QDate &date);

// A line procedure's body that replays, at its end, the items whose
// reversed inflow left them without stock (see reversePosting). Outside
// such a body the replay runs at once.
ProcedureBody settledBody(ProcedureBody body);

} // namespace stok::server
