#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"

#include <QString>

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

// Adds `quantity` and `value` to one movement of the row of `key`, making
// the row when it is missing: one statement, so concurrent postings of the
// same row never lose an addition (and one more to resolve the warehouse
// unless `key.warehouseResolved`). Runs in the caller's transaction.
void addMovement(Database &db, const StockKey &key, Movement movement, Fixed4 quantity,
                 Fixed4 value);

// Makes the month-1 row of the year, which holds the year's opening stock,
// when it is missing; an existing row is left as it is.
void ensureYearRow(Database &db, GoodsKind kind, const QString &item, const QString &warehouse,
                   int year);

} // namespace stok::server
