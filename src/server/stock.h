#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"

#include <QString>
#include <QVariantList>

#include <unordered_map>

namespace stok {
class Database;
}

namespace stok::server {

// A statement text that depends only on `key` (what goods kind, movement,
// table or backend it is for), built once per thread and not again for
// every line. Each call site, whose `build` is a lambda of its own type,
// has a cache of its own.
template <typename Build> const QString &sqlOnce(quint64 key, Build &&build)
{
    thread_local std::unordered_map<quint64, QString> texts;
    auto it = texts.find(key);
    if (it == texts.end())
        it = texts.emplace(key, build()).first;
    return it->second;
}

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

} // namespace stok::server
