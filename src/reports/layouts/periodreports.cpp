/*
 * Describes and prints the period reports (purchases, sales, their returns, production,
 * corrections and sales orders) from one table of PeriodReport entries built once. Each entry
 * holds its stored procedure, its goods and document tables and a list of kinds, and the caller
 * picks a kind by index. periodReport checks that index, calls the procedure with the dates and
 * the code range, and builds a grouped layout through periodLayout; cells, group key, page and
 * totals follow the kind's shape and the report's family. parsePeriodArguments turns command-line
 * pairs into a PeriodRequest, and registerPeriodReports adds one registry entry per table row.
 */
#include "reports/layouts/periodreports.h"

#include "core/daterange.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/layouts/bands.h"
#include "reports/layouts/firm.h"
#include "reports/layouts/reporttexts.h"

#include <stdexcept>

namespace stok::reports {

namespace {

using Codes = PeriodKind::Codes;

// The kinds every trade window offers; the partner page names its partner.
// The code fields of the item page are named after `goods`, or "Barang".
std::vector<PeriodKind> tradeKinds(bool customers, std::optional<GoodsKind> goods)
{
    // The texts are marked with QT_TRANSLATE_NOOP but stored untranslated; they are passed through
    // ReportTexts::shown or translate only where they are printed.
    PeriodKind partner =
        customers
            ? PeriodKind{PeriodShape::PerPartner,
                         QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Customer")),
                         QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", " PER CUSTOMER")),
                         QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode Customer : ")),
                         QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Customer")),
                         {},
                         Codes::Partners}
            : PeriodKind{
                  PeriodShape::PerPartner,
                  QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Supplier")),
                  QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", " PER SUPPLIER")),
                  QStringLiteral(
                      QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode Supplier : ")),
                  QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Supplier")),
                  {},
                  Codes::Partners};
    // The kinds come in a fixed order: per document 0, per item 1, per partner 2 and per date 3.
    // periodReport sends a kind's index as Urutan, so reordering them changes what the procedure
    // is asked for. Only the item kind carries a goods kind, and the date kind takes no codes.
    return {
        {PeriodShape::PerDocument,
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No Bukti")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", " PER NO BUKTI")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No Bukti : ")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No Bukti")),
         {},
         Codes::Documents},
        {PeriodShape::PerItem,
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Barang")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", " PER BARANG")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode Barang : ")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Barang")), goods,
         Codes::Goods},
        partner,
        {PeriodShape::PerDate,
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Tanggal")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", " PER TANGGAL")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Tanggal : ")),
         {},
         {},
         Codes::None},
    };
}

std::vector<PeriodKind> salesOrderKinds()
{
    // Sales orders use the customer kinds with finished goods and add a per-controller kind at
    // index 4.
    std::vector<PeriodKind> kinds = tradeKinds(true, GoodsKind::Jadi);
    kinds.push_back(
        {PeriodShape::PerController,
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Controller")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", " PER CONTROLLER")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode Controller : ")),
         QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Controller")),
         {},
         Codes::Controllers});
    return kinds;
}

std::vector<PeriodKind> stockKinds()
{
    std::vector<PeriodKind> kinds = tradeKinds(true, GoodsKind::Jadi);
    // Erasing index 2 leaves per document 0, per item 1 and per date 2. These are exactly the
    // three indices that periodReport's code tags cover for stock reports.
    kinds.erase(kinds.begin() + 2); // no partner page
    return kinds;
}

// Fills the trade fields from the customers flag. Customer reports use finished goods from
// dbBarangjadi with browse 502 and a goods-kind text. Supplier reports use base goods from
// dbBarang with browse 501 and no goods kind on the item kind, so its range labels use the Barang
// text.
PeriodReport trade(PeriodReport r)
{
    r.family = PeriodFamily::Trade;
    r.quantities = Quantities::Amounts;
    if (r.customers) {
        r.goodsTable = QStringLiteral("dbBarangjadi");
        r.goodsColumn = QStringLiteral("KodeBrgjadi");
        r.goodsNameColumn = QStringLiteral("NamaBrgJadi");
        r.goodsBrowse = 502;
        r.goodsKindText = QString::fromLatin1(goodsKind(GoodsKind::Jadi).text);
    } else {
        r.goodsTable = QStringLiteral("dbBarang");
        r.goodsColumn = QStringLiteral("KodeBrg");
        r.goodsNameColumn = QStringLiteral("NamaBrg");
        r.goodsBrowse = 501;
    }
    r.kinds = tradeKinds(r.customers, r.customers ? std::optional(GoodsKind::Jadi) : std::nullopt);
    return r;
}

// Production and correction windows differ by their tables and goods.
PeriodReport stock(PeriodReport r, const char *goodsTable, const char *goodsColumn,
                   const char *goodsName, int goodsBrowse, bool finishedGoods)
{
    // The caller's quantities setting is kept. Every stock report gets the same three kinds, and
    // only finished-goods windows get the goods-kind text.
    r.family = PeriodFamily::Stock;
    r.goodsTable = QLatin1String(goodsTable);
    r.goodsColumn = QLatin1String(goodsColumn);
    r.goodsNameColumn = QLatin1String(goodsName);
    r.goodsBrowse = goodsBrowse;
    if (finishedGoods)
        r.goodsKindText = QString::fromLatin1(goodsKind(GoodsKind::Jadi).text);
    r.kinds = stockKinds();
    return r;
}

