/*
 * Builds the list of last prices grouped by partner: suppliers for base goods, customers for
 * finished goods. callList runs sp_DaftarHargaTerakhir over a partner code range and a period,
 * with a mode number chosen by goods kind and by whether rows or partners are wanted. The layout
 * breaks groups on kodesupp with a new page per partner and numbers rows within each group. It
 * hands the item box, code and name to printOncePerPage. lastPriceReport parses the command
 * arguments and joins the title, layout and rows.
 */
#include "reports/layouts/lastprices.h"

#include "core/daterange.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/layouts/bands.h"
#include "reports/layouts/firm.h"
#include "reports/layouts/reporttexts.h"

#include <stdexcept>

namespace stok::reports {

namespace {

RowSet callList(Database &db, const LastPriceQuery &query, int use)
{
    // The period is checked on every call, so rows and partners reject a bad period alike.
    requirePeriod(query.first, query.last);
    ProcedureArgs args(u"sp_DaftarHargaTerakhir");
    // Urutan is 0 or 1 for the rows and 2 or 3 for the partners, base goods first, then finished
    // goods.
    args.set(u"Urutan", use)
        .set(u"Code1", query.from)
        .set(u"Code2", query.to)
        .set(u"Tgl1", QDateTime(query.first, QTime(0, 0)))
        .set(u"Tgl2", QDateTime(query.last, QTime(0, 0)));
    return db.call(args);
}

constexpr qreal kPad = 1;

struct Column
{
    const char *title;
    qreal width;
    // This flag right-aligns only the head. The Harga detail field is aligned where it is laid
    // out.
    bool right = false;
};

// A4 portrait less the margins: 189.69 mm.
constexpr Column kColumns[] = {
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No."), 12},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode"), 35},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Barang"), 80},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Tanggal"), 25},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Harga"), 35, true}};

} // namespace

RowSet lastPriceRows(Database &db, const LastPriceQuery &query)
{
    return callList(db, query, query.finished ? 1 : 0);
}

RowSet lastPricePartners(Database &db, const LastPriceQuery &query)
{
    return callList(db, query, query.finished ? 3 : 2);
}

QString lastPriceTitle(bool finished)
{
    return finished ? ReportTexts::tr("LAPORAN HARGA BARANG JADI TERAKHIR")
                    : ReportTexts::tr("LAPORAN HARGA BARANG DASAR TERAKHIR");
}

QString lastPricePeriod(const QDate &first, const QDate &last)
{
    const QString pattern = QStringLiteral("dd/MM/yyyy");
    return ReportTexts::tr("Periode : %1 s/d %2")
        .arg(first.toString(pattern), last.toString(pattern));
}

