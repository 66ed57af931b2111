#pragma once

#include "core/goodskinds.h"
#include "database/rowset.h"

#include <QDate>
#include <QString>

#include <optional>

namespace stok {
class Database;
}

// What the report layouts and the report windows read, by name. Reports whose
// rows come from a procedure call it themselves; these are the rest.
namespace stok::data {

// The master lists printed besides goods.
enum class MasterList { Group, SubGroup, Customer, Supplier, Controller };
// Every row of the list's table, in code order, as its window lists it.
RowSet masterList(Database &db, MasterList list);

// What the goods list may be sorted by: the item's code or name, its group's
// or subgroup's name, its first purchase or sale price.
enum class GoodsListOrder { Code, Name, Group, SubGroup, PurchasePrice, SalePrice };
// The active base goods with every column of the item, its group and its subgroup.
RowSet goodsList(Database &db, GoodsListOrder order);

// The mark of every item of `kind` that is not retired: the item's code as
// kodebrg, CEK and aktif.
RowSet itemMarks(Database &db, GoodsKind kind);

// A sale as its delivery note and invoices print it: every column of the
// header, its lines and the customer, each line's code as kodebrg and name
// as namabrg by its own goods kind, the line's gross (jumlah), its discount
// with the header's share (diskon) and what is left (Total); by item, then line.
RowSet printedSale(Database &db, const QString &number);
// The sale's VAT mark (PPN); none when there is no such sale.
std::optional<QString> saleVatMark(Database &db, const QString &number);
// A sales order as its form prints it: date, customer, number, the
// controller's name, each line's item, name (NamaBrgJadi) and quantity; by line.
RowSet printedSalesOrder(Database &db, const QString &number);
// A sale's packing list as its form prints it: every column of the list,
// the item's name (namabrgjadi), the sale's date, customer, delivery note and
// order, the customer's name, address, city and phone; by line and item.
RowSet printedPackingList(Database &db, const QString &sale);
// A sale's lines for its tax invoice: the sale's amounts and tax invoice
// numbers (nomorppn: the firm's own series; NOFAKTURPAJAK: the tax office's),
// each line's item (kodebrg, namabrg), quantity, unit, price, gross, discount
// and total as the printed sale has them, the customer's name, address, city,
// NPWP and identity; by item, then line.
RowSet taxInvoiceLines(Database &db, const QString &sale);

// The number of the document `number` in the header table `table` (as
// stored), when it is dated in the whole days from `from` to `to`.
std::optional<QString> documentInPeriod(Database &db, const QString &table, const QString &number,
                                        const QDate &from, const QDate &to);

} // namespace stok::data
