/*
 * Checks that every printed report layout has room for its widest values. cases() lists a builder
 * for each layout under its registry name, with an optional compose step that fills what a window
 * would set. widestRow builds one row that gives each column the layout reads a widest number, a
 * date or a short text, and paginate lays that row out. faults() then scans each page's text draw
 * operations for text cut off by its box and for pairs whose ink overlaps. Further tests pin the
 * trade totals to one line, require every registered report to have a case, and confirm that
 * faults() reports both kinds of fault.
 */
#include "core/format.h"
#include "core/amountinwords.h"
#include "reports/engine/paginator.h"
#include "reports/engine/registry.h"
#include "reports/engine/valueformat.h"
#include "reports/layouts/creditoverrides.h"
#include "reports/layouts/iteminfo.h"
#include "reports/layouts/lastprices.h"
#include "reports/layouts/layouts.h"
#include "reports/layouts/masterbarang.h"
#include "reports/layouts/masterlists.h"
#include "reports/layouts/packinglist.h"
#include "reports/layouts/periodreports.h"
#include "reports/layouts/receivables.h"
#include "reports/layouts/salesdocuments.h"
#include "reports/layouts/taxinvoice.h"
#include "testmain.h"

#include <QTest>

#include <functional>
#include <limits>
#include <map>

using namespace stok;
using namespace stok::reports;

