/*
 * Builds the monthly item information report for one goods kind. itemInfoKinds() holds the three
 * kinds and what differs between them. itemInfoRows() adds each item's tick mark from its master
 * to Sp_info's rows as an extra Cek column. itemInfoLayout() turns columnsOf()'s list into a
 * landscape A4 table with a check box on each row and, when prices are shown, a grand total of the
 * value column. itemInfoReport() checks the command arguments and ties the three together.
 */
#include "reports/layouts/iteminfo.h"

#include "data/reportsdata.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/layouts/bands.h"
#include "reports/layouts/firm.h"
#include "reports/layouts/reporttexts.h"

#include <QHash>

#include <stdexcept>

namespace stok::reports {

namespace {

struct Column
{
    QString title;
    QString field;
    qreal width;
    bool number = false;
    bool price = false; // left out of the printout without prices
};

std::vector<Column> columnsOf(const ItemInfoKind &kind)
{
    // A kind with a group column narrows the name from 75 to 55 mm to fit the 18 mm group. With
    // prices and the 10 mm Cek column, the table is 271 mm wide for base goods and 273 mm for the
    // other kinds.
    const qreal name = kind.group ? 55 : 75;
    std::vector<Column> columns{{ReportTexts::tr("Kode"), kind.codeColumn, 28},
                                {ReportTexts::tr("Nama Barang"), kind.nameColumn, name}};
    if (kind.group)
        columns.push_back({ReportTexts::tr("Group"), QStringLiteral("Kodegrp"), 18});
    // The untranslated mark doubles as the field name. The row columns are therefore Awal, Masuk,
    // Keluar and Akhir, while the heads show the translations.
    for (const char *q : {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Awal"),
                          QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Masuk"),
                          QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Keluar"),
                          QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Akhir")})
        columns.push_back({ReportTexts::tr(q), QString::fromLatin1(q), 20, true});
    columns.push_back({ReportTexts::tr("Sat"), QStringLiteral("satuan"), 12});
    // The price head differs by kind, taken from priceTitle. Both this column and Jumlah are
    // dropped from the printout without prices.
    columns.push_back(
        {ReportTexts::shown(kind.priceTitle), QStringLiteral("HrgBeli_1"), 36, true, true});
    columns.push_back({ReportTexts::tr("Jumlah"), QStringLiteral("AkhirBeli"), 32, true, true});
    return columns;
}

constexpr qreal kPad = 1;
constexpr qreal kCekWidth = 10;
// This one pattern is used by every numeric column, in the detail, the export table and the total.
const QString kNumber = QStringLiteral(",0.");

} // namespace

const std::vector<ItemInfoKind> &itemInfoKinds()
{
    static const std::vector<ItemInfoKind> kinds = {
        {.listText = QString::fromLatin1(goodsKind(GoodsKind::Dasar).text),
         .number = 1,
         .kind = GoodsKind::Dasar,
         .codeColumn = QStringLiteral("Kodebrg"),
         .nameColumn = QStringLiteral("namabrg"),
         .nameTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Barang")),
         .priceTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Hrg. Beli (Rerata)")),
         .title = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "LAPORAN INFORMASI BARANG DASAR")),
         .countLabel = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Total Record Barang = ")),
         .group = true},
        {.listText = QString::fromLatin1(goodsKind(GoodsKind::Rakit1).text),
         .number = 2,
         .kind = GoodsKind::Rakit1,
         .codeColumn = QStringLiteral("KodebrgRakit1"),
         .nameColumn = QStringLiteral("namabrgRakit1"),
         .nameTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Barang Rakit")),
         .priceTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Harga Beli")),
         .title = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "LAPORAN INFORMASI BARANG RAKIT")),
         .countLabel = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Total Record Barang Rakit = ")),
         .group = false},
        {.listText = QString::fromLatin1(goodsKind(GoodsKind::Jadi).text),
         .number = 4,
         .kind = GoodsKind::Jadi,
         .codeColumn = QStringLiteral("Kodebrgjadi"),
         .nameColumn = QStringLiteral("namabrgjadi"),
         .nameTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Barang Jadi")),
         .priceTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Hrg. Jual (Rerata)")),
         .title = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "LAPORAN INFORMASI BARANG JADI")),
         .countLabel = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Total Record Barang Jadi = ")),
         .group = false},
    };
    return kinds;
}

// A linear search over the three kinds. The numbers are Sp_info's nosat values 1, 2 and 4, so 3 is
// rejected like any other.
const ItemInfoKind &itemInfoKind(int number)
{
    for (const ItemInfoKind &k : itemInfoKinds()) {
        if (k.number == number)
            return k;
    }
    throw std::invalid_argument("the goods kind must be 1, 2 or 4");
}

RowSet itemInfoRows(Database &db, const ItemInfoKind &kind, int month, int year)
{
    // The marks are read before Sp_info runs. Codes are upper-cased on both sides, so the match
    // ignores case.
    const RowSet marks = data::itemMarks(db, kind.kind);
    QHash<QString, qint64> cek;
    for (qsizetype r = 0; r < marks.size(); ++r)
        cek.insert(marks.text(r, u"kodebrg").toUpper(), marks.integer(r, u"CEK"));

    ProcedureArgs args(u"Sp_info");
    args.set(u"Tahun", year).set(u"Bulan", month).set(u"nosat", kind.number);
    const RowSet info = db.call(args);
    QStringList columns = info.columns();
    // Cek goes after every Sp_info column, which is the same position each row's mark is appended
    // at below.
    columns << QStringLiteral("Cek");
    RowSet rows(columns, {});
    // Each row is taken by value, so the mark can be appended before the row is moved into the new
    // set.
    for (QVariantList row : info.rows()) {
        // The code column is looked up in Sp_info's own columns. An item missing from the marks
        // gets 0, so it is not ticked.
        const QString code = row.at(info.indexOf(kind.codeColumn)).toString().toUpper();
        row << cek.value(code, 0);
        rows.append(std::move(row));
    }
    return rows;
}

