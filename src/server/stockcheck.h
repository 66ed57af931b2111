#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"

#include <QString>

#include <vector>

namespace stok {
class Database;
}

namespace stok::server {

// One movement of one stock row that its document lines do not account for,
// or a January opening (quantity or value) that is not the previous
// December's closing.
struct StockDifference
{
    GoodsKind kind;
    QString item;
    QString warehouse;
    int month = 0;
    int year = 0;
    QString column;
    Fixed4 stored;
    Fixed4 recomputed;
};

// Recomputes the movement quantities of every stock row from the document
// lines that post them, and each January's opening quantity and value from
// the previous year's rows of its item and warehouse (a first year has none
// to compare; a missing January of a year that has rows of the kind opens
// with 0), and returns where the rows differ, in the order of kind, item,
// warehouse, year, month and column. Empty when all agree.
std::vector<StockDifference> checkStock(Database &db);

} // namespace stok::server