namespace {

// The widest figure the program can print, below zero: the largest amount its
// fixed-point type holds that still rounds to a whole number it holds
// (922,337,203,685,477.49). Two decimals, so that it stays the widest when
// no-decimal patterns show the cents a value has.
const Fixed4 kWidest =
    -(Fixed4::fromRaw(std::numeric_limits<std::int64_t>::max() / Fixed4::Scale * Fixed4::Scale) +
      Fixed4::fromRaw(4900));

// A long firm name and the full month of March 2007, shared by the cases below.
const QString kFirm = QStringLiteral("PT Sumber Makmur Sejahtera");
const QDate kFrom(2007, 3, 1);
const QDate kTo(2007, 3, 31);

// One layout as a window or stokctl builds it, under the name of its report.
struct Case
{
    QString report; // the registry's name
    // Only tells the cases of one report apart in the test row names.
    QString variant;
    // Called by the test for its one case; compose, if set, then runs on the built layout and the
    // widest row.
    std::function<Layout()> layout;
    // Sets what a window or the report's rows compose from figures.
    std::function<void(Layout &, RowSet &)> compose = {};
};

// Rebuilt on every call. widestFiguresFit picks its case by the index recorded in
// widestFiguresFit_data, so the order here must be the same on each call.
std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const PeriodReport &r : periodReports()) {
        for (int k = 0; k < int(r.kinds.size()); ++k) {
            out.push_back({r.name, QString::number(k), [&r, k] {
                               const int status = r.family == PeriodFamily::SalesOrder ? 0 : -1;
                               return periodLayout(r, k,
                                                   {.firmName = kFirm,
                                                    .title = periodTitle(r, k, status),
                                                    .from = kFrom,
                                                    .to = kTo,
                                                    .code1 = QStringLiteral("A"),
                                                    .code2 = QStringLiteral("B")});
                           }});
        }
    }
    out.push_back({QStringLiteral("master-barang"), {}, [] { return masterBarangLayout(kFirm); }});
    const std::pair<const char *, MasterList> lists[] = {
        {"master-group", MasterList::Group},
        {"master-subgroup", MasterList::SubGroup},
        {"master-customer", MasterList::Customer},
        {"master-supplier", MasterList::Supplier},
        {"master-controller", MasterList::Controller}};
    for (const auto &[name, list] : lists)
        out.push_back(
            {QString::fromLatin1(name), {}, [list] { return masterListLayout(list, kFirm); }});
    // Each item info kind is listed twice, with prices and without; the second variant adds "
    // tanpa harga".
    for (const ItemInfoKind &kind : itemInfoKinds()) {
        for (const bool prices : {true, false})
            out.push_back({QStringLiteral("informasi-barang"),
                           kind.listText + (prices ? QString() : QStringLiteral(" tanpa harga")),
                           [&kind, prices] {
                               return itemInfoLayout(kind, prices, kFirm,
                                                     QStringLiteral("Periode : 3-2007"));
                           }});
    }
    for (const bool finished : {false, true})
        out.push_back(
            {QStringLiteral("harga-terakhir"), QString::number(int(finished)),
             [finished] { return lastPriceLayout(finished, kFirm, lastPricePeriod(kFrom, kTo)); }});
    out.push_back(
        {creditOverrides().name, {}, [] { return creditOverrideLayout(kFirm, kFrom, kTo); }});
    out.push_back({QStringLiteral("jatuh-tempo"), {}, [] {
                       return dueListLayout(kFirm, dueListPeriod(kTo));
                   }});
    out.push_back({QStringLiteral("saldo-piutang"), {}, [] {
                       return ledgerLayout(kFirm, {kFrom, kTo, {}, {}});
                   }});
    out.push_back({QStringLiteral("ageing"), {}, [] { return ageingLayout(kFirm, kTo); }});
    out.push_back({QStringLiteral("statement"), {}, [] {
                       return statementLayout(kFirm, {kFrom, kTo, {}, {}});
                   }});

    // Captured by value in the lambdas below, which run after this function has returned.
    const FirmDetails firm{kFirm,
                           QStringLiteral("Jl. Raya Pasar Minggu No. 12"),
                           QStringLiteral("Jakarta"),
                           QStringLiteral("021-7654321"),
                           QStringLiteral("Budi Santoso"),
                           QStringLiteral("BCA 123-456-7890 a.n. PT Sumber Makmur Sejahtera")};
    out.push_back({QStringLiteral("sales-delivery-note"), {}, [firm] {
                       return salesDocumentLayout(SalesDocument::DeliveryNote, firm, {kTo, {}});
                   }});
    // Both invoice kinds get their terbilang text set to the words for wordiest, framed by "# "
    // and " #".
    for (const SalesDocument invoice : {SalesDocument::Invoice, SalesDocument::VatInvoice}) {
        out.push_back(
            {QStringLiteral("sales-invoice"), salesDocumentTitle(invoice),
             [firm, invoice] {
                 return salesDocumentLayout(invoice, firm, {{}, QStringLiteral("30 hari")});
             },
             [](Layout &layout, RowSet &) {
                 // The longest amount in words below the widest figure.
                 const Fixed4 wordiest = -Fixed4::parse(u"899999999999999").value();
                 layout.setText(QStringLiteral("terbilang"), QStringLiteral("# ") +
                                                                 amountInWords(wordiest) +
                                                                 QStringLiteral(" #"));
             }});
    }
    out.push_back({QStringLiteral("sales-order"), {}, [] { return salesOrderLayout(); }});
    out.push_back(
        {QStringLiteral("packing-list"), {}, [firm] { return packingListLayout(firm, kTo); }});
    out.push_back(
        {QStringLiteral("faktur-pajak"),
         {},
         [] {
             // The tax invoice's uraian column holds a composed line. The widest row's uraian is
             // replaced with a line built from kWidest as both figures, and the row set is rebuilt
             // around that one row.
             return taxInvoiceLayout({kFirm, QStringLiteral("Jl. Raya Pasar Minggu"),
                                      QStringLiteral("01.234.567.8-901.000"),
                                      QStringLiteral("Budi Santoso"), QStringLiteral("Jakarta")},
                                     kTo);
         },
         [](Layout &, RowSet &rows) {
             const QString line = taxInvoiceLineText(kWidest, QStringLiteral("PCS"),
                                                     QStringLiteral("Meja Makan"), kWidest);
             QVariantList row = rows.rows().first();
             row[rows.indexOf(QStringLiteral("uraian"))] = line;
             rows = RowSet(rows.columns(), {row});
         }});
    return out;
}

// Lists every band the layout holds: its five fixed bands plus each group's header and footer. The
// pointers point into layout and hold only while it lives.
std::vector<const Band *> bandsOf(const Layout &layout)
{
    std::vector<const Band *> bands = {&layout.title, &layout.pageHeader, &layout.detail,
                                       &layout.pageFooter, &layout.summary};
    for (const Group &g : layout.groups) {
        bands.push_back(&g.header);
        bands.push_back(&g.footer);
    }
    return bands;
}

