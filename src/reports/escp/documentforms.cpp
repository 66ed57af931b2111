#include "reports/escp/documentforms.h"

#include "core/clock.h"
#include "core/usersettings.h"
#include "reports/layouts/salesdocuments.h"

namespace stok::reports::escp {

namespace {

using Kind = TextCell::Kind;

const QString kMoney = QStringLiteral(",0.00");
const QString kWhole = QStringLiteral(",0.");

TextCell text(const QString &value, int width = 0, Qt::Alignment align = Qt::AlignLeft)
{
    return {.text = value, .width = width, .align = align};
}

TextCell field(const char *column, int width = 0, const QString &pattern = {},
               Qt::Alignment align = Qt::AlignLeft)
{
    return {.kind = Kind::Field,
            .text = QString::fromLatin1(column),
            .pattern = pattern,
            .width = width,
            .align = align};
}

TextCell bold(TextCell cell)
{
    cell.bold = true;
    return cell;
}

TextLineSpec blank()
{
    return {};
}

// The text of the page layout's element of that name: what the window or
// the command line put there.
QString layoutText(const Layout &layout, const QString &name)
{
    for (const Band *band :
         {&layout.title, &layout.pageHeader, &layout.detail, &layout.pageFooter, &layout.summary})
        for (const Element &e : band->elements)
            if (e.kind == ElementKind::Text && e.name == name)
                return e.text;
    return {};
}

// The signature titles side by side, room to sign, a rule under each and
// the signatory under the first, in cells of `width`.
void addSignatures(std::vector<TextLineSpec> &lines, const QStringList &titles, int width,
                   Pitch pitch, const QString &signatory)
{
    TextLineSpec heads{{}, pitch};
    TextLineSpec rules{{}, pitch};
    for (const QString &title : titles) {
        heads.cells.push_back(text(title, width, Qt::AlignHCenter));
        rules.cells.push_back(text(QString(width - 4, u'_'), width, Qt::AlignHCenter));
    }
    lines.push_back(heads);
    for (int i = 0; i < 3; ++i)
        lines.push_back(TextLineSpec{{}, pitch});
    lines.push_back(rules);
    lines.push_back({{text(signatory, width, Qt::AlignHCenter)}, pitch});
}

// What the delivery note and the packing list end with.
void addDeliveryFooter(std::vector<TextLineSpec> &lines, const QString &firmName,
                       const QString &signatory)
{
    lines.push_back(
        {{text(QStringLiteral("NB : Claim barang dapat dilayani max 1 bulan dari tanggal "
                              "pengiriman"))}});
    lines.push_back({{bold(text(firmName))}});
    lines.push_back(
        {{text(QStringLiteral("No. Kendaraan :"), 40), text(QStringLiteral("Oleh :"))}});
    lines.push_back(blank());
    addSignatures(lines,
                  {QStringLiteral("Disetujui,"), QStringLiteral("Dikeluarkan,"),
                   QStringLiteral("Pengirim,"), QStringLiteral("Diterima,")},
                  20, Pitch::Pica, signatory);
}

// The customer in the right-hand 36 characters, beside `left`'s lines of 44.
std::vector<TextLineSpec> addressee(const std::vector<std::vector<TextCell>> &left)
{
    const auto beside = [&](size_t i, std::vector<TextCell> right) {
        std::vector<TextCell> cells = i < left.size() ? left[i] : std::vector{text({}, 44)};
        cells.insert(cells.end(), right.begin(), right.end());
        return cells;
    };
    return {{beside(0, {text(QStringLiteral("Kepada Yth. :"))})},
            {beside(1, {bold(field("NAMACUST"))})},
            {beside(2, {field("ALAMAT", 36)}), Pitch::Pica, 2},
            {beside(3, {field("KOTA")})},
            {beside(4, {text(QStringLiteral("No. Telp. : "), 12), field("TELPON")})}};
}

// The firm's address and phone under its name.
std::vector<std::vector<TextCell>> letterhead(const FirmDetails &firm)
{
    return {{text(firm.address, 44)}, {text(QStringLiteral("Telp. : ") + firm.phone, 44)}};
}

TextForm deliveryNote(const Report &report, const FirmDetails &firm)
{
    const QString firmName = layoutText(report.layout, QStringLiteral("firmName"));
    TextForm form;
    form.header = {
        {{bold(text(firmName, 44)),
          text(layoutText(report.layout, QStringLiteral("cityDate")), 36, Qt::AlignRight)}}};
    for (const TextLineSpec &line : addressee(letterhead(firm)))
        form.header.push_back(line);
    form.header.push_back(blank());
    form.header.push_back({{bold(text(QStringLiteral("SURAT JALAN"), 80, Qt::AlignHCenter))}});
    form.header.push_back(
        {{text(QStringLiteral("No. : "), 40, Qt::AlignRight), field("NOSJLN", 40)}});
    form.header.push_back(blank());
    form.columns = {
        {QStringLiteral("No."), {.kind = Kind::Count, .width = 4, .align = Qt::AlignRight}},
        {QStringLiteral("Banyaknya"), field("QNT", 12, kMoney, Qt::AlignRight)},
        {QStringLiteral("Satuan"), field("SATUAN", 8)},
        {QStringLiteral("N A M A   B A R A N G"), field("namabrg", 53)}};
    addDeliveryFooter(form.summary, firmName, firm.signatory);
    return form;
}

TextForm invoice(const Report &report, const FirmDetails &firm)
{
    const Layout &page = report.layout;
    const bool vat = report.title == salesDocumentTitle(SalesDocument::VatInvoice);
    const QString firmName = layoutText(page, QStringLiteral("firmName"));
    TextForm form;
    form.header = {
        {{bold(text(firmName, 44)),
          text(layoutText(page, QStringLiteral("cityDate")), 23, Qt::AlignRight),
          text(QStringLiteral(" "), 1), field("TANGGAL", 12, QStringLiteral("dd-mmm-yyyy"))}}};
    const auto number = [](const char *label, const char *column) {
        return std::vector<TextCell>{text(QString::fromLatin1(label), 10),
                                     text(QStringLiteral(":   "), 4), field(column, 30)};
    };
    std::vector<std::vector<TextCell>> left = letterhead(firm);
    left.push_back({bold(text(QStringLiteral("INVOICE"), 44))});
    left.push_back(number("No.", "NOBUKTI"));
    left.push_back(number("No. SO", "NOSO"));
    for (const TextLineSpec &line : addressee(left))
        form.header.push_back(line);
    form.header.push_back({number("No. S. J.", "NOSJLN")});
    form.header.push_back({{text(QStringLiteral("Ket."), 10), text(QStringLiteral(":   "), 4),
                            field("KETERANGAN", 66)},
                           Pitch::Pica,
                           2});
    form.header.push_back(blank());

    form.tablePitch = Pitch::Condensed;
    form.columns = {
        {QStringLiteral("No."), {.kind = Kind::Count, .width = 4, .align = Qt::AlignRight}},
        {QStringLiteral("Banyaknya"), field("QNT", 12, kMoney, Qt::AlignRight)},
        {QStringLiteral("Satuan"), field("SATUAN", 8)},
        {QStringLiteral("Item"), field("namabrg", 70)},
        {QStringLiteral("Harga Satuan"), field("HARGA", 18, kMoney, Qt::AlignRight)},
        {QStringLiteral("Jumlah"), field("Total", 20, kMoney, Qt::AlignRight)}};

    // The amounts stand under the Jumlah column, the due date beside the first.
    const auto amount = [&](const QString &left, const char *label, TextCell figure) {
        figure.width = 20;
        figure.pattern = kMoney;
        figure.align = Qt::AlignRight;
        form.summary.push_back({{text(left, 98), bold(text(QString::fromLatin1(label), 18)),
                                 text(QStringLiteral(" "), 1), bold(figure)},
                                Pitch::Condensed});
    };
    const QString due = layoutText(page, QStringLiteral("dueDate"));
    if (vat) {
        amount(due, "Total", field("DPP"));
        amount({}, "PPn", field("PPnRp"));
        amount({}, "Grand Total", field("BRUTTO"));
    } else {
        amount(due, "Grand Total", {.kind = Kind::Sum, .text = QStringLiteral("Total")});
    }
    form.summary.push_back(
        {{text(layoutText(page, QStringLiteral("terbilang")), 137, Qt::AlignRight)},
         Pitch::Condensed,
         2});
    form.summary.push_back(blank());
    form.summary.push_back({{text(QStringLiteral("Tanda Terima,"), 40, Qt::AlignHCenter),
                             text({}, 57), bold(text(firmName, 40, Qt::AlignHCenter))},
                            Pitch::Condensed});
    for (int i = 0; i < 3; ++i)
        form.summary.push_back(blank());
    const TextCell signLine = text(QString(30, u'_'), 40, Qt::AlignHCenter);
    form.summary.push_back({{signLine, text({}, 57), signLine}, Pitch::Condensed});
    form.summary.push_back(
        {{text({}, 97), text(firm.signatory, 40, Qt::AlignHCenter)}, Pitch::Condensed});
    form.summary.push_back({{text(QStringLiteral("Pembayaran di alamatkan"))}, Pitch::Condensed});
    form.summary.push_back(
        {{text(layoutText(page, QStringLiteral("bankAccount")))}, Pitch::Condensed});
    form.footer = {{{text(QStringLiteral("Tanggal Cetak :"), 16),
                     {.kind = Kind::PrintTime, .pattern = QStringLiteral("dd-mm-yyyy, hh:nn")}}}};
    return form;
}

TextForm salesOrder()
{
    // A pre-printed form: the values go without captions.
    TextForm form;
    form.header = {{{field("tanggal", 0, QStringLiteral("dd mmm yyyy"))}},
                   {{field("kodecust")}},
                   {{field("nobukti")}},
                   blank()};
    form.columns = {{QStringLiteral("Kode"), field("kodebrgjadi", 16)},
                    {QStringLiteral("Deskripsi"), field("namabrgjadi", 50)},
                    {QStringLiteral("Qnt."), field("qnt", 12, kWhole, Qt::AlignRight)}};
    form.footer = {{{field("namacontroller", 80, {}, Qt::AlignRight)}}};
    return form;
}

TextForm packingList(const Report &report)
{
    const Layout &page = report.layout;
    const QString firmName = layoutText(page, QStringLiteral("firmName"));
    TextForm form;
    form.header = {{{bold(text(firmName))}},
                   {{text(layoutText(page, QStringLiteral("firmPhone")))}},
                   {{bold(text(QStringLiteral("PACKING LIST"), 80, Qt::AlignHCenter))}},
                   {{text(QStringLiteral("Kepada Yth. :"), 40),
                     text(layoutText(page, QStringLiteral("placeDate")), 40, Qt::AlignRight)}},
                   {{bold(field("NAMACUST"))}},
                   {{field("ALAMAT", 80)}, Pitch::Pica, 2},
                   {{field("KOTA")}},
                   {{text(QStringLiteral("No. Telp. : "), 12), field("TELPON")}},
                   blank()};
    form.columns = {{QStringLiteral("JML"), field("QNT", 8, kWhole, Qt::AlignRight)},
                    {QStringLiteral("PACK"), field("PACK", 14)},
                    {QStringLiteral("ITEM"), field("namabrgjadi", 36)},
                    {QStringLiteral("ISI"), field("ISI", 8, kWhole, Qt::AlignRight)},
                    {QStringLiteral("TOTAL"), field("TOTAL", 10, kWhole, Qt::AlignRight)}};
    // The sums under their columns, the last row's packing type between them.
    form.summary.push_back({{bold({.kind = Kind::Sum,
                                   .text = QStringLiteral("QNT"),
                                   .pattern = kWhole,
                                   .width = 8,
                                   .align = Qt::AlignRight}),
                             text(QStringLiteral(" "), 1), bold(field("PACK", 14)), text({}, 47),
                             bold({.kind = Kind::Sum,
                                   .text = QStringLiteral("TOTAL"),
                                   .pattern = kWhole,
                                   .width = 10,
                                   .align = Qt::AlignRight})}});
    addDeliveryFooter(form.summary, firmName, layoutText(page, QStringLiteral("signatory")));
    return form;
}

QString settingsGroup(FormKind kind)
{
    switch (kind) {
    case FormKind::DeliveryNote:
        return QStringLiteral("dotmatrix/suratjalan/");
    case FormKind::Invoice:
        return QStringLiteral("dotmatrix/nota/");
    case FormKind::SalesOrder:
        return QStringLiteral("dotmatrix/so/");
    case FormKind::PackingList:
        return QStringLiteral("dotmatrix/packinglist/");
    }
    return {};
}

} // namespace

std::optional<FormKind> formKindOfReport(QStringView reportName)
{
    if (reportName == u"sales-delivery-note")
        return FormKind::DeliveryNote;
    if (reportName == u"sales-invoice")
        return FormKind::Invoice;
    if (reportName == u"sales-order")
        return FormKind::SalesOrder;
    if (reportName == u"packing-list")
        return FormKind::PackingList;
    return {};
}

TextForm textForm(FormKind kind, const Report &report, const FirmDetails &firm)
{
    switch (kind) {
    case FormKind::DeliveryNote:
        return deliveryNote(report, firm);
    case FormKind::Invoice:
        return invoice(report, firm);
    case FormKind::SalesOrder:
        return salesOrder();
    case FormKind::PackingList:
        return packingList(report);
    }
    return {};
}

QByteArray printerBytes(FormKind kind, const Report &report, const FirmDetails &firm,
                        const FormSetup &setup)
{
    return encode(render(textForm(kind, report, firm), report.rows, setup, Clock::now()));
}

PrintChoice printChoice(FormKind kind)
{
    const auto settings = userSettings();
    const QString group = settingsGroup(kind);
    return {settings->value(group + QStringLiteral("mode")).toString() == u"text",
            settings->value(group + QStringLiteral("printer")).toString(),
            FormSetup::fromInches(settings->value(group + QStringLiteral("form")).toString())};
}

void savePrintChoice(FormKind kind, const PrintChoice &choice)
{
    const auto settings = userSettings();
    const QString group = settingsGroup(kind);
    settings->setValue(group + QStringLiteral("mode"),
                       choice.text ? QStringLiteral("text") : QStringLiteral("page"));
    settings->setValue(group + QStringLiteral("printer"), choice.printer);
    settings->setValue(group + QStringLiteral("form"), choice.form.inches());
}

} // namespace stok::reports::escp
