#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"
#include "database/connectionurl.h"

#include <QString>
#include <QVariantList>

namespace stok {
class Database;
}

namespace stok::server {

// The key of one stock row: one item of a kind in one warehouse in one month.
struct StockKey
{
    GoodsKind kind = GoodsKind::Dasar;
    QString item;
    QString warehouse; // empty: the first dbGudang row by code
    int month = 0;
    int year = 0;
    // True when `warehouse` is a dbGudang code already (resolveWarehouse's or
    // postingWarehouse's answer, or a line's recorded STOKGDG): postings use
    // it as it is instead of looking it up again.
    bool warehouseResolved = false;
};

// The warehouse a posting uses: `code` when dbGudang has it, the first
// warehouse by code when `code` is empty. Throws DatabaseError otherwise.
QString resolveWarehouse(Database &db, const QString &code);

// Locks the item's master row until the transaction ends, so two postings of
// one item run one after the other (PostgreSQL `for update`; SQLite's
// immediate transaction already holds the write lock). False when the item
// does not exist.
bool lockGoods(Database &db, GoodsKind kind, const QString &item);

// The same hold as a scalar subquery on the parameter `:N` (the item code),
// for a statement that reads something else at the same time: its value is
// the item's code, null when the item does not exist.
QString heldGoodsSql(Database &db, GoodsKind kind, int parameter);

// Adds `quantity` and `value` to one movement of the row of `key`, making
// the row when it is missing: one statement, so concurrent postings of the
// same row never lose an addition (and one more to resolve the warehouse
// unless `key.warehouseResolved`). Runs in the caller's transaction.
void addMovement(Database &db, const StockKey &key, Movement movement, Fixed4 quantity,
                 Fixed4 value);

// addMovement()'s statement for a resolved key, with its values: item :0,
// warehouse :1, month :2, year :3, quantity :4 and value :5.
QString movementSql(GoodsKind kind, Movement movement);
QVariantList movementValues(const StockKey &key, Fixed4 quantity, Fixed4 value);

// The same movement carried into the openings of the item's later years in
// that warehouse (their month-1 rows, where they exist), with the values of
// movementSql(): a back-dated posting keeps every later January equal to the
// December before it.
QString carrySql(GoodsKind kind, Movement movement);

// Makes the month-1 row of the year, which holds the year's opening stock,
// when it is missing; an existing row is left as it is.
void ensureYearRow(Database &db, GoodsKind kind, const QString &item, const QString &warehouse,
                   int year);

// A year is open for a kind once it has stock rows of that kind. Opening it
// gives every item and warehouse with rows of an earlier year its month-1
// row, carrying the closing of the pair's latest earlier year (the signed
// sum of all that year's movements) as QNTAWL / HRGAWL, so the year's balance
// counts the stock of items that have not moved in it yet.

// The kind's latest open year, 0 when it has no stock rows, as a scalar SQL
// expression costing one index probe: the latest year of the last item and
// warehouse in key order. Opening a year gives every item and warehouse with
// earlier rows its row, and a posting into an earlier year gives its own the
// later years' rows, so that pair has a row in every open year after its
// first.
QString latestYearSql(GoodsKind kind);

// Whether the year `year` (an SQL expression) has stock rows of the kind, as
// an SQL condition: an index seek per warehouse.
QString yearRowsSql(GoodsKind kind, const QString &year);
bool yearHasRows(Database &db, GoodsKind kind, int year);

// Runs `work` with PostgreSQL's JIT compiler off until it returns, inside
// the caller's transaction. Reading what a year carries plans as costly, and
// compiling the plan took longer than running it. jitOff() answers the
// setting it replaced, which jitBack() puts back.
QString jitOff(Database &db);
void jitBack(Database &db, const QString &was);
template <typename Work> auto withoutJit(Database &db, Work &&work) -> decltype(work())
{
    const QString was = jitOff(db);
    auto result = work();
    jitBack(db, was);
    return result;
}

// What opening a year carries: for every item and warehouse with stock rows
// of a year before `:0` and no month-1 row in `:0`, the closing quantity and
// value of the pair's latest earlier year. Columns `item`, `gudang`, `qnt`,
// `nilai`. A few index probes per item and warehouse, whatever the years
// hold. The items: all with stock rows, those on the kind's master (as the
// lists show them), or the item at `:1`.
enum class CarriedItems { All, OnMaster, One };
QString carriedSql(Backend backend, GoodsKind kind, CarriedItems items);

// Makes the month-1 rows carriedSql() lists in `year`, for every item of the
// kind or only `item`; rows that exist are left as they are. One statement;
// returns the number of rows made.
int openYear(Database &db, GoodsKind kind, int year, const QString &item = {});

// Opens the year for the whole kind when it has no rows of the kind yet.
int openNewYear(Database &db, GoodsKind kind, int year);

// Before a posting into a year earlier than the kind's latest: makes the
// month-1 row of the key's item and warehouse (every warehouse when it is
// empty) in each later year that is open and lacks it, carrying the pair's
// closing before the posting, so that carrySql() carries the posting into
// every later opening. One statement; a warehouse named is resolved.
int openLaterYears(Database &db, const StockKey &key);

} // namespace stok::server
