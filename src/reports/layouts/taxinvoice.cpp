/*
 * Builds the printed tax invoice of one sale on a pre-printed A4 form. readTaxInvoiceSettings
 * supplies the firm and signer texts, taxInvoiceLayout places them together with named fields, and
 * taxInvoiceRows turns the sale's lines into rows that carry those fields. taxInvoiceReport joins
 * the three under one title. The layout reads the columns that taxInvoiceRows adds (baris, uraian,
 * pembeli, alamatpembeli, npwppembeli) and the data's own nomorppn, Total, NOBUKTI, dpp and ppnrp.
 * Renaming a column on one side means renaming it on the other.
 */
#include "reports/layouts/taxinvoice.h"

#include "core/format.h"
#include "data/documentsdata.h"
#include "data/reportsdata.h"
#include "reports/engine/valueformat.h"

namespace stok::reports {

namespace {

// One money pattern is shared by the price inside each line's text and by every amount field, so
// both print the same way.
const QString kMoney = QStringLiteral(",0.00");

// Where the values fall on the form (A4 less the margins: 190 mm wide). The
// positions follow the usual form; a deployer moves them here.
constexpr qreal kAmount = 140, kAmountWidth = 50;

// Puts a comma between the two parts only when both are present. ("Jl. A", "Bandung") gives "Jl.
// A, Bandung", ("", "Bandung") gives "Bandung", and two empty parts give "".
QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QStringLiteral(", ") + second;
}

} // namespace

// Only the first row is read. Its values fill the struct in member order (firmName, address, npwp,
// signerName, signerCity), so the column list must keep that order.
TaxInvoiceSettings readTaxInvoiceSettings(Database &db)
{
    const RowSet rows = data::taxInvoiceSettings(db);
    if (rows.isEmpty())
        return {};
    return {rows.text(0, u"namaprsh"), rows.text(0, u"alamat"), rows.text(0, u"npwp"),
            rows.text(0, u"namapenandatangan"), rows.text(0, u"kotapenandatangan")};
}

QString taxInvoiceTitle()
{
    return QStringLiteral("Faktur Pajak");
}

// The four parts are joined with single spaces, so an empty unit leaves two spaces between the
// quantity and the name.
QString taxInvoiceLineText(Fixed4 quantity, const QString &unit, const QString &name, Fixed4 price)
{
    return QStringList{formatNumber(quantity, u",0."), unit, name,
                       QStringLiteral("@ Rp. ") + formatNumber(price, kMoney)}
        .join(u' ');
}

