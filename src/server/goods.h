#pragma once

#include <QString>
#include <QVariantList>

namespace stok {
class Database;
}

namespace stok::server {

// True when the select returns a row; the statement reads one row at most.
bool exists(Database &db, const QString &sql, const QVariantList &args);

// The four kinds of goods and where each is kept and used.
enum class GoodsKind { Dasar, Rakit1, Rakit2, Jadi };

struct GoodsTables
{
    const char *master;     // dbBarang
    const char *code;       // its code column
    const char *stock;      // monthly stock table
    const char *stockCode;  // goods column of the stock table
    const char *lineKind;   // JENISBRG on trade lines, or nullptr when trade lines never hold it
    const char *production; // production line table, or nullptr
    const char *correction; // correction line table
};

const GoodsTables &tablesOf(GoodsKind kind);

// True when any document line, packing list, bill of materials or stock
// movement (anything but an empty opening row) refers to the item.
bool isGoodsInUse(Database &db, GoodsKind kind, const QString &code);

// Removes the item's stock rows that hold nothing (opening rows made by the
// opening-stock window), so a deleted item leaves no trace.
void deleteEmptyStockRows(Database &db, GoodsKind kind, const QString &code);

void registerOpeningStock();
void registerComposites();

} // namespace stok::server
