#pragma once

#include "core/goodskinds.h"
#include "database/rowset.h"

#include <QString>
#include <QVariantList>

namespace stok {
class Database;
}

namespace stok::server {

// The item information's statement for one goods kind and month: one row per
// active item of the kind with `code`, `name`, `grp` (base goods' group, ''
// for the others), `unit`, the month's `awal`, `masuk` and `keluar` and the
// closing value `nilai`, over all warehouses. The balance rule adds the
// year's month rows up to the month; the month's own opening column counts
// as opening, its other inflows as in and its outflows as out. A year not
// yet open for the kind (no rows of it) holds what opening it will carry,
// and nothing moved: every month shows that stock.
struct ItemFigures
{
    QString sql;   // without an order
    QString order; // the item code as the rows sort by it
    QVariantList args;
    bool carried = false; // read through queryItemFigures()
};
ItemFigures itemFigures(Database &db, GoodsKind kind, int month, int year);
// Runs `sql`, a statement over `f.sql`, with f's arguments.
RowSet queryItemFigures(Database &db, const ItemFigures &f, const QString &sql);

// The inquiries: item information (Sp_info) and the last price list
// (sp_DaftarHargaTerakhir).
void registerInquiries();

} // namespace stok::server