std::vector<PeriodReport> buildReports()
{
    // The order here is the order of registration and of findPeriodReport's search. The designated
    // initializers must list fields in the struct's declaration order, and fields left out keep
    // their defaults.
    std::vector<PeriodReport> all;
    all.push_back(trade({.name = QStringLiteral("laporan-pembelian"),
                         .access = Access::PurchaseReport,
                         .caption = QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Laporan Pembelian")),
                         .procedure = QStringLiteral("sp_reportBeli"),
                         .customers = false,
                         .reference = QStringLiteral("Nofaktur"),
                         .referenceHead = QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No Faktur")),
                         .documentTable = QStringLiteral("dbBeli"),
                         .documentBrowse = 202}));
    all.push_back(trade({.name = QStringLiteral("laporan-penjualan"),
                         .access = Access::SalesReport,
                         .caption = QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Laporan Penjualan")),
                         .procedure = QStringLiteral("sp_reportJual"),
                         .documentTable = QStringLiteral("dbJual"),
                         .documentBrowse = 200}));
    all.push_back(trade({.name = QStringLiteral("laporan-retur-pembelian"),
                         .access = Access::PurchaseReturnReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts",
                                                                     "Laporan Retur Pembelian")),
                         .procedure = QStringLiteral("sp_reportReturBeli"),
                         .customers = false,
                         .reference = QStringLiteral("NoPBL"),
                         .referenceHead = QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No Pembelian")),
                         .documentTable = QStringLiteral("dbRBeli"),
                         .documentBrowse = 203}));
    all.push_back(trade({.name = QStringLiteral("laporan-retur-penjualan"),
                         .access = Access::SalesReturnReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts",
                                                                     "Laporan Retur Penjualan")),
                         .procedure = QStringLiteral("sp_reportReturJual"),
                         .reference = QStringLiteral("nopnj"),
                         .referenceHead = QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No Penjualan")),
                         .partnerCodePerDate = true,
                         .documentTable = QStringLiteral("dbRJual"),
                         .documentBrowse = 201}));
    all.push_back(stock({.name = QStringLiteral("laporan-produksi-barang-jadi"),
                         .access = Access::FinishedProductionReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP(
                             "stok::reports::ReportTexts", "Laporan Produksi Barang Jadi")),
                         .procedure = QStringLiteral("Proc_LapPrdBarangjadi"),
                         .quantities = Quantities::Quantity,
                         .documentTable = QStringLiteral("dbprdbarangjadi"),
                         .documentBrowse = 204},
                        "dbBarangjadi", "KodeBrgjadi", "NamaBrgJadi", 502, true));
    all.push_back(stock({.name = QStringLiteral("laporan-produksi-barang-rakit"),
                         .access = Access::Assembly1ProductionReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP(
                             "stok::reports::ReportTexts", "Laporan Produksi Barang Rakit")),
                         .procedure = QStringLiteral("Proc_LapPrdBarangRakit1"),
                         .quantities = Quantities::Quantity,
                         .documentTable = QStringLiteral("dbprdBarangRakit1"),
                         .documentBrowse = 205},
                        "dbBarangRakit1", "KodeBrgRakit1", "NamaBrgRakit1", 503, false));
    all.push_back(stock({.name = QStringLiteral("laporan-produksi-barang-rakit-ii"),
                         .access = Access::Assembly2ProductionReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP(
                             "stok::reports::ReportTexts", "Laporan Produksi Barang Rakit II")),
                         .procedure = QStringLiteral("Proc_LapPrdBarangRakit2"),
                         .quantities = Quantities::Quantity,
                         .documentTable = QStringLiteral("dbprdbarangRakit2"),
                         .documentBrowse = 206},
                        "dbBarangRakit2", "KodeBrgRakit2", "NamaBrgRakit2", 504, false));
    // The sales-order entry is filled in directly, not through trade or stock: it counts
    // quantities only and has the extra controller kind.
    PeriodReport so{
        .name = QStringLiteral("laporan-so"),
        .access = Access::SalesOrderReport,
        .caption = QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Laporan SO")),
        .procedure = QStringLiteral("sp_reportSO"),
        .family = PeriodFamily::SalesOrder,
        .quantities = Quantities::Quantity,
        .documentTable = QStringLiteral("dbSO"),
        .documentBrowse = 211,
        .goodsTable = QStringLiteral("dbBarangjadi"),
        .goodsColumn = QStringLiteral("KodeBrgjadi"),
        .goodsNameColumn = QStringLiteral("NamaBrgJadi"),
        .goodsBrowse = 502,
        .goodsKindText = QString::fromLatin1(goodsKind(GoodsKind::Jadi).text),
        .kinds = salesOrderKinds()};
    all.push_back(so);
    all.push_back(stock({.name = QStringLiteral("laporan-koreksi-barang-dasar"),
                         .access = Access::BaseCorrectionReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP(
                             "stok::reports::ReportTexts", "Laporan Koreksi Barang Dasar")),
                         .procedure = QStringLiteral("Proc_LapKoreksi"),
                         .quantities = Quantities::InAndOut,
                         .documentTable = QStringLiteral("dbKoreksi"),
                         .documentBrowse = 207},
                        "dbBarang", "KodeBrg", "NamaBrg", 501, false));
    all.push_back(stock({.name = QStringLiteral("laporan-koreksi-barang-rakit"),
                         .access = Access::Assembly1CorrectionReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP(
                             "stok::reports::ReportTexts", "Laporan Koreksi Barang Rakit")),
                         .procedure = QStringLiteral("Proc_LapKoreksiBarangRakit1"),
                         .quantities = Quantities::InAndOut,
                         .documentTable = QStringLiteral("dbKoreksiBarangRakit1"),
                         .documentBrowse = 209},
                        "dbBarangRakit1", "KodeBrgRakit1", "NamaBrgRakit1", 503, false));
    all.push_back(stock({.name = QStringLiteral("laporan-koreksi-barang-rakit-ii"),
                         .access = Access::Assembly2CorrectionReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP(
                             "stok::reports::ReportTexts", "Laporan Koreksi Barang Rakit II")),
                         .procedure = QStringLiteral("Proc_LapKoreksiBarangRakit2"),
                         .quantities = Quantities::InAndOut,
                         .documentTable = QStringLiteral("dbKoreksiBarangRakit2"),
                         .documentBrowse = 210},
                        "dbBarangRakit2", "KodeBrgRakit2", "NamaBrgRakit2", 504, false));
    all.push_back(stock({.name = QStringLiteral("laporan-koreksi-barang-jadi"),
                         .access = Access::FinishedCorrectionReport,
                         .caption = QStringLiteral(QT_TRANSLATE_NOOP(
                             "stok::reports::ReportTexts", "Laporan Koreksi Barang Jadi")),
                         .procedure = QStringLiteral("Proc_LapKoreksiBarangJadi"),
                         .quantities = Quantities::InAndOut,
                         .documentTable = QStringLiteral("dbKoreksiBarangJadi"),
                         .documentBrowse = 208},
                        "dbBarangJadi", "KodeBrgJadi", "NamaBrgJadi", 502, true));
    return all;
}

