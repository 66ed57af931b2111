/*
 * Lays out the printed packing list of one sale on A4 portrait. The page header holds the firm,
 * the customer's address and the column heads; each packing-list line prints as one detail row;
 * the summary carries the report totals, a claims note, the firm's name and four signature blocks.
 * The firm's details and the date are written into named text elements while the layout is built.
 * The customer fields and the rows come from data::printedPackingList for the sale number.
 */
#include "reports/layouts/packinglist.h"

#include "core/format.h"
#include "data/reportsdata.h"

namespace stok::reports {

namespace {

// One number pattern shared by every figure on the list, in the rows and in the totals.
const QString kWhole = QStringLiteral(",0.");

// Column positions of the list, A4 less 7 mm margins: 196 mm.
constexpr qreal kQnt = 0, kQntWidth = 22;
// Left edges and widths are in millimetres. The last column ends at 166 + 30 = 196, the full
// content width, and the columns have gaps of 2 to 3 mm between them.
constexpr qreal kPack = 25, kPackWidth = 33;
constexpr qreal kItem = 60, kItemWidth = 80;
constexpr qreal kIsi = 142, kIsiWidth = 22;
constexpr qreal kTotal = 166, kTotalWidth = 30;

void addSignatures(Band &band, qreal top, qreal width)
{
    const QStringList titles{QStringLiteral("Disetujui,"), QStringLiteral("Dikeluarkan,"),
                             QStringLiteral("Pengirim,"), QStringLiteral("Diterima,")};
    const qreal cell = width / titles.size();
    for (int i = 0; i < titles.size(); ++i) {
        band.text({i * cell, top, cell, 5}, titles[i]).align(Qt::AlignHCenter);
        band.line({i * cell + 6, top + 22}, {(i + 1) * cell - 6, top + 22});
    }
    // This empty text under the first title is named, so packingListLayout can put the signatory's
    // name into it with setText once the band exists.
    band.text({0, top + 17, cell, 5}, {})
        .named(QStringLiteral("signatory"))
        .align(Qt::AlignHCenter);
}

} // namespace

QString packingListTitle()
{
    return QStringLiteral("Packing List");
}

Layout packingListLayout(const FirmDetails &firm, const QDate &date)
{
    Layout layout;
    layout.page = PageSetup::a4().withMargins(7, 7, 7, 7);
    const qreal width = layout.page.contentWidth();

    Band &head = layout.pageHeader;
    head.text({0, 0, 110, 6}, firm.name).named(QStringLiteral("firmName")).points(12).bold();
    // With no phone number the line stays empty instead of printing a bare label.
    head.text({0, 6, 110, 5},
              firm.phone.isEmpty() ? QString() : QStringLiteral("Telp. ") + firm.phone)
        .named(QStringLiteral("firmPhone"));
    head.text({0, 13, width, 8}, QStringLiteral("PACKING LIST"))
        .points(14)
        .bold()
        .align(Qt::AlignHCenter);
    head.text({width - 80, 22, 80, 5}, placeAndDate(firm.city, format::date(date, u"dd-mm-yyyy")))
        .named(QStringLiteral("placeDate"))
        .align(Qt::AlignRight);
    head.text({0, 22, 30, 5}, QStringLiteral("Kepada Yth. :"));
    head.field({0, 27, 110, 5}, QStringLiteral("NAMACUST")).bold();
    head.field({0, 32, 110, 5}, QStringLiteral("ALAMAT")).multiLine();
    head.field({0, 37, 110, 5}, QStringLiteral("KOTA"));
    head.text({0, 42, 22, 5}, QStringLiteral("No. Telp. :"));
    head.field({22, 42, 88, 5}, QStringLiteral("TELPON"));
    // The column heads sit in a 7 mm box starting at 49 mm. The header's 57 mm height leaves 1 mm
    // below that box before the first row.
    head.box({0, 49, width, 7});
    head.text({kQnt, 49, kQntWidth, 7}, QStringLiteral("JML")).bold().align(Qt::AlignRight);
    head.text({kPack, 49, kPackWidth, 7}, QStringLiteral("PACK")).bold();
    head.text({kItem, 49, kItemWidth, 7}, QStringLiteral("ITEM")).bold();
    head.text({kIsi, 49, kIsiWidth, 7}, QStringLiteral("ISI")).bold().align(Qt::AlignRight);
    // The TOTAL head and its figures are 2 mm narrower than their column, so right-aligned text
    // stops at 194 mm, short of the right edge.
    head.text({kTotal, 49, kTotalWidth - 2, 7}, QStringLiteral("TOTAL"))
        .bold()
        .align(Qt::AlignRight);
    head.height = 57;

    Band &line = layout.detail;
    line.height = 5.5;
    line.field({kQnt, 0, kQntWidth, 5.5}, QStringLiteral("QNT"), kWhole).align(Qt::AlignRight);
    line.field({kPack, 0, kPackWidth, 5.5}, QStringLiteral("PACK"));
    line.field({kItem, 0, kItemWidth, 5.5}, QStringLiteral("namabrgjadi"));
    line.field({kIsi, 0, kIsiWidth, 5.5}, QStringLiteral("ISI"), kWhole).align(Qt::AlignRight);
    line.field({kTotal, 0, kTotalWidth - 2, 5.5}, QStringLiteral("TOTAL"), kWhole)
        .align(Qt::AlignRight);

    Band &foot = layout.summary;
    foot.line({0, 1}, {width, 1});
    // Quantity and total are summed over the whole report; the ISI column gets no sum.
    foot.sum({kQnt, 2, kQntWidth, 6}, QStringLiteral("QNT"), Scope::report(), kWhole)
        .bold()
        .align(Qt::AlignRight);
    foot.field({kPack, 2, kPackWidth, 6}, QStringLiteral("PACK")).bold();
    foot.sum({kTotal, 2, kTotalWidth - 2, 6}, QStringLiteral("TOTAL"), Scope::report(), kWhole)
        .bold()
        .align(Qt::AlignRight);
    foot.text(
            {0, 10, width, 5},
            QStringLiteral("NB : Claim barang dapat dilayani max 1 bulan dari tanggal pengiriman"))
        .points(8);
    foot.text({0, 16, 110, 5}, firm.name).named(QStringLiteral("firmName")).bold();
    foot.text({0, 22, 30, 5}, QStringLiteral("No. Kendaraan :"));
    foot.text({100, 22, 15, 5}, QStringLiteral("Oleh :"));
    // The signature blocks start 30 mm down the summary, which puts their titles at 30 mm and
    // their lines at 52 mm.
    addSignatures(foot, 30, width);
    foot.text({0, 55, 28, 5}, QStringLiteral("Tanggal Cetak :")).hidden();
    foot.printDateTime({28, 55, 60, 5}, QStringLiteral("dd-mm-yyyy, hh:nn")).hidden();
    foot.height = 60;
    // Fills the signatory element that addSignatures named. This has to run after the summary band
    // is built, or there is no element to receive the name.
    layout.setText(QStringLiteral("signatory"), firm.signatory);
    return layout;
}

RowSet packingListRows(Database &db, const QString &saleNumber)
{
    return data::printedPackingList(db, saleNumber);
}

Report packingListReport(Database &db, const QString &saleNumber, const QDate &date)
{
    return {packingListTitle(), packingListLayout(firmDetails(db), date),
            packingListRows(db, saleNumber)};
}

} // namespace stok::reports