QString itemInfoTitle()
{
    return ReportTexts::tr("Informasi Barang");
}

Layout itemInfoLayout(const ItemInfoKind &kind, bool withPrices, const QString &firmName,
                      const QString &period)
{
    Layout layout;
    // Without prices the table is narrower. The 40 mm left margin shifts it to the right.
    layout.page = withPrices
                      ? PageSetup::a4(QPageLayout::Landscape).withMargins(6.35, 6.35, 6.35, 6.35)
                      : PageSetup::a4(QPageLayout::Landscape).withMargins(40, 10, 10, 10);
    const qreal width = layout.page.contentWidth();

    addTitleBand(layout,
                 {.firmName = firmName, .title = ReportTexts::shown(kind.title), .firmBold = true});
    // addTitleBand sets 16 mm, and the period line at 15 to 20 mm needs the band raised to 22 mm.
    layout.title.height = 22;
    layout.title.text({0, 15, width, 5}, period)
        .named(QStringLiteral("period"))
        .points(10)
        .align(Qt::AlignHCenter);

    std::vector<Column> columns = columnsOf(kind);
    // Dropping the price columns also drops AkhirBeli, so valueAt stays 0. The summary that uses
    // it is only built with prices.
    if (!withPrices)
        std::erase_if(columns, [](const Column &c) { return c.price; });
    // The table width counts the 10 mm Cek column, which is drawn at x after the loop.
    qreal total = kCekWidth;
    for (const Column &c : columns)
        total += c.width;

    layout.pageHeader.height = 7;
    layout.pageHeader.box({0, 0, total, 7});
    layout.detail.height = 5.5;
    qreal x = 0;
    qreal valueAt = 0;
    for (const Column &c : columns) {
        // The head and the field share one rect, inset 1 mm on each side. The field is trimmed by
        // 1.5 mm to fit the 5.5 mm detail row.
        const QRectF cell(x + kPad, 0, c.width - 2 * kPad, 7);
        Element &head = layout.pageHeader.text(cell, c.title).bold();
        Element &field = layout.detail.field(cell.adjusted(0, 0, 0, -1.5), c.field,
                                             c.number ? kNumber : QString());
        if (c.number) {
            head.align(Qt::AlignRight);
            field.align(Qt::AlignRight);
        }
        // Records where the value column starts, so the total can line up under it.
        if (c.field == u"AkhirBeli")
            valueAt = x;
        x += c.width;
        layout.table.push_back({c.field, c.title, c.number ? kNumber : QString(), c.width});
    }
    layout.pageHeader.text({x, 0, kCekWidth, 7}, ReportTexts::tr("[Cek]"))
        .bold()
        .align(Qt::AlignHCenter);
    // The 4 mm box starts 3 mm into the 10 mm Cek column, which centres it.
    layout.detail.checkBox({x + 3, 1, 4, 3.5}, QStringLiteral("Cek"));
    // Cek is exported with no pattern, matching the column itemInfoRows appends.
    layout.table.push_back({QStringLiteral("Cek"), QStringLiteral("Cek"), {}, kCekWidth});

    addPrintedFooter(layout);

    if (withPrices) {
        layout.summary.height = 8;
        layout.summary.line({0, 1}, {total, 1});
        // The label ends where the value column begins. For base goods, valueAt is 28 + 55 + 18 +
        // 80 + 12 + 36 = 229 mm, so the label spans 169 to 229 mm.
        layout.summary.text({valueAt - 60, 2, 60, 6}, ReportTexts::tr("TOTAL KESELURUHAN "))
            .bold()
            .align(Qt::AlignRight);
        // The sum takes AkhirBeli's 32 mm less 1 mm padding on each side, the same cell as its
        // detail field.
        layout.summary
            .sum({valueAt + kPad, 2, 32 - 2 * kPad, 6}, QStringLiteral("AkhirBeli"),
                 Scope::report(), kNumber)
            .bold()
            .align(Qt::AlignRight);
    }
    return layout;
}

Report itemInfoReport(Database &db, const QStringList &args)
{
    // withPrices is false only for exactly four arguments ending in tanpa-harga. Any other fourth
    // argument leaves it true, and the check below rejects it.
    const bool withPrices = !(args.size() == 4 && args[3] == u"tanpa-harga");
    bool kindOk = false;
    bool monthOk = false;
    bool yearOk = false;
    const int number = args.value(0).toInt(&kindOk);
    const int month = args.value(1).toInt(&monthOk);
    const int year = args.value(2).toInt(&yearOk);
    // QStringList::value returns an empty string past the end, and its toInt fails. So with fewer
    // than three arguments an ok flag is already false.
    if (!kindOk || !monthOk || !yearOk || args.size() < 3 || (args.size() == 4 && withPrices) ||
        args.size() > 4)
        throw std::invalid_argument("arguments: KIND (1, 2 or 4) MONTH YEAR [tanpa-harga]");
    // An unknown kind number throws here, before any database call.
    const ItemInfoKind &kind = itemInfoKind(number);
    const QString period = ReportTexts::tr("Periode : %1-%2").arg(month).arg(year);
    // Braced initialisation evaluates left to right, so the firm name is read before the marks and
    // Sp_info.
    return {itemInfoTitle(), itemInfoLayout(kind, withPrices, firmName(db), period),
            itemInfoRows(db, kind, month, year)};
}

} // namespace stok::reports
