#pragma once

#include "core/goodskinds.h"
#include "database/rowset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace stok {
class Database;
}

// What the document windows read, by name: the statements stay here, the
// windows keep their behaviour.
namespace stok::data {

// Who a document is made out to.
enum class Partner { None, Supplier, Customer };

// Where one document window's rows are.
struct DocumentTables
{
    const char *header;        // "dbBeli"
    const char *lines;         // "dbBelidet"
    const char *itemColumn;    // the lines' item code column
    Partner partner;           //
    const char *partnerColumn; // the header's partner column; "" without a partner
    // Fixed goods kind of the lines; none: each line's JENISBRG names it.
    std::optional<GoodsKind> goods;
};

// The header row of `number` with the partner's name and address as
// NamaPartner and AlamatPartner; empty before the document's first line.
RowSet documentHeader(Database &db, const DocumentTables &t, const QString &number);
// The controller's name; empty when the code names none.
QString controllerName(Database &db, const QString &code);
// Every column the line table has.
QStringList lineTableColumns(Database &db, const DocumentTables &t);
// The document's lines, by URUT: `columns` of the line table and the item's
// name as NamaBrgLine; with `urut` only that line.
RowSet documentLines(Database &db, const DocumentTables &t, const QStringList &columns,
                     const QString &number, std::optional<int> urut = std::nullopt);

// The goods master row of `code`; empty when there is none.
RowSet goodsRow(Database &db, GoodsKind kind, const QString &code);
// True when the goods master of `kind` holds `code`.
bool goodsExists(Database &db, GoodsKind kind, const QString &code);
// What a barcode names: the goods kind's line text (JenisBrg), the item
// (KodeBrg) and the unit's name (Satuan); empty when no barcode is exactly
// `barcode` (case counts, as scanners type it).
RowSet barcodeItem(Database &db, const QString &barcode);

// What a scanned code names: a barcode's goods kind, item and unit's name;
// any other code is an item code of `typed`, in no unit of its own (the
// item's first). Nothing for a barcode of no known goods kind.
struct ScannedCode
{
    GoodsKind goods;
    QString item;
    QString unit;
};
std::optional<ScannedCode> scannedCode(Database &db, const QString &code, GoodsKind typed);

// One unit of an item: its name, its number (1 to 3) and its factor.
struct GoodsUnit
{
    QString satuan;
    int noSat = 1;
    Fixed4 isi = 1;
};
// The unit named `unit` (case ignored) of the item in the goods master row
// `row` of `goods`, the first when `unit` is empty; nothing when the item
// lacks it. Only base goods have a second and a third unit.
std::optional<GoodsUnit> goodsUnit(const RowSet &row, GoodsKind goods, const QString &unit);
// The supplier's or customer's address; empty when the code names none.
QString partnerAddress(Database &db, Partner partner, const QString &code);

// The customer's order `order` with its terms, controller and customer
// (TIPE ... NamaCust, Alamat), when one of its lines is still open: ordered
// less delivered, less what came back, both in the order line's unit.
RowSet openOrder(Database &db, const QString &customer, const QString &order);
// The order's header with the customer's name and address and the
// controller's name.
RowSet salesOrder(Database &db, const QString &number);
// The open line of `item` in the order, as browse kind 304 lists it: the
// item, its name (NamaBrgJadi) and average price by goods kind (hrgavg),
// unit, price, ordered (Qnt), delivered less returned (Terima) and what is
// left (sisa), in the order line's unit.
RowSet openOrderLine(Database &db, const QString &order, const QString &item);
// What an order line (aliased `a`) has had delivered less what came back, in
// the line's unit: an expression its lists and look-ups select.
QString orderLineDelivered();
// A credit sale's days: those the sale holds, else the customer's terms;
// none when neither is above zero.
std::optional<int> creditDays(Database &db, const QString &sale, const QString &customer);

// What a return is linked to: the returned document (`linked`) and, for a
// purchase return, that purchase's invoice number (NoFaktur).
RowSet returnLink(Database &db, Partner partner, const QString &number);
// The purchase (Supplier) or sale (Customer) a return may name, with its
// remark and, for a purchase, invoice number; empty when there is none.
RowSet returnSource(Database &db, Partner partner, const QString &number);
// The returned document's first line of `item` (by URUT) with its code and
// name as `kode` and `nama`.
RowSet returnSourceLine(Database &db, Partner partner, const QString &source, const QString &item);

// A sale's packing list with each item's name (namabrgjadi), by URUT and item.
RowSet packingList(Database &db, const QString &sale);
// The quantity the sale's line of `item` holds; 0 when it has none.
QVariant soldQuantity(Database &db, const QString &sale, const QString &item);
// The sale's first line of the item of the goods kind `kind` (its line
// text): its price (HARGA) and unit; empty when the sale has none.
RowSet soldLine(Database &db, const QString &sale, const QString &item, const QString &kind);

// The tax invoice settings (dbparameterPPN); empty before any are saved.
RowSet taxInvoiceSettings(Database &db);
// The month's sales with VAT or a tax invoice number, by date and number,
// with the customer's name and the invoice number as the form prints it.
RowSet taxInvoiceSales(Database &db, int month, int year);
// Every unit name the goods masters hold or a tax unit code is given for,
// with that code (KODESATUAN), by name.
RowSet taxUnits(Database &db);

} // namespace stok::data
