#pragma once

#include "core/goodskinds.h"
#include "database/rowset.h"

#include <QString>

namespace stok {
class Database;
}

// What the barcode labels read, by name.
namespace stok::data {

// The item's name (NAMA), its first unit (SATUAN) and the sell prices of its
// units (HRGJUAL_1; HRGJUAL_2 and HRGJUAL_3 for base goods, the only ones
// with more units); empty when the goods master has no such item.
RowSet labelGoods(Database &db, GoodsKind kind, const QString &code);
// The item's barcodes with their units (Barcode, Satuan), by barcode.
RowSet itemBarcodes(Database &db, GoodsKind kind, const QString &code);
// True when there is a purchase of this number.
bool purchaseExists(Database &db, const QString &number);
// The purchase's lines, by URUT: KODEBRG, JENISBRG, NOSAT, SATUAN and QNT.
RowSet purchaseLabelLines(Database &db, const QString &number);

} // namespace stok::data