Layout lastPriceLayout(bool finished, const QString &firmName, const QString &period)
{
    Layout layout;
    layout.page = PageSetup::a4().withMargins(13.97, 6.35, 6.35, 6.35);
    const qreal width = layout.page.contentWidth();

    Band &head = layout.pageHeader;
    // The firm name, title and period sit in the page header rather than a title band, so they
    // repeat on every page, including each partner's new page.
    head.height = 23;
    head.text({0, 0, width, 7}, firmName)
        .named(QStringLiteral("firmName"))
        .points(14)
        .bold()
        .align(Qt::AlignHCenter);
    head.text({0, 8, width, 6}, lastPriceTitle(finished))
        .named(QStringLiteral("title"))
        .points(12)
        .bold()
        .align(Qt::AlignHCenter);
    head.text({0, 15, width, 5}, period)
        .named(QStringLiteral("period"))
        .points(10)
        .align(Qt::AlignHCenter);

    // A new group starts where kodesupp changes between rows, and startOnNewPage puts each partner
    // on a fresh page.
    Group &partner = layout.addGroup(QStringLiteral("kodesupp"));
    partner.startOnNewPage = true;
    partner.header.height = 14;
    partner.header
        .text({0, 0, 25, 6},
              finished ? ReportTexts::tr("Customer :") : ReportTexts::tr("Supplier :"))
        .named(QStringLiteral("groupLabel"))
        .bold();
    partner.header.field({25, 0, 35, 6}, QStringLiteral("kodesupp")).bold();
    partner.header.field({60, 0, width - 60, 6}, QStringLiteral("namasupp")).bold();
    // The box at 7 to 14 mm frames the column heads under the partner line, so the heads repeat
    // with each partner.
    partner.header.box({0, 7, width, 7});
    qreal x = 0;
    // The heads step by each column's full width, inset 1 mm a side. Together they take 187 mm of
    // the 189.69 mm width.
    for (const Column &c : kColumns) {
        Element &e =
            partner.header.text({x + kPad, 7, c.width - 2 * kPad, 7}, ReportTexts::tr(c.title))
                .bold();
        if (c.right)
            e.align(Qt::AlignRight);
        x += c.width;
    }

    Band &detail = layout.detail;
    detail.height = 5.5;
    // Code and name share one box from 12 to 127 mm, named with them for printOncePerPage below.
    const qreal codeAt = kColumns[0].width;
    const qreal itemWidth = kColumns[1].width + kColumns[2].width;
    // The running number counts rows within the current partner group, so it restarts from 1 for
    // each partner.
    detail.count({kPad, 0, kColumns[0].width - 2 * kPad, 5.5}, Scope::group(0))
        .align(Qt::AlignRight);
    detail.box({codeAt, 0, itemWidth, 5.5}).named(QStringLiteral("itemBox"));
    detail.field({codeAt + kPad, 0, kColumns[1].width - 2 * kPad, 5.5}, QStringLiteral("KODEBRG"))
        .named(QStringLiteral("itemCode"));
    detail
        .field({codeAt + kColumns[1].width + kPad, 0, kColumns[2].width - 2 * kPad, 5.5},
               QStringLiteral("NAMABRG"))
        .named(QStringLiteral("itemName"));
    x = codeAt + itemWidth;
    detail.field({x + kPad, 0, kColumns[3].width - 2 * kPad, 5.5}, QStringLiteral("tanggal"),
                 QStringLiteral("dd/mm/yyyy"));
    x += kColumns[3].width;
    detail
        .field({x + kPad, 0, kColumns[4].width - 2 * kPad, 5.5}, QStringLiteral("harga"),
               QStringLiteral(",0.00"))
        .align(Qt::AlignRight);
    // The table leaves out the running number: it is the printout's own.
    const QString partnerHead =
        finished ? ReportTexts::tr("Customer") : ReportTexts::tr("Supplier");
    // Partner code and name lead the export table, since every row carries them while the printout
    // shows them only in the group header.
    layout.table = {
        {QStringLiteral("kodesupp"), ReportTexts::tr("Kode %1").arg(partnerHead), {}, 35},
        {QStringLiteral("namasupp"), ReportTexts::tr("Nama %1").arg(partnerHead), {}, 60},
        {QStringLiteral("KODEBRG"), ReportTexts::tr(kColumns[1].title), {}, kColumns[1].width},
        {QStringLiteral("NAMABRG"), ReportTexts::tr(kColumns[2].title), {}, kColumns[2].width},
        {QStringLiteral("tanggal"), ReportTexts::tr(kColumns[3].title),
         QStringLiteral("dd/mm/yyyy"), kColumns[3].width},
        {QStringLiteral("harga"), ReportTexts::tr(kColumns[4].title), QStringLiteral(",0.00"),
         kColumns[4].width}};
    // Passes the item's key and the three named elements of the item cell. This is why the box,
    // code and name were given names above.
    printOncePerPage(
        layout, detail, QStringLiteral("kodebrg"),
        {QStringLiteral("itemBox"), QStringLiteral("itemCode"), QStringLiteral("itemName")});

    addPrintedFooter(layout);
    return layout;
}

Report lastPriceReport(Database &db, const QStringList &args)
{
    const QString usage = QStringLiteral(
        "arguments: 0 (base goods) or 1 (finished goods), FIRST and LAST date (yyyy-MM-dd), "
        "optionally FROM and TO partner code");
    // The kind must be exactly 0 or 1, and the partner range is optional, so three to five
    // arguments are accepted.
    if (args.size() < 3 || args.size() > 5 || (args[0] != u"0" && args[0] != u"1"))
        throw std::invalid_argument(usage.toStdString());
    LastPriceQuery query;
    query.finished = args[0] == u"1";
    // Dates must be ISO yyyy-MM-dd. Anything else yields an invalid QDate and the usage error.
    query.first = QDate::fromString(args[1], Qt::ISODate);
    query.last = QDate::fromString(args[2], Qt::ISODate);
    if (!query.first.isValid() || !query.last.isValid())
        throw std::invalid_argument(usage.toStdString());
    // A missing range end becomes an empty string, which is passed to the procedure as it is.
    query.from = args.value(3);
    query.to = args.value(4);
    // The report's name is the same title text the page header prints.
    return {lastPriceTitle(query.finished),
            lastPriceLayout(query.finished, firmName(db), lastPricePeriod(query.first, query.last)),
            lastPriceRows(db, query)};
}

} // namespace stok::reports