// ---- layouts ------------------------------------------------------------

enum class Format { Text, Date, Quantity, Price, Amount };

// Text cells get an empty pattern, and dates print day, month and year. Quantities and amounts
// share one number pattern; prices use a pattern of their own.
QString patternOf(Format format)
{
    switch (format) {
    case Format::Date:
        return QStringLiteral("dd/mm/yyyy");
    case Format::Quantity:
    case Format::Amount:
        return QStringLiteral(",0");
    case Format::Price:
        return QStringLiteral(",0.00");
    case Format::Text:
        break;
    }
    return {};
}

// One cell of the detail row. Its format picks both its pattern and, for numbers, right alignment.
struct Cell
{
    QString head;
    QString column;
    qreal width; // 0: what the others leave
    Format format = Format::Text;
    bool once = false; // printed once per document and page
};

// A labelled field of the per-document group header. documentFields lists these fields and
// groupCells turns them into table columns.
struct HeaderField
{
    QString label;
    QString column;
    Format format = Format::Text;
};

// kLine is the height of one text line and kHeadRow the height of the column-head row, both in
// millimetres.
constexpr qreal kLine = 5;
constexpr qreal kHeadRow = 6;

Cell cell(const QString &head, const QString &column, qreal width, Format format = Format::Text)
{
    return {head, column, width, format};
}

Cell onceCell(Cell c)
{
    c.once = true;
    return c;
}

// The reference of a trade document, or its remark.
Cell referenceCell(const PeriodReport &r, bool once)
{
    // Reports without a reference column show the remark column in its place; either cell is 26 mm
    // wide.
    Cell c = r.reference.isEmpty()
                 ? cell(ReportTexts::tr("Keterangan"), QStringLiteral("keterangan"), 26)
                 : Cell{ReportTexts::shown(r.referenceHead), r.reference, 26};
    c.once = once;
    return c;
}