// Positions are in the page's units from the top left of the content area. Only the signer block
// is placed from the content width, so it stays at the right edge if the margins change.
Layout taxInvoiceLayout(const TaxInvoiceSettings &settings, const QDate &invoiceDate)
{
    Layout layout;
    layout.page = PageSetup::a4().withMargins(10, 10, 10, 16);
    const qreal width = layout.page.contentWidth();

    // The header shows the tax invoice number in bold, the firm's name, address and NPWP in
    // capitals, and then the buyer fields taken from the first row.
    Band &head = layout.pageHeader;
    head.height = 62;
    head.field({70, 4, 120, 6}, QStringLiteral("nomorppn")).bold();
    head.text({50, 18, 140, 5}, settings.firmName.toUpper());
    head.text({50, 23, 140, 5}, settings.address.toUpper());
    head.text({50, 28, 140, 5}, settings.npwp.toUpper());
    head.field({50, 42, 140, 5}, QStringLiteral("pembeli"));
    head.field({50, 47, 140, 5}, QStringLiteral("alamatpembeli"));
    head.field({50, 52, 140, 5}, QStringLiteral("npwppembeli"));

    // Each 5.5-high line holds the row number, the description up to 2 before the amount column,
    // and the line total right-aligned in the column from 140 to 190.
    Band &line = layout.detail;
    line.height = 5.5;
    line.field({0, 0, 10, 5.5}, QStringLiteral("baris"));
    line.field({12, 0, kAmount - 14, 5.5}, QStringLiteral("uraian"));
    line.field({kAmount, 0, kAmountWidth, 5.5}, QStringLiteral("Total"), kMoney)
        .align(Qt::AlignRight);

    layout.summary.height = 8;
    layout.summary.text({12, 2, 24, 5}, QStringLiteral("No. Invoice : "));
    layout.summary.field({36, 2, 80, 5}, QStringLiteral("NOBUKTI"));

    // The five 6-high cells stacked in the amount column show dpp, "0", "0", dpp and ppnrp from
    // top to bottom.
    Band &foot = layout.pageFooter;
    foot.height = 62;
    foot.text({0, 0, 90, 5}, QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxxxxxxx")).bold();
    const char *amounts[] = {"dpp", nullptr, nullptr, "dpp", "ppnrp"};
    for (int i = 0; i < 5; ++i) {
        const QRectF cell(kAmount, i * 6, kAmountWidth, 6);
        if (amounts[i])
            foot.field(cell, QString::fromLatin1(amounts[i]), kMoney).align(Qt::AlignRight);
        else
            foot.text(cell, QStringLiteral("0")).align(Qt::AlignRight);
    }
    // With a 190-wide content area the city ends right-aligned at 157 and the date fills 157 to
    // 190. When there is no city the comma is dropped.
    foot.text({width - 110, 36, 77, 5}, settings.signerCity).align(Qt::AlignRight);
    // The comma goes with the city: without one the date stands alone.
    const QString date = format::date(invoiceDate, u"dd/mm/yyyy");
    foot.text({width - 33, 36, 33, 5},
              settings.signerCity.isEmpty() ? date : QStringLiteral(", ") + date);
    // The signer's name is centred in the last 75, 20 below the city and date.
    foot.text({width - 75, 56, 75, 5}, settings.signerName).align(Qt::AlignHCenter);
    return layout;
}

// Each source row is copied, given the tax office's number when one is recorded, and then has five
// values appended. The values go in the same order as the five column names added at the start, so
// every row stays as long as the column list.
RowSet taxInvoiceRows(Database &db, const QString &saleNumber)
{
    const RowSet rows = data::taxInvoiceLines(db, saleNumber);
    QStringList columns = rows.columns();
    columns << QStringLiteral("baris") << QStringLiteral("uraian") << QStringLiteral("pembeli")
            << QStringLiteral("alamatpembeli") << QStringLiteral("npwppembeli");
    RowSet out(columns, {});
    // The index of nomorppn is looked up once, and that cell of each copied row is overwritten.
    const int number = rows.indexOf(u"nomorppn");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVariantList row = rows.rows()[i];
        // The number the tax office gave the invoice, once recorded, in
        // place of the firm's own series.
        if (const QString given = rows.text(i, u"NOFAKTURPAJAK").trimmed(); !given.isEmpty())
            row[number] = given;
        // A customer known by its 16-digit NPWP shows that one.
        const QString npwp =
            rows.text(i, u"JENISID").trimmed().compare(u"NPWP", Qt::CaseInsensitive) == 0
                ? rows.text(i, u"NOID")
                : rows.text(i, u"NPWP");
        // For example, quantity 3, unit PCS, item Pen and a price give "3 PCS Pen @ Rp. " followed
        // by the price in the money pattern.
        const QString uraian =
            taxInvoiceLineText(rows.fixed(i, u"QNT"), rows.text(i, u"SATUAN"),
                               rows.text(i, u"namabrg"), rows.fixed(i, u"HARGA"));
        // baris counts from the position in the result, "1." for the first line, "2." for the
        // next, and so on.
        row << QString::number(i + 1) + u'.' << uraian << rows.text(i, u"NAMACUST").toUpper()
            << joined(rows.text(i, u"ALAMAT"), rows.text(i, u"KOTA")).toUpper() << npwp.toUpper();
        out.append(row);
    }
    return out;
}

// The settings and the sale's lines come from two separate reads of the database.
Report taxInvoiceReport(Database &db, const QString &saleNumber, const QDate &invoiceDate)
{
    return {taxInvoiceTitle(), taxInvoiceLayout(readTaxInvoiceSettings(db), invoiceDate),
            taxInvoiceRows(db, saleNumber)};
}

} // namespace stok::reports
