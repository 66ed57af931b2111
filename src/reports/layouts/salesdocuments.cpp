/*
 * Lays out the printed sales papers: the delivery note and the two invoice forms on A4 with 7 mm
 * margins, and the sales order on a pre-printed letter form. Shared helpers draw the letterhead,
 * the addressee, the boxed column table, the signatures and the print time into the bands.
 * salesDocumentReport picks the layout by SalesDocument and fetches the sale's rows; for invoices
 * it then fills in the amount in words, which needs those rows. registerSalesDocuments checks the
 * arguments and refuses documents that have no rows.
 */
#include "reports/layouts/salesdocuments.h"

#include "core/clock.h"
#include "core/amountinwords.h"
#include "data/reportsdata.h"

#include <stdexcept>

namespace stok::reports {

namespace {

// Both table column sets add up to exactly this 196 mm.
constexpr qreal kWidth = 196; // A4 less 7 mm on either side
constexpr qreal kLine = 5;

// Element names that let text be set after the layout is built, as salesDocumentReport does with
// kInWords.
const QString kFirmName = QStringLiteral("firmName");
const QString kCityDate = QStringLiteral("cityDate");
const QString kDueDate = QStringLiteral("dueDate");
const QString kInWords = QStringLiteral("terbilang");

// A table column's head and its width in millimetres; the heads are plain text and are not
// translated.
struct Column
{
    const char *title;
    qreal width;
};

// The boxed title row at `y` and the matching cell rules of the detail band.
void addTable(Layout &layout, qreal y, const std::vector<Column> &columns)
{
    Band &header = layout.pageHeader;
    header.box({0, y, kWidth, 7});
    qreal x = 0;
    // The rules run the detail band's full height, so detail.height must be set before this call;
    // both callers set it to 6.
    layout.detail.line({0, 0}, {0, layout.detail.height});
    for (const Column &c : columns) {
        header.text({x + 1, y, c.width - 2, 7}, QString::fromLatin1(c.title))
            .bold()
            .align(Qt::AlignHCenter);
        x += c.width;
        // The header box already draws the right edge, so no inner rule goes at kWidth. The detail
        // band gets a rule at every boundary, including the right edge.
        if (x < kWidth)
            header.line({x, y}, {x, y + 7});
        layout.detail.line({x, 0}, {x, layout.detail.height});
    }
}

// The firm's name, address and phone at the top left.
void addLetterhead(Band &band, const FirmDetails &firm)
{
    band.text({0, 0, 110, 7}, firm.name).named(kFirmName).points(13).bold();
    band.text({0, 7, 110, kLine}, firm.address);
    band.text({0, 12, 110, kLine}, QStringLiteral("Telp. : ") + firm.phone);
}

// "Kepada Yth. :" with the customer's name, address, city and phone from `y` on the right.
void addAddressee(Band &band, qreal y)
{
    band.text({110, y, 86, kLine}, QStringLiteral("Kepada Yth. :"));
    band.field({110, y + 5, 86, kLine}, QStringLiteral("NAMACUST")).bold();
    Element &address = band.field({110, y + 10, 86, 10}, QStringLiteral("ALAMAT"));
    address.wordWrap = true;
    address.alignment = Qt::AlignLeft | Qt::AlignTop;
    band.field({110, y + 20, 86, kLine}, QStringLiteral("KOTA"));
    band.text({110, y + 25, 22, kLine}, QStringLiteral("No. Telp. :"));
    band.field({132, y + 25, 64, kLine}, QStringLiteral("TELPON"));
}

// The signature block: titles at `y`, a rule for each signature 18 mm lower.
void addSignatures(Band &band, qreal y, const QStringList &titles)
{
    // Equal shares of the width: four titles give 49 mm each, with each rule running from x + 6 to
    // x + 43.
    const qreal w = kWidth / qreal(titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const qreal x = w * qreal(i);
        band.text({x, y, w, kLine}, titles[i]).align(Qt::AlignHCenter);
        band.line({x + 6, y + 23}, {x + w - 6, y + 23});
    }
}

// The footer keeps its 6 mm height and both of its elements even when they are hidden.
void addPrintTime(Layout &layout, bool visible)
{
    layout.pageFooter.height = 6;
    layout.pageFooter.text({0, 1, 28, kLine}, QStringLiteral("Tanggal Cetak :")).visible = visible;
    layout.pageFooter.printDateTime({28, 1, 60, kLine}, QStringLiteral("dd-mm-yyyy, hh:nn"))
        .visible = visible;
}

// The date in the city line is options.deliveryDate, and the rows are numbered across the whole
// report.
Layout deliveryNote(const FirmDetails &firm, const SalesPrintOptions &options)
{
    Layout layout;
    layout.page = PageSetup::a4().withMargins(7, 7, 7, 7);
    Band &head = layout.pageHeader;
    head.height = 67;
    addLetterhead(head, firm);
    head.text({110, 0, 86, kLine},
              placeAndDate(firm.city, options.deliveryDate.toString(QStringLiteral("dd-MM-yyyy"))))
        .named(kCityDate)
        .align(Qt::AlignRight);
    // The addressee block runs from 10 to 40 mm, just above the title at 42.
    addAddressee(head, 10);
    head.text({0, 42, kWidth, 8}, QStringLiteral("SURAT JALAN"))
        .points(14)
        .bold()
        .align(Qt::AlignHCenter);
    head.text({70, 50, 12, kLine}, QStringLiteral("No. : "));
    head.field({82, 50, 60, kLine}, QStringLiteral("NOSJLN"));
    layout.detail.height = 6;
    // 12 + 28 + 22 + 134 = 196 mm.
    addTable(layout, 60,
             {{"No.", 12}, {"Banyaknya", 28}, {"Satuan", 22}, {"N A M A   B A R A N G", 134}});
    layout.detail.count({0, 0, 10, 6}, Scope::report()).align(Qt::AlignRight);
    layout.detail.field({12, 0, 26, 6}, QStringLiteral("QNT"), QStringLiteral(",0.00"))
        .align(Qt::AlignRight);
    layout.detail.field({42, 0, 20, 6}, QStringLiteral("SATUAN"));
    layout.detail.field({64, 0, 130, 6}, QStringLiteral("namabrg"));

    Band &foot = layout.summary;
    foot.height = 62;
    foot.line({0, 0}, {kWidth, 0});
    foot.text({0, 2, kWidth, kLine},
              QStringLiteral("NB : Claim barang dapat dilayani max 1 bulan dari tanggal "
                             "pengiriman"));
    foot.text({0, 8, 110, 6}, firm.name).named(kFirmName).bold();
    foot.text({0, 15, 90, kLine}, QStringLiteral("No. Kendaraan :"));
    foot.text({98, 15, 90, kLine}, QStringLiteral("Oleh :"));
    addSignatures(foot, 24,
                  {QStringLiteral("Disetujui,"), QStringLiteral("Dikeluarkan,"),
                   QStringLiteral("Pengirim,"), QStringLiteral("Diterima,")});
    // The signatory prints under the first of the four 49 mm signature columns.
    foot.text({0, 48, kWidth / 4, kLine}, firm.signatory).align(Qt::AlignHCenter);
    addPrintTime(layout, false);
    return layout;
}

// vat decides whether the footer prints the rows' DPP, PPnRp and BRUTTO columns or one report-wide
// sum of Total.
Layout invoice(bool vat, const FirmDetails &firm, const SalesPrintOptions &options)
{
    Layout layout;
    layout.page = PageSetup::a4().withMargins(7, 7, 7, 7);
    Band &head = layout.pageHeader;
    head.height = 67;
    addLetterhead(head, firm);
    // No date in the city text; the sale's TANGGAL field follows at 163 mm.
    head.text({110, 0, 52, kLine}, placeAndDate(firm.city, {}))
        .named(kCityDate)
        .align(Qt::AlignRight);
    head.field({163, 0, 33, kLine}, QStringLiteral("TANGGAL"), QStringLiteral("dd-mmm-yyyy"));
    addAddressee(head, 10);
    head.text({0, 22, 100, 8}, QStringLiteral("INVOICE")).points(14).bold();
    const std::pair<const char *, const char *> numbers[] = {
        {"No.", "NOBUKTI"}, {"No. SO", "NOSO"}, {"No. S. J.", "NOSJLN"}};
    // Three number lines at 31, 36 and 41 mm, then the remark at 46 mm, 10 mm tall, which ends
    // before the table at 60.
    qreal y = 31;
    for (const auto &[label, column] : numbers) {
        head.text({0, y, 18, kLine}, QString::fromLatin1(label));
        head.text({18, y, 6, kLine}, QStringLiteral(":   "));
        head.field({24, y, 80, kLine}, QString::fromLatin1(column));
        y += kLine;
    }
    head.text({0, y, 18, kLine}, QStringLiteral("Ket."));
    head.text({18, y, 6, kLine}, QStringLiteral(":   "));
    Element &remark = head.field({24, y, 84, 10}, QStringLiteral("KETERANGAN"));
    remark.wordWrap = true;
    remark.alignment = Qt::AlignLeft | Qt::AlignTop;

    layout.detail.height = 6;
    // 10 + 22 + 18 + 76 + 32 + 38 = 196 mm.
    addTable(layout, 60,
             {{"No.", 10},
              {"Banyaknya", 22},
              {"Satuan", 18},
              {"Item", 76},
              {"Harga Satuan", 32},
              {"Jumlah", 38}});
    layout.detail.count({0, 0, 8, 6}, Scope::report()).align(Qt::AlignRight);
    layout.detail.field({10, 0, 20, 6}, QStringLiteral("QNT"), QStringLiteral(",0.00"))
        .align(Qt::AlignRight);
    layout.detail.field({33, 0, 16, 6}, QStringLiteral("SATUAN"));
    layout.detail.field({51, 0, 74, 6}, QStringLiteral("namabrg"));
    layout.detail.field({126, 0, 30, 6}, QStringLiteral("HARGA"), QStringLiteral(",0.00"))
        .align(Qt::AlignRight);
    layout.detail.field({158, 0, 36, 6}, QStringLiteral("Total"), QStringLiteral(",0.00"))
        .align(Qt::AlignRight);

    Band &foot = layout.summary;
    foot.line({0, 0}, {kWidth, 0});
    foot.text({0, 2, 100, kLine}, QStringLiteral("JATUH TEMPO : ") + options.dueRemark)
        .named(kDueDate);
    qreal ty = 2;
    // The amounts take the room of the widest figure, so they stand on one line each.
    const auto amountRow = [&](const char *label) -> Element & {
        foot.text({110, ty, 30, kLine}, QString::fromLatin1(label)).bold();
        Element &e = foot.field({142, ty, 52, kLine}, QString(), QStringLiteral(",0.00"));
        e.align(Qt::AlignRight).bold();
        ty += kLine + 1;
        return e;
    };
    // With VAT, three rows at 2, 8 and 14 mm leave ty at 20; without VAT, one row leaves it at 8.
    if (vat) {
        amountRow("Total").column = QStringLiteral("DPP");
        amountRow("PPn").column = QStringLiteral("PPnRp");
        amountRow("Grand Total").column = QStringLiteral("BRUTTO");
    } else {
        foot.text({110, ty, 30, kLine}, QStringLiteral("Grand Total")).bold();
        // Without VAT, the grand total is the report-wide sum of every row's Total.
        foot.sum({142, ty, 52, kLine}, QStringLiteral("Total"), Scope::report(),
                 QStringLiteral(",0.00"))
            .align(Qt::AlignRight)
            .bold();
        ty += kLine + 1;
    }
    foot.line({110, ty}, {kWidth, ty});
    // A long amount in words takes more lines, and what is under it moves down.
    Element &words = foot.text({60, ty + 1, kWidth - 60, 10}, QString()).named(kInWords);
    words.multiLine();
    words.font.italic = true;
    words.alignment = Qt::AlignRight | Qt::AlignTop;
    // The signatures start 14 mm under the rule: at 34 mm with VAT and at 22 mm without.
    const qreal sy = ty + 14;
    foot.text({0, sy, 60, kLine}, QStringLiteral("Tanda Terima,")).align(Qt::AlignHCenter);
    foot.line({6, sy + 23}, {54, sy + 23});
    foot.text({130, sy, 66, kLine}, firm.name).named(kFirmName).bold().align(Qt::AlignHCenter);
    foot.line({136, sy + 23}, {190, sy + 23});
    foot.text({130, sy + 24, 66, kLine}, firm.signatory).align(Qt::AlignHCenter);
    foot.text({0, sy + 32, 60, kLine}, QStringLiteral("Pembayaran di alamatkan"));
    foot.text({0, sy + 37, kWidth, kLine}, firm.bankAccount).named(QStringLiteral("bankAccount"));
    // The footer's height follows ty: 77 mm with VAT and 65 mm without.
    foot.height = sy + 43;
    addPrintTime(layout, true);
    return layout;
}

// The amount the invoice states in words: what its grand total shows.
Fixed4 grandTotal(SalesDocument document, const RowSet &rows)
{
    // With no rows the amount is a default Fixed4.
    if (rows.isEmpty())
        return {};
    // The VAT total is the first row's BRUTTO, the same column the VAT footer prints.
    if (document == SalesDocument::VatInvoice)
        return rows.fixed(0, u"BRUTTO");
    // Otherwise each row's Total is added up and the sum rounded to 2 places, to match the
    // footer's ",0.00" sum.
    Fixed4 sum;
    for (qsizetype i = 0; i < rows.size(); ++i)
        sum += rows.fixed(i, u"Total", 4);
    return sum.rounded(2);
}

// A missing argument reads as an empty string.
QString argument(const QStringList &args, qsizetype i)
{
    return i < args.size() ? args[i] : QString();
}

// A report of a document that is not there is refused rather than printed empty.
Report found(Report report)
{
    if (report.rows.isEmpty())
        throw std::invalid_argument("no such document, or it has no lines");
    return report;
}

// Takes at most `most` arguments; the first, trimmed, is the document number and must not be
// blank.
QString numberArgument(const QStringList &args, qsizetype most)
{
    if (args.isEmpty() || args.size() > most || args.first().trimmed().isEmpty())
        throw std::invalid_argument("give the document number");
    return args.first().trimmed();
}

} // namespace

RowSet saleRows(Database &db, const QString &number)
{
    return data::printedSale(db, number);
}

SalesDocument invoiceOf(Database &db, const QString &number)
{
    // No mark at all means there is no such sale. A blank mark means a plain invoice, and any
    // other mark a VAT invoice.
    const std::optional<QString> vat = data::saleVatMark(db, number);
    if (!vat)
        throw std::invalid_argument(
            QStringLiteral("Dokumen %1 tidak ada").arg(number).toStdString());
    return vat->trimmed().isEmpty() ? SalesDocument::Invoice : SalesDocument::VatInvoice;
}

QString salesDocumentTitle(SalesDocument document)
{
    switch (document) {
    case SalesDocument::DeliveryNote:
        return QStringLiteral("Surat Jalan");
    case SalesDocument::Invoice:
        return QStringLiteral("Nota");
    case SalesDocument::VatInvoice:
        return QStringLiteral("Nota PPn");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

Layout salesDocumentLayout(SalesDocument document, const FirmDetails &firm,
                           const SalesPrintOptions &options)
{
    if (document == SalesDocument::DeliveryNote)
        return deliveryNote(firm, options);
    return invoice(document == SalesDocument::VatInvoice, firm, options);
}

Report salesDocumentReport(SalesDocument document, Database &db, const QString &number,
                           const SalesPrintOptions &options)
{
    // The rows are read together with the layout; the amount in words is set afterwards because it
    // needs them.
    Report report{salesDocumentTitle(document),
                  salesDocumentLayout(document, firmDetails(db), options), saleRows(db, number)};
    // The delivery note has no terbilang element. For invoices the text reads "# " + the words + "
    // #".
    if (document != SalesDocument::DeliveryNote)
        report.layout.setText(kInWords, QStringLiteral("# ") +
                                            amountInWords(grandTotal(document, report.rows)) +
                                            QStringLiteral(" #"));
    return report;
}

Layout salesOrderLayout()
{
    Layout layout;
    // Letter, on a pre-printed form: only its free area takes values.
    layout.page = PageSetup::letter().withMargins(0, 0, 96, 67);
    // The width is whatever the letter page leaves inside these margins.
    const qreal width = layout.page.contentWidth();
    Band &head = layout.pageHeader;
    head.height = 24;
    head.field({0, 0, width, kLine}, QStringLiteral("tanggal"), QStringLiteral("dd mmm yyyy"));
    head.field({0, 5, width, kLine}, QStringLiteral("kodecust"));
    head.field({0, 10, width, kLine}, QStringLiteral("nobukti"));
    head.text({0, 17, 30, 6}, QStringLiteral("Kode")).bold();
    head.text({30, 17, 70, 6}, QStringLiteral("Deskripsi")).bold();
    head.text({100, 17, width - 100, 6}, QStringLiteral("Qnt.")).bold().align(Qt::AlignRight);
    layout.detail.height = kLine;
    layout.detail.field({0, 0, 30, kLine}, QStringLiteral("kodebrgjadi"));
    layout.detail.field({30, 0, 70, kLine}, QStringLiteral("namabrgjadi"));
    layout.detail.field({100, 0, width - 100, kLine}, QStringLiteral("qnt"), QStringLiteral(",0."))
        .align(Qt::AlignRight);
    layout.pageFooter.height = 6;
    layout.pageFooter.field({0, 0, width, 6}, QStringLiteral("namacontroller"))
        .align(Qt::AlignRight);
    return layout;
}

Report salesOrderReport(Database &db, const QString &number)
{
    return {QStringLiteral("SO"), salesOrderLayout(), data::printedSalesOrder(db, number)};
}

void registerSalesDocuments(ReportRegistry &registry)
{
    registry.add({QStringLiteral("sales-order"),
                  QStringLiteral("SO"),
                  [](Database &db, const QStringList &args) {
                      // One argument only; found() refuses an order that has no rows.
                      return found(salesOrderReport(db, numberArgument(args, 1)));
                  },
                  {{.name = QStringLiteral("NUMBER")}}});
    registry.add({QStringLiteral("sales-delivery-note"),
                  salesDocumentTitle(SalesDocument::DeliveryNote),
                  [](Database &db, const QStringList &args) {
                      // The delivery date is the second argument. When it is left out or empty,
                      // today is used, and a date that does not parse throws.
                      const QString date = argument(args, 1);
                      SalesPrintOptions options{Clock::today(), {}};
                      if (!date.isEmpty())
                          options.deliveryDate = QDate::fromString(date, Qt::ISODate);
                      if (!options.deliveryDate.isValid())
                          throw std::invalid_argument("the delivery date is yyyy-mm-dd");
                      return found(salesDocumentReport(SalesDocument::DeliveryNote, db,
                                                       numberArgument(args, 2), options));
                  },
                  {{.name = QStringLiteral("NUMBER")},
                   {.name = QStringLiteral("DELIVERY-DATE"),
                    .type = ReportArgument::Type::Date,
                    .optional = true}}});
    registry.add({QStringLiteral("sales-invoice"),
                  salesDocumentTitle(SalesDocument::Invoice),
                  [](Database &db, const QStringList &args) {
                      // The number is read first, so invoiceOf throws for an unknown sale before
                      // any layout is built. The second argument is the due remark, and the
                      // invoice needs no delivery date.
                      const QString number = numberArgument(args, 2);
                      return found(salesDocumentReport(invoiceOf(db, number), db, number,
                                                       {QDate(), argument(args, 1)}));
                  },
                  {{.name = QStringLiteral("NUMBER")},
                   {.name = QStringLiteral("DUE-REMARK"), .optional = true}}});
}

} // namespace stok::reports