// Builds the detail row in three parts: the shape's leading cells, then the unit, then the cells
// for the report's quantities. A zero-width cell, such as the goods name or a partner name, shares
// whatever width the fixed cells leave. The trade and sales-order families add partner, reference,
// customer or controller cells; stock reports get none of these.
std::vector<Cell> detailCells(const PeriodReport &r, PeriodShape shape)
{
    const bool trade = r.family == PeriodFamily::Trade;
    const bool orders = r.family == PeriodFamily::SalesOrder;
    const Cell date = cell(ReportTexts::tr("Tanggal"), QStringLiteral("Tanggal"), 20, Format::Date);
    const Cell number = cell(ReportTexts::tr("No Bukti"), QStringLiteral("NOBUKTI"), 38);
    const Cell goods = cell(ReportTexts::tr("Nama Barang"), QStringLiteral("NamaBrg"), 0);
    const Cell controller =
        cell(ReportTexts::tr("Controller"), QStringLiteral("NamaController"), 35);
    std::vector<Cell> cells;
    switch (shape) {
    case PeriodShape::PerDocument:
        cells = {cell(ReportTexts::tr("Kode"), QStringLiteral("KODEBRG"), 28), goods};
        break;
    case PeriodShape::PerItem:
        // Per item, every row shows its own date and document, since the group header already
        // carries the item.
        cells = {date, number};
        if (trade)
            cells.insert(cells.end(), {Cell{ReportTexts::tr("Nama %1").arg(partnerHead(r)),
                                            partnerNameColumn(r), 0},
                                       referenceCell(r, false)});
        if (orders)
            cells.insert(cells.end(),
                         {cell(ReportTexts::tr("Nama Customer"), QStringLiteral("Namacust"), 0),
                          controller});
        break;
    case PeriodShape::PerPartner:
        // Per partner, the date, number, reference and controller print only on a document's first
        // row on each page. The goods name prints on every row.
        cells = {onceCell(date), onceCell(number)};
        if (trade)
            cells.push_back(referenceCell(r, true));
        if (orders)
            cells.push_back(onceCell(controller));
        cells.push_back(goods);
        break;
    case PeriodShape::PerDate:
        cells = {onceCell(number)};
        // Per date, a report with partnerCodePerDate shows the partner's code in 22 mm where the
        // others show the partner's name in 30 mm.
        if (trade)
            cells.insert(cells.end(), {onceCell({partnerHead(r),
                                                 r.partnerCodePerDate ? partnerCodeColumn(r)
                                                                      : partnerNameColumn(r),
                                                 r.partnerCodePerDate ? 22.0 : 30.0}),
                                       referenceCell(r, true)});
        if (orders)
            cells.insert(cells.end(), {onceCell(cell(ReportTexts::tr("Customer"),
                                                     QStringLiteral("Namacust"), 40)),
                                       onceCell(controller)});
        cells.push_back(goods);
        break;
    case PeriodShape::PerController:
        // Per controller the cells do not depend on the family, since only sales orders have this
        // kind.
        cells = {onceCell(date), onceCell(number),
                 onceCell(cell(ReportTexts::tr("Customer"), QStringLiteral("Namacust"), 40)),
                 goods};
        break;
    }
    // Every shape ends with the unit. For a trade per-item row the fixed widths are 20 + 38 + 26 +
    // 11 + 24 + 17 + 30 = 166 mm, and the partner name takes the rest.
    cells.push_back(cell(ReportTexts::tr("Sat"), QStringLiteral("SATUAN"), 11));
    switch (r.quantities) {
    case Quantities::Amounts:
        // Wide enough for a total of twelve digits in bold and for a fraction in
        // the quantity sums (12,345.5); a wider figure takes a second line.
        cells.insert(
            cells.end(),
            {cell(ReportTexts::tr("@ Harga"), QStringLiteral("HARGA"), 24, Format::Price),
             cell(ReportTexts::tr("Qnt"), QStringLiteral("QNT"), 17, Format::Quantity),
             cell(ReportTexts::tr("Jumlah"), QStringLiteral("Jumlah"), 30, Format::Amount)});
        break;
    case Quantities::Quantity:
        cells.push_back(cell(ReportTexts::tr("Qnt"), QStringLiteral("QNT"), 18, Format::Quantity));
        break;
    case Quantities::InAndOut:
        cells.insert(
            cells.end(),
            {cell(ReportTexts::tr("Qnt Masuk"), QStringLiteral("qntin"), 22, Format::Quantity),
             cell(ReportTexts::tr("Qnt Keluar"), QStringLiteral("qntout"), 22, Format::Quantity)});
        break;
    }
    return cells;
}

// Names the detail columns that get subtotals and totals; the price column never does.
QStringList sumColumns(Quantities quantities)
{
    switch (quantities) {
    case Quantities::Amounts:
        return {QStringLiteral("QNT"), QStringLiteral("Jumlah")};
    case Quantities::Quantity:
        return {QStringLiteral("QNT")};
    case Quantities::InAndOut:
        break;
    }
    return {QStringLiteral("qntin"), QStringLiteral("qntout")};
}

// The column whose change starts a new group. For the partner kind it follows the report's
// customer or supplier code column.
QString groupColumn(const PeriodReport &r, PeriodShape shape)
{
    switch (shape) {
    case PeriodShape::PerDocument:
        return QStringLiteral("NOBUKTI");
    case PeriodShape::PerItem:
        return QStringLiteral("KODEBRG");
    case PeriodShape::PerPartner:
        return partnerCodeColumn(r);
    case PeriodShape::PerDate:
        return QStringLiteral("Tanggal");
    case PeriodShape::PerController:
        break;
    }
    return QStringLiteral("kodeController");
}

// The labelled fields of the per-document group header, two to a line.
std::vector<HeaderField> documentFields(const PeriodReport &r)
{
    // Stock documents show only the number and the date. Other families add the remark and the
    // partner name, sales orders add the controller, and reports with a reference add that column.
    // A purchase report, for example, gets five fields on three lines.
    std::vector<HeaderField> fields = {
        {ReportTexts::tr("No Bukti"), QStringLiteral("NOBUKTI")},
        {ReportTexts::tr("Tanggal"), QStringLiteral("Tanggal"), Format::Date},
    };
    if (r.family == PeriodFamily::Stock)
        return fields;
    fields.push_back({ReportTexts::tr("Keterangan"), QStringLiteral("keterangan")});
    fields.push_back({partnerHead(r), partnerNameColumn(r)});
    if (r.family == PeriodFamily::SalesOrder)
        fields.push_back({ReportTexts::tr("Controller"), QStringLiteral("NamaController")});
    if (!r.reference.isEmpty())
        fields.push_back({ReportTexts::shown(r.referenceHead), r.reference});
    return fields;
}