// One row of every column the layout reads: the widest figure in every column
// it prints or sums as a number, a date in its dates, a short text in the rest.
RowSet widestRow(const Layout &layout)
{
    // The order lets std::max keep the strongest use: a column seen as Text and later as Number
    // ends as Number, and gets the widest figure.
    enum class Kind { Text, Date, Number };
    // Keyed by lower-case name, so "Jumlah" and "JUMLAH" count as one column.
    std::map<QString, Kind> columns; // by lower-case name
    const auto note = [&](const QString &column, Kind kind) {
        // try_emplace stores kind only when the column is new; either way the stored kind is then
        // raised to at least kind.
        Kind &known = columns.try_emplace(column.toLower(), kind).first->second;
        known = std::max(known, kind);
    };
    // Group columns start as text, and a band that prints them as a number or date raises them.
    for (const Group &g : layout.groups)
        note(g.column, Kind::Text);
    for (const Band *band : bandsOf(layout)) {
        for (const Element &e : band->elements) {
            // Sums, check boxes and fields with a number pattern need numbers. Other fields are
            // dates when they have a pattern and texts when they have none. Other element kinds
            // add no column here.
            if (e.kind == ElementKind::Sum || e.kind == ElementKind::CheckBox ||
                (e.kind == ElementKind::Field && isNumberPattern(e.pattern)))
                note(e.column, Kind::Number);
            else if (e.kind == ElementKind::Field)
                note(e.column, e.pattern.isEmpty() ? Kind::Text : Kind::Date);
        }
    }
    QStringList names;
    QVariantList row;
    // The map iterates in sorted key order, so names and row entries stay aligned by index.
    for (const auto &[name, kind] : columns) {
        names.append(name);
        switch (kind) {
        case Kind::Number:
            // The same two-decimal text in every number column, -922337203685477.49, whatever
            // pattern the column uses.
            row.append(kWidest.toString(2));
            break;
        case Kind::Date:
            // A date with a two-digit day and a two-digit month.
            row.append(QDate(2007, 12, 31));
            break;
        case Kind::Text:
            row.append(QStringLiteral("Teks"));
            break;
        }
    }
    return RowSet(names, {row});
}

QString described(const DrawOp &op)
{
    // Quotes the text and turns newlines into spaces, so each fault stays one line of the failure
    // message.
    return u'"' + QString(op.text).replace(u'\n', u' ') + u'"';
}

// What the page shows wrongly: a text its box cuts off, two texts whose ink meets.
QStringList faults(const Page &page)
{
    // Only text operations are checked. Each is paired with its measured extent once, before the
    // pairwise loop.
    std::vector<std::pair<const DrawOp *, TextExtent>> texts;
    for (const DrawOp &op : page.ops) {
        if (op.kind == DrawOp::Kind::Text)
            texts.emplace_back(&op, textExtent(op));
    }
    QStringList out;
    // Each pair is compared once, with j after i, so an overlap is reported once and names the
    // earlier text first.
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto &[op, extent] = texts[i];
        if (extent.clipped)
            out.append(described(*op) + QStringLiteral(" is cut off by its box"));
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF both = extent.ink & texts[j].second.ink;
            // Requiring both sides above 0.01 ignores boxes that only touch along an edge, whose
            // intersection is empty or hairline thin.
            if (both.width() > 0.01 && both.height() > 0.01)
                out.append(described(*op) + QStringLiteral(" runs into ") +
                           described(*texts[j].first));
        }
    }
    return out;
}

} // namespace

class TestLayoutFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows of widestFiguresFit set a number locale; resetting it after each one keeps it out of
    // the next.
    void cleanup() { format::setNumberLocale(QLocale::system()); }

    // Every printed layout, with the widest figure in every amount, quantity
    // and total, in English and Indonesian numbers: no text is cut off by its
    // box or printed over another.
    void widestFiguresFit_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("locale");
        const std::vector<Case> all = cases();
        // C and id_ID group digits and mark decimals differently, so each layout is checked with
        // both spellings of the same figure.
        for (const char *locale : {"C", "id_ID"}) {
            for (size_t i = 0; i < all.size(); ++i)
                QTest::addRow("%s %s %s", qPrintable(all[i].report), qPrintable(all[i].variant),
                              locale)
                    << int(i) << QString::fromLatin1(locale);
        }
    }
    void widestFiguresFit()
    {
        QFETCH(int, index);
        QFETCH(QString, locale);
        format::setNumberLocale(QLocale(locale));
        // Takes a fresh case list and picks the case by the index stored for this row.
        const Case c = cases().at(size_t(index));
        Layout layout = c.layout();
        RowSet rows = widestRow(layout);
        // Compose sees the widest row and may replace it, as the tax invoice case does.
        if (c.compose)
            c.compose(layout, rows);
        const Document doc = paginate(layout, rows);
        QStringList found;
        for (int p = 0; p < doc.pageCount(); ++p) {
            for (const QString &fault : faults(doc.pages[size_t(p)]))
                found.append(QStringLiteral("page %1: ").arg(p + 1) + fault);
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // The trade reports print a ten-digit total, with its quantity, on one
    // line each, beside each other.
    void tenDigitTotalsOnOneLine_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("kind");
        for (const PeriodReport &r : periodReports()) {
            if (r.family != PeriodFamily::Trade)
                continue;
            for (int k = 0; k < int(r.kinds.size()); ++k)
                QTest::addRow("%s %d", qPrintable(r.name), k) << r.name << k;
        }
    }
    void tenDigitTotalsOnOneLine()
    {
        QFETCH(QString, report);
        QFETCH(int, kind);
        // The name came from periodReports() in the data function, so the lookup finds it.
        const PeriodReport &r = *findPeriodReport(report);
        const Layout layout = periodLayout(
            r, kind, {.firmName = kFirm, .title = periodTitle(r, kind), .from = kFrom, .to = kTo});
        RowSet rows = widestRow(layout);
        QVariantList row = rows.rows().first();
        // Trade figures replace the widest ones in the one row, giving a ten-digit Jumlah and a
        // five-digit QNT.
        row[rows.indexOf(QStringLiteral("HARGA"))] = QStringLiteral("716900.00");
        row[rows.indexOf(QStringLiteral("QNT"))] = QStringLiteral("12345");
        row[rows.indexOf(QStringLiteral("Jumlah"))] = QStringLiteral("8850275000");
        const Document doc = paginate(layout, RowSet(rows.columns(), {row}));
        // The one row must fit on a single page, with each total shown three times and no fault on
        // that page.
        QCOMPARE(doc.pageCount(), 1);
        const Page &page = doc.pages[0];
        QCOMPARE(page.texts().count(QStringLiteral("8,850,275,000")), 3); // line, group, report
        QCOMPARE(page.texts().count(QStringLiteral("12,345")), 3);
        const QStringList seen = faults(page);
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

    // A report added later is checked too: every report that renders by
    // name has its layouts above.
    void everyReportChecked()
    {
        // Every registered name must appear among the cases; a case whose name is not registered
        // is not flagged.
        ReportRegistry registry;
        registerReports(registry);
        QStringList checked;
        for (const Case &c : cases())
            checked.append(c.report);
        for (const ReportEntry &entry : registry.entries())
            QVERIFY2(checked.contains(entry.name), qPrintable(entry.name));
    }

    // The check itself sees a figure its box cuts off and two texts that meet.
    void faultsAreSeen()
    {
        Layout layout;
        // GRAND TOTAL spans x 0 to 30 and the figure spans x 20 to 30, so the two boxes share 10
        // units. The figure is expected to be cut off in its 10-wide box.
        layout.detail.height = 5;
        layout.detail.text({0, 0, 30, 5}, QStringLiteral("GRAND TOTAL"));
        layout.detail.text({20, 0, 10, 5}, QStringLiteral("8,850,275,000")).align(Qt::AlignRight);
        // One row, so the detail band is drawn once, on page one.
        const Document doc = paginate(layout, RowSet({QStringLiteral("a")}, {{1}}));
        const QStringList seen = faults(doc.pages[0]);
        QVERIFY(seen.contains(QStringLiteral("\"8,850,275,000\" is cut off by its box")));
        QVERIFY(seen.contains(QStringLiteral("\"GRAND TOTAL\" runs into \"8,850,275,000\"")));
    }
};

STOK_TEST_MAIN(TestLayoutFit)
#include "tst_layoutfit.moc"