// Lays the cells out across the width: their left edges, the flexible ones
// sharing what the fixed ones leave.
std::vector<qreal> cellLefts(const std::vector<Cell> &cells, qreal width,
                             std::vector<qreal> &widths)
{
    // fixed adds every width, counting flexible cells as zero, and the flexible cells split width
    // - fixed evenly but never get less than 10 mm. With width 200, fixed 166 and one flexible
    // cell, that cell gets 34 mm. If fixed were 195 it would still get 10 mm, and the row would
    // run 5 mm past the width.
    qreal fixed = 0;
    int flexible = 0;
    for (const Cell &c : cells) {
        fixed += c.width;
        flexible += c.width <= 0 ? 1 : 0;
    }
    const qreal share = flexible > 0 ? qMax<qreal>(10, (width - fixed) / flexible) : 0;
    std::vector<qreal> lefts;
    qreal x = 0;
    // widths is cleared and refilled so that widths[i] always pairs with the returned lefts[i].
    widths.clear();
    for (const Cell &c : cells) {
        const qreal w = c.width > 0 ? c.width : share;
        lefts.push_back(x);
        widths.push_back(w);
        x += w;
    }
    return lefts;
}

bool isNumber(Format f)
{
    return f == Format::Quantity || f == Format::Price || f == Format::Amount;
}

// Draws a rule above and below a kHeadRow-high strip of bold heads. Each head is inset 0.5 mm
// inside its cell, like the detail fields, and number heads are right-aligned.
void addColumnHeads(Band &band, qreal top, const std::vector<Cell> &cells,
                    const std::vector<qreal> &lefts, const std::vector<qreal> &widths, qreal width)
{
    band.line({0, top}, {width, top});
    for (size_t i = 0; i < cells.size(); ++i) {
        Element &e =
            band.text({lefts[i] + 0.5, top, widths[i] - 1, kHeadRow}, cells[i].head).bold();
        if (isNumber(cells[i].format))
            e.align(Qt::AlignRight);
    }
    band.line({0, top + kHeadRow}, {width, top + kHeadRow});
}

// The lines under the firm's name and the title: the period (unless left
// out), the fixed filters and the range.
qreal addHeadingLines(Band &band, qreal top, qreal width, const PeriodHeading &heading,
                      const QString &range, bool period)
{
    // This string goes to QDate::toString, where MM is the month. Field patterns such as
    // patternOf's are read by the report engine instead.
    const QString format = QStringLiteral("dd/MM/yyyy");
    if (period) {
        // The period and range lines are named, so their text can be set again by name after the
        // layout is built.
        band.text({0, top, width, kLine},
                  ReportTexts::tr("Periode = %1 - %2")
                      .arg(heading.from.toString(format), heading.to.toString(format)))
            .named(QStringLiteral("period"));
        top += kLine;
    }
    // The three filters always print as fixed text, one per third of the width.
    const qreal third = width / 3;
    band.text({0, top, third, kLine}, ReportTexts::tr("PPn = Gabungan"));
    band.text({third, top, third, kLine}, ReportTexts::tr("Tipe = Gabungan"));
    band.text({2 * third, top, third, kLine}, ReportTexts::tr("Gudang = Gabungan"));
    top += kLine;
    band.text({0, top, width, kLine}, range).named(QStringLiteral("range"));
    // Returns the top for the next element, 1 mm below the range line. From top 15 with the period
    // this is 15 + 5 + 5 + 5 + 1 = 31; without the period it is 26.
    return top + kLine + 1;
}

// The fields of the group header as table columns: what the rows of one
// group share, ahead of the detail's columns.
std::vector<Cell> groupCells(const PeriodReport &r, PeriodShape shape)
{
    // The group's columns lead the table, so each exported row carries what its group header
    // shows. All per-document fields are 30 mm wide.
    switch (shape) {
    case PeriodShape::PerDocument: {
        std::vector<Cell> cells;
        for (const HeaderField &f : documentFields(r))
            cells.push_back({f.label, f.column, 30, f.format});
        return cells;
    }
    case PeriodShape::PerItem:
        return {cell(ReportTexts::tr("Kode Barang"), QStringLiteral("KODEBRG"), 28),
                cell(ReportTexts::tr("Nama Barang"), QStringLiteral("NamaBrg"), 60)};
    case PeriodShape::PerPartner:
        return {{ReportTexts::tr("Kode %1").arg(partnerHead(r)), partnerCodeColumn(r), 28},
                {ReportTexts::tr("Nama %1").arg(partnerHead(r)), partnerNameColumn(r), 60}};
    case PeriodShape::PerDate:
        return {cell(ReportTexts::tr("Tanggal"), QStringLiteral("Tanggal"), 20, Format::Date)};
    case PeriodShape::PerController:
        break;
    }
    return {cell(ReportTexts::tr("Controller"), QStringLiteral("NamaController"), 35)};
}

// Per-document and stock reports get wider first margins. Trade and sales-order listings, whose
// rows carry the most fixed cells, keep narrow ones.
PageSetup pageOf(const PeriodReport &r, PeriodShape shape)
{
    if (shape == PeriodShape::PerDocument)
        return PageSetup::letter().withMargins(31.75, 6.35, 6.35, 6.35);
    if (r.family == PeriodFamily::Stock)
        return PageSetup::letter().withMargins(20, 6.35, 6.35, 6.35);
    return PageSetup::letter().withMargins(7.5, 6.35, 2.54, 6.35);
}

} // namespace

const std::vector<PeriodReport> &periodReports()
{
    // Built on the first call and never changed afterwards. registerPeriodReports keeps references
    // into this vector and findPeriodReport returns pointers into it, so both stay valid for the
    // program's life.
    static const std::vector<PeriodReport> all = buildReports();
    return all;
}

// Compares names without regard to case and returns the first match, or nullptr when nothing
// matches.
const PeriodReport *findPeriodReport(QStringView name)
{
    for (const PeriodReport &r : periodReports()) {
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

QString partnerCodeColumn(const PeriodReport &report)
{
    return report.customers ? QStringLiteral("Kodecust") : QStringLiteral("Kodesupp");
}

QString partnerNameColumn(const PeriodReport &report)
{
    return report.customers ? QStringLiteral("Namacust") : QStringLiteral("NamaSupp");
}

QString partnerHead(const PeriodReport &report)
{
    return report.customers ? ReportTexts::tr("Customer") : ReportTexts::tr("Supplier");
}

const QStringList &salesOrderStatuses()
{
    // A status's index is what periodReport sends as status and what --status takes. Registration
    // bounds --status by this list's size, while parsePeriodArguments checks it against 2
    // directly.
    static const QStringList statuses = {
        QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Outstanding")),
        QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Sudah terproses")),
        QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Semua"))};
    return statuses;
}

QString periodTitle(const PeriodReport &report, int kind, int status)
{
    // Joins the upper-cased caption and the kind's suffix: laporan-penjualan with kind 2 gives
    // LAPORAN PENJUALAN PER CUSTOMER in the source texts. For sales orders with a status of 0 or
    // more, the status follows in brackets. An out-of-range kind throws std::out_of_range from at.
    QString title = ReportTexts::shown(report.caption).toUpper() +
                    ReportTexts::shown(report.kinds.at(size_t(kind)).suffix);
    if (report.family == PeriodFamily::SalesOrder && status >= 0)
        title += QStringLiteral(" (") + ReportTexts::shown(salesOrderStatuses().at(status)) + u')';
    return title;
}

namespace {

QString codesShown(const PeriodKind &kind)
{
    // Goods kinds are translated in their own context; any other kind uses its codes name, such as
    // Customer.
    return kind.goods ? QCoreApplication::translate("stok::GoodsKinds", goodsKind(*kind.goods).text)
                      : ReportTexts::shown(kind.codesName);
}

} // namespace

QString fromLabel(const PeriodKind &kind)
{
    return ReportTexts::tr("Dari %1").arg(codesShown(kind));
}

QString toLabel(const PeriodKind &kind)
{
    return ReportTexts::tr("Sampai %1").arg(codesShown(kind));
}

QString rangeLine(const PeriodKind &kind, const PeriodHeading &heading)
{
    // The date kind shows the requested dates. Every other kind shows the two codes as given:
    // codes A1 and Z9 on the item kind read Kode Barang : A1 S/d Z9, and empty codes leave both
    // sides blank.
    if (kind.shape == PeriodShape::PerDate) {
        const QString format = QStringLiteral("dd/MM/yyyy");
        return ReportTexts::shown(kind.rangeLabel) +
               ReportTexts::tr("%1 S/d %2")
                   .arg(heading.from.toString(format), heading.to.toString(format));
    }
    return ReportTexts::shown(kind.rangeLabel) +
           ReportTexts::tr("%1 S/d %2").arg(heading.code1, heading.code2);
}

Layout periodLayout(const PeriodReport &report, int kindIndex, const PeriodHeading &heading)
{
    // Builds the layout for one kind. It has a title and heading lines, one group on the kind's
    // group column kept together, and a group header with the group's values and the column heads.
    // Then come one detail row of cells and, except for the per-controller kind, subtotals and
    // totals.
    const PeriodKind &kind = report.kinds.at(size_t(kindIndex));
    const PeriodShape shape = kind.shape;
    const bool perController = shape == PeriodShape::PerController;
    Layout layout;
    layout.page = pageOf(report, shape);
    const qreal width = layout.page.contentWidth();

    // The controller report repeats its heading on every page.
    if (perController) {
        // The controller kind puts its heading in the page header, so it repeats on every page.
        // The heading lines leave out the period here, and the band's height is where they end: 26
        // mm from top 15.
        Band &head = layout.pageHeader;
        head.text({0, 0, width, 7}, heading.firmName)
            .named(QStringLiteral("firmName"))
            .points(14)
            .bold()
            .align(Qt::AlignHCenter);
        head.text({0, 8, width, 6}, heading.title)
            .named(QStringLiteral("title"))
            .points(12)
            .bold()
            .align(Qt::AlignHCenter);
        head.height = addHeadingLines(head, 15, width, heading, rangeLine(kind, heading), false);
    } else {
        // Other kinds print the heading once, in the title band, with the period line; the title
        // band's height is where addHeadingLines ends.
        addTitleBand(layout,
                     {.firmName = heading.firmName, .title = heading.title, .firmBold = true});
        layout.title.height =
            addHeadingLines(layout.title, 15, width, heading, rangeLine(kind, heading), true);
    }

    const std::vector<Cell> cells = detailCells(report, shape);
    std::vector<qreal> widths;
    const std::vector<qreal> lefts = cellLefts(cells, width, widths);
    // The table lists the group's columns first, then the detail cells with the widths cellLefts
    // worked out.
    for (const Cell &c : groupCells(report, shape))
        layout.table.push_back({c.column, c.head, patternOf(c.format), c.width});
    for (size_t i = 0; i < cells.size(); ++i)
        layout.table.push_back(
            {cells[i].column, cells[i].head, patternOf(cells[i].format), widths[i]});

    // This is the first group added, the one that Scope::group(0) in the subtotals refers to.
    Group &group = layout.addGroup(groupColumn(report, shape));
    group.keepTogether = true;
    Band &header = group.header;
    // top starts 1 mm down and grows with each header line, ending where the column heads go.
    qreal top = 1;
    switch (shape) {
    case PeriodShape::PerDocument: {
        const std::vector<HeaderField> fields = documentFields(report);
        const qreal half = width / 2;
        for (size_t i = 0; i < fields.size(); ++i) {
            // Fields fill two half-width columns, left then right. Field i sits in column i % 2 on
            // line i / 2, as a 24 mm label, a 3 mm colon and a bold value.
            const qreal x = (i % 2) * half;
            const qreal y = top + qreal(i / 2) * kLine;
            header.text({x, y, 24, kLine}, fields[i].label);
            header.text({x + 24, y, 3, kLine}, QStringLiteral(":"));
            header
                .field({x + 27, y, half - 28, kLine}, fields[i].column, patternOf(fields[i].format))
                .bold();
        }
        // Lines are rounded up. Five fields need three lines, so top becomes 1 + 15 + 1 = 17 and
        // the header height 17 + 6 + 0.5 = 23.5 mm.
        top += qreal((fields.size() + 1) / 2) * kLine + 1;
        break;
    }
    case PeriodShape::PerItem:
    case PeriodShape::PerPartner: {
        const QString code = groupColumn(report, shape);
        const QString name =
            shape == PeriodShape::PerItem ? QStringLiteral("NamaBrg") : partnerNameColumn(report);
        // Per item and per partner, the group's code and name print together on one bold line.
        header.field({0, top, 40, kLine}, code).bold();
        header.field({40, top, width - 40, kLine}, name).bold();
        top += kLine + 1;
        break;
    }
    case PeriodShape::PerDate:
        header.field({0, top, 40, kLine}, QStringLiteral("Tanggal"), QStringLiteral("dd/mm/yyyy"))
            .bold();
        top += kLine + 1;
        break;
    case PeriodShape::PerController:
        // Each controller starts on a new page. The date next to the label is the print date, not
        // a value from the rows.
        group.startOnNewPage = true;
        header.text({0, top, 30, kLine}, ReportTexts::tr("Controller :"));
        header.field({30, top, width / 2 - 30, kLine}, QStringLiteral("NamaController")).bold();
        header.text({width / 2, top, 40, kLine}, ReportTexts::tr("Tanggal Terbit SO :"));
        header.printDateTime({width / 2 + 40, top, 30, kLine}, QStringLiteral("dd/mm/yyyy"));
        top += kLine + 1;
        break;
    }
    addColumnHeads(header, top, cells, lefts, widths, width);
    // The header ends half a millimetre below the head row's lower rule.
    header.height = top + kHeadRow + 0.5;

    layout.detail.height = kLine;
    QStringList once;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell &c = cells[i];
        Element &e = layout.detail.field({lefts[i] + 0.5, 0, widths[i] - 1, kLine}, c.column,
                                         patternOf(c.format));
        // Elements are named by their lower-cased column, and printOncePerPage refers to the
        // once-cells by these names.
        e.named(c.column.toLower());
        if (isNumber(c.format))
            e.align(Qt::AlignRight);
        // Stock reports print every cell on every row, even cells marked once.
        if (c.once && report.family != PeriodFamily::Stock)
            once.append(e.name);
    }

    const QStringList sums = sumColumns(report.quantities);
    // Draws a rule and a bold label, then a sum under each detail cell whose column sumColumns
    // names. Each sum uses the same left edge and width as its cell, so totals line up with their
    // column.
    const auto addSums = [&](Band &band, const QString &label, Scope scope) {
        band.height = kLine + 2;
        band.line({0, 0.5}, {width, 0.5});
        band.text({0, 1, 60, kLine}, label).bold();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (sums.contains(cells[i].column))
                band.sum({lefts[i] + 0.5, 1, widths[i] - 1, kLine}, cells[i].column, scope,
                         QStringLiteral(",0"))
                    .bold();
        }
    };
    if (perController) {
        // Inside a controller the documents keep together, under no header of their own.
        Group &document = layout.addGroup(QStringLiteral("NOBUKTI"));
        document.keepTogether = true;
    } else {
        // Subtotals cover the first group only. The summary covers the whole report and is
        // labelled TOTAL for per-document trade reports and GRAND TOTAL for all others.
        addSums(group.footer, ReportTexts::tr("SUB TOTAL"), Scope::group(0));
        const bool total =
            report.family == PeriodFamily::Trade && shape == PeriodShape::PerDocument;
        addSums(layout.summary, total ? ReportTexts::tr("TOTAL") : ReportTexts::tr("GRAND TOTAL"),
                Scope::report());
    }
    // The document number is the key even inside per-date and per-partner groups, so a document's
    // shared cells print on its first row on each page.
    if (!once.isEmpty())
        printOncePerPage(layout, layout.detail, QStringLiteral("NOBUKTI"), once);

    addPrintedFooter(layout);
    return layout;
}

Report periodReport(Database &db, const PeriodReport &report, const PeriodRequest &request)
{
    // Reports with their own function skip the rest of this one.
    if (report.own)
        return report.own(db, request);
    // The kind is checked before it is used to index the kinds and, for stock reports, the three
    // code tags.
    if (request.kind < 0 || request.kind >= int(report.kinds.size()))
        throw std::invalid_argument("no such report kind");
    const PeriodKind &kind = report.kinds[size_t(request.kind)];
    requirePeriod(request.from, request.to);
    ProcedureArgs args(report.procedure);
    // Both dates are sent as the start of their day.
    args.set(u"Tgl1", request.from.startOfDay()).set(u"Tgl2", request.to.startOfDay());
    const bool codes = kind.codes != PeriodKind::Codes::None;
    if (report.family == PeriodFamily::Stock) {
        // One tag per stock kind, picked by the kind's index. The procedure gets the tag followed
        // by the first code in a single Code argument, or the tag alone for the per-date kind,
        // which takes no codes.
        static const QString tags[] = {QStringLiteral("@N@"), QStringLiteral("@B@"),
                                       QStringLiteral("@X@")};
        args.set(u"Tipe", QStringLiteral("G"))
            .set(u"Ppn", QStringLiteral("G"))
            .set(u"Gdg", QString());
        args.set(u"Code", tags[request.kind] + (codes ? request.code1 : QString()));
        if (codes)
            args.set(u"Code2", request.code2);
    } else {
        // Other families send the kind index as Urutan and send the codes only for kinds that take
        // them; sales orders also send the status.
        args.set(u"Urutan", request.kind);
        if (codes)
            args.set(u"Code", request.code1).set(u"Code2", request.code2);
        if (report.family == PeriodFamily::SalesOrder)
            args.set(u"status", request.status);
    }
    // Passing -1 keeps periodTitle from adding a status to other families' titles.
    const int status = report.family == PeriodFamily::SalesOrder ? request.status : -1;
    PeriodHeading heading{.firmName = firmName(db),
                          .title = periodTitle(report, request.kind, status),
                          .from = request.from,
                          .to = request.to,
                          .code1 = request.code1,
                          .code2 = request.code2};
    // The procedure runs only after the arguments and the heading are built, and its rows go into
    // the report as returned.
    RowSet rows = db.call(args);
    return {heading.title, periodLayout(report, request.kind, heading), std::move(rows)};
}

// Reads the arguments as option-value pairs, in any order, and a repeated option keeps its last
// value. A missing --from or --to, an option without a value, an unknown option, a bad date or an
// out-of-range number each throws std::invalid_argument. Fields that are not given keep
// PeriodRequest's defaults.
PeriodRequest parsePeriodArguments(const PeriodReport &report, const QStringList &args)
{
    PeriodRequest request;
    bool haveFrom = false;
    bool haveTo = false;
    const auto date = [](const QString &text) {
        // Only ISO dates in the form yyyy-mm-dd are accepted.
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            throw std::invalid_argument("not a date (yyyy-mm-dd): " + text.toStdString());
        return d;
    };
    const auto integer = [](const QString &text, int last, const char *what) {
        bool ok = false;
        const int value = text.toInt(&ok);
        // Accepts 0 to last inclusive: with four kinds, --kind 3 passes and --kind 4 throws.
        if (!ok || value < 0 || value > last)
            throw std::invalid_argument(std::string(what) + " must be 0 to " +
                                        std::to_string(last));
        return value;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &option = args[i];
        if (i + 1 >= args.size())
            throw std::invalid_argument(option.toStdString() + " needs a value");
        const QString &value = args[++i];
        if (option == u"--from") {
            request.from = date(value);
            haveFrom = true;
        } else if (option == u"--to") {
            request.to = date(value);
            haveTo = true;
        } else if (option == u"--kind") {
            request.kind = integer(value, int(report.kinds.size()) - 1, "--kind");
        } else if (option == u"--code1") {
            request.code1 = value;
        } else if (option == u"--code2") {
            request.code2 = value;
        } else if (option == u"--status" && report.family == PeriodFamily::SalesOrder) {
            request.status = integer(value, 2, "--status");
        } else {
            throw std::invalid_argument("unknown option: " + option.toStdString());
        }
    }
    if (!haveFrom || !haveTo)
        throw std::invalid_argument("--from and --to are needed");
    return request;
}

void registerPeriodReports(ReportRegistry &registry)
{
    using Type = ReportArgument::Type;
    // The argument descriptions mirror parsePeriodArguments. --kind's maximum follows the report's
    // kinds, so stock reports allow 0 to 2 and trade reports 0 to 3.
    for (const PeriodReport &r : periodReports()) {
        std::vector<ReportArgument> arguments = {
            {.name = QStringLiteral("--from"), .type = Type::Date},
            {.name = QStringLiteral("--to"), .type = Type::Date},
            {.name = QStringLiteral("--kind"),
             .type = Type::Number,
             .max = int(r.kinds.size()) - 1,
             .optional = true},
            {.name = QStringLiteral("--code1"), .value = QStringLiteral("CODE"), .optional = true},
            {.name = QStringLiteral("--code2"), .value = QStringLiteral("CODE"), .optional = true}};
        if (r.family == PeriodFamily::SalesOrder)
            arguments.push_back({.name = QStringLiteral("--status"),
                                 .type = Type::Number,
                                 .max = int(salesOrderStatuses().size()) - 1,
                                 .optional = true});
        // The lambda holds a reference into the static table from periodReports, which lives for
        // the whole program. The caption is registered as untranslated source text.
        registry.add({r.name, r.caption,
                      [&r](Database &db, const QStringList &args) {
                          return periodReport(db, r, parsePeriodArguments(r, args));
                      },
                      std::move(arguments)});
    }
}

} // namespace stok::reports
