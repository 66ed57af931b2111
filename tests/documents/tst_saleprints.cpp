/*
 * Checks the printed sales documents (tax invoice, packing list, delivery note and VAT invoice)
 * against a sale built in a test database, mostly on each backend. prepare() writes one VAT sale
 * with three lines of different goods kinds, plus the firm's details and the tax settings.
 * addPacking() adds packing-list rows through the sp_jualpackinglist procedure. Each test then
 * either reads single columns of the row set through columnOf(), or paginates the whole report
 * through texts() and looks for expected strings among everything printed. rendersByName pins the
 * clock and clears it again before it ends.
 */
#include "core/clock.h"
#include "database/procedures.h"
#include "reports/engine/paginator.h"
#include "reports/engine/registry.h"
#include "reports/layouts/layouts.h"
#include "reports/layouts/packinglist.h"
#include "reports/layouts/salesdocuments.h"
#include "reports/layouts/taxinvoice.h"
#include "numberlocale.h"
#include "salerows.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QTest>

#include <stdexcept>

using namespace stok;
using namespace stok::reports;
using stok::test::TestDatabase;

namespace {

// The sale number every test uses; addPacking files its rows under it too, so the packing list
// finds them through the sale.
const QString kSale = QStringLiteral("0000007/03/RQ/2007");

// Parses a decimal literal written with a point into Fixed4; callers pass only literal digits such
// as "2.5" or "125000.5".
Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

// A VAT sale with one line of each trade kind, a base item whose code is also
// a finished good's, the firm's details and the tax invoice settings.
void prepare(Database &db)
{
    test::addSaleGoods(db);
    // A base item with the same code as the finished good J1 used on the sale's first line; the
    // tax invoice test expects "Lampu Jadi" for J1, so the lookup must go by the line's kind and
    // not by code alone.
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                           "values ('J1', 'Kabel Bukan Lampu', 'PCS', 1)"));
    test::addSale(db, kSale, QDate(2007, 3, 15));
    // Header amounts are stored directly and printed as stored; the tax invoice test expects the
    // front and back parts of the tax number together with noppn as 010.000-07.00000012.
    db.exec(QStringLiteral("update dbJual set PPN='+', DISC=10, BRUTTO=16500, DPP=15000, "
                           "PPnRp=1500, noppn=12, nourutpajakdepan='010.000-07.', "
                           "nourutpajakbelakang='00000000' where NOBUKTI=:0"),
            {kSale});
    // Stored in order 1 to 3, but the tax invoice test reads them back as B1, J1, R1, so its row 1
    // is this J1 line.
    test::addSaleLine(db, kSale, 1, QStringLiteral("J1"), QStringLiteral("Barang Jadi"), "5", "1",
                      "2000");
    test::addSaleLine(db, kSale, 2, QStringLiteral("R1"), QStringLiteral("Barang Rakit"), "2", "1",
                      "1500");
    test::addSaleLine(db, kSale, 3, QStringLiteral("B1"), QStringLiteral("Barang Dasar"), "10", "1",
                      "250");
    // The firm as the packing list and the delivery note print it, e.g. koneksi4 appears as "Telp.
    // 024-3551200".
    db.exec(QStringLiteral("update dbkoneksi set koneksi1='CV Terang Jaya', "
                           "koneksi2='Jl. Gajah Mada 7', koneksi3='Semarang', "
                           "koneksi4='024-3551200', koneksi5='Budi Santoso'"));
    // The tax invoice's own firm settings; namaprsh is stored as "Cv Terang Jaya", so the expected
    // "CV TERANG JAYA" proves the form capitalises it.
    db.exec(QStringLiteral("update dbparameterPPN set namaprsh='Cv Terang Jaya', "
                           "alamat='Jl. Gajah Mada 7, Semarang', npwp='01.234.567.8-901.000', "
                           "namapenandatangan='Budi Santoso', kotapenandatangan='Semarang'"));
}

// Adds one packing row, with TOTAL as QNT times ISI: "2","12" gives 24 and "3","10" gives 30,
// whose sum 54 the packing list test expects under the rows. Price is always zero.
void addPacking(Database &db, const char *item, const char *kind, const char *qnt, const char *isi)
{
    ProcedureArgs a(u"sp_jualpackinglist");
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"NOBUKTI", kSale)
        .set(u"URUT", 0)
        .set(u"KODEBRGJADI", QString::fromLatin1(item))
        .set(u"PACK", QStringLiteral("Dus"))
        .set(u"QNT", QVariant::fromValue(amount(qnt)))
        .set(u"ISI", QVariant::fromValue(amount(isi)))
        .set(u"TOTAL", QVariant::fromValue(amount(qnt) * amount(isi)))
        .set(u"Harga", QVariant::fromValue(Fixed4()))
        .set(u"JenisBrg", QString::fromLatin1(kind));
    db.call(a);
}

// Paginates the report and gathers the texts of all pages in order; counts taken over this list
// include every page.
QStringList texts(const Report &report)
{
    QStringList out;
    for (const Page &p : paginate(report.layout, report.rows).pages)
        out += p.texts();
    return out;
}

// Reads one column as text for each row in row order, so a comparison also checks the order of the
// rows.
QStringList columnOf(const RowSet &rows, const char *column)
{
    QStringList out;
    for (qsizetype i = 0; i < rows.size(); ++i)
        out.append(rows.text(i, QString::fromLatin1(column)));
    return out;
}

} // namespace

// Slots with a _data partner run once per data row; the backend rows supply a "backend" column
// that each slot fetches.
class TestSalePrints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every line of the tax invoice is named by its own goods kind, as the
    // sales invoice names it, not from the finished goods alone.
    void taxInvoiceNamesEveryLineByItsKind_data() { test::addBackendRows(); }
    void taxInvoiceNamesEveryLineByItsKind()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        prepare(t.db());
        // Takes the row set directly, without paginating, so its columns can be checked one by
        // one.
        const RowSet rows = taxInvoiceRows(t.db(), kSale);
        QCOMPARE(columnOf(rows, "kodebrg"),
                 (QStringList{QStringLiteral("B1"), QStringLiteral("J1"), QStringLiteral("R1")}));
        QCOMPARE(columnOf(rows, "namabrg"),
                 (QStringList{QStringLiteral("Kabel Dasar"), QStringLiteral("Lampu Jadi"),
                              QStringLiteral("Lampu Rakitan")}));
        QCOMPARE(columnOf(rows, "baris"),
                 (QStringList{QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}));
        // Quantity, unit, name and price in one text, the price with a thousands separator and two
        // decimals under the default number format.
        QCOMPARE(rows.text(1, u"uraian"), QStringLiteral("5 PCS Lampu Jadi @ Rp. 2,000.00"));
        // 10 % off the document: 5 x 2,000 less 1,000.
        QCOMPARE(rows.fixed(1, u"Total"), amount("9000"));
        QCOMPARE(rows.text(0, u"nomorppn"), QStringLiteral("010.000-07.00000012"));
        // The buyer prints in capitals here, while the packing list test expects "Toko Sinar".
        QCOMPARE(rows.text(0, u"pembeli"), QStringLiteral("TOKO SINAR"));
        QCOMPARE(rows.text(0, u"alamatpembeli"), QStringLiteral("JL. MANGGA 12, JAKARTA"));
    }

    // The form gets the settings in capitals, the chosen date and the stored amounts.
    void taxInvoicePrintsSettingsDateAndAmounts_data() { test::addBackendRows(); }
    void taxInvoicePrintsSettingsDateAndAmounts()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        prepare(t.db());
        // The sale is dated 15 March but the form gets 31 March; the expected ", 31/03/2007" shows
        // the chosen date is printed.
        const QStringList printed = texts(taxInvoiceReport(t.db(), kSale, QDate(2007, 3, 31)));
        for (const char *expected :
             {"010.000-07.00000012", "CV TERANG JAYA", "JL. GAJAH MADA 7, SEMARANG",
              "01.234.567.8-901.000", "TOKO SINAR", "1.", "10 PCS Kabel Dasar @ Rp. 250.00",
              "2 PCS Lampu Rakitan @ Rp. 1,500.00", "No. Invoice : ", "0000007/03/RQ/2007",
              "xxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "15,000.00", "1,500.00", "Semarang", ", 31/03/2007",
              "Budi Santoso"})
            QVERIFY2(printed.contains(QString::fromUtf8(expected)), expected);
        // The stored DPP of 15000 must appear exactly twice on the form.
        QCOMPARE(printed.count(QStringLiteral("15,000.00")), 2);
        // A bare "0" must be printed exactly twice.
        QCOMPARE(printed.count(QStringLiteral("0")), 2);
    }

    // The packing list names its items by kind and takes the firm from dbkoneksi.
    void packingListPrintsFirmAndRows_data() { test::addBackendRows(); }
    void packingListPrintsFirmAndRows()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        prepare(t.db());
        // Two packing rows: 2 x 12 = 24 of J1 and 3 x 10 = 30 of B1; "5" and "54" are their
        // quantity and total sums.
        addPacking(t.db(), "J1", "Barang Jadi", "2", "12");
        addPacking(t.db(), "B1", "Barang Dasar", "3", "10");
        const Report report = packingListReport(t.db(), kSale, QDate(2007, 3, 16));
        // Each row is named by its kind: J1 as the finished good, B1 as the base item.
        QCOMPARE(columnOf(report.rows, "namabrgjadi"),
                 (QStringList{QStringLiteral("Lampu Jadi"), QStringLiteral("Kabel Dasar")}));
        const QStringList printed = texts(report);
        for (const char *expected :
             {"CV Terang Jaya", "Telp. 024-3551200", "PACKING LIST", "Semarang, 16-03-2007",
              "Toko Sinar", "Jl. Mangga 12", "Jakarta", "021-555", "Lampu Jadi", "Kabel Dasar",
              "24", "30", "5", "54", "Budi Santoso", "Disetujui,", "Diterima,",
              "NB : Claim barang dapat dilayani max 1 bulan dari tanggal pengiriman"})
            QVERIFY2(printed.contains(QString::fromUtf8(expected)), expected);
        // The packing list prints no print-date label.
        QVERIFY(!printed.contains(QStringLiteral("Tanggal Cetak :")));
    }

    // Where the firm's city stands before a date, a firm without a city
    // prints the date alone: no document opens its date with a comma.
    void cityBeforeTheDate_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QStringList>("shown");
        // Names the row after the document and the city, or "no city" when the city is empty.
        const auto row = [](const char *document, const char *city, QStringList shown) {
            QTest::addRow("%s, %s", document, *city ? city : "no city")
                << QString::fromLatin1(document) << QString::fromLatin1(city) << shown;
        };
        // Delivery note and packing list print city and date as one text; the invoice prints
        // "Semarang," and a dd-MMM-yyyy date apart; the tax invoice puts the comma in front of the
        // date.
        row("delivery note", "Semarang", {"Semarang, 08-03-2007"});
        row("delivery note", "", {"08-03-2007"});
        row("invoice", "Semarang", {"Semarang,", "15-Mar-2007"});
        row("invoice", "", {"15-Mar-2007"});
        row("packing list", "Semarang", {"Semarang, 08-03-2007"});
        row("packing list", "", {"08-03-2007"});
        row("tax invoice", "Semarang", {"Semarang", ", 08/03/2007"});
        row("tax invoice", "", {"08/03/2007"});
    }
    void cityBeforeTheDate()
    {
        QFETCH(QString, document);
        QFETCH(QString, city);
        QFETCH(QStringList, shown);
        // SQLite only: the check concerns the layout, not the backend.
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Firm);
        prepare(t.db());
        // Gives the packing list a row to print.
        addPacking(t.db(), "J1", "Barang Jadi", "2", "12");
        // The city is cleared in both tables, because the packing list takes the firm from
        // dbkoneksi and the tax invoice from dbparameterPPN.
        t->exec(QStringLiteral("update dbkoneksi set koneksi3=:0"), {city});
        t->exec(QStringLiteral("update dbparameterPPN set kotapenandatangan=:0"), {city});
        const QDate date(2007, 3, 8);
        Report report;
        if (document == u"delivery note")
            report = salesDocumentReport(SalesDocument::DeliveryNote, t.db(), kSale, {date, {}});
        else if (document == u"invoice")
            report = salesDocumentReport(SalesDocument::VatInvoice, t.db(), kSale, {date, {}});
        else if (document == u"packing list")
            report = packingListReport(t.db(), kSale, date);
        else
            report = taxInvoiceReport(t.db(), kSale, date);
        const QStringList printed = texts(report);
        for (const QString &text : shown)
            QVERIFY2(printed.contains(text), qPrintable(text));
        // With an empty city, no printed text may begin with a comma, even after leading spaces
        // are trimmed; with a city this loop checks nothing.
        for (const QString &text : printed) {
            if (city.isEmpty())
                QVERIFY2(!text.trimmed().startsWith(u','), qPrintable(text));
        }
    }

    // A fractional quantity prints as it is, beside the amount it makes:
    // 2.5 at 125,000.50 is 312,501.25; 1.5 boxes of 12 are 18, on the line and
    // in the sums under the packing list.
    void fractionalQuantitiesPrint_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("taxInvoice");
        QTest::addColumn<QStringList>("packingList");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Under id_ID the decimal comma and the thousands point swap places; 18 prints the
            // same in both locales.
            QTest::addRow("%s C", n)
                << b << "C" << QStringList{"2.5 PCS Lampu Jadi @ Rp. 125,000.50", "312,501.25"}
                << QStringList{"1.5", "18"};
            QTest::addRow("%s id_ID", n)
                << b << "id_ID" << QStringList{"2,5 PCS Lampu Jadi @ Rp. 125.000,50", "312.501,25"}
                << QStringList{"1,5", "18"};
        }
    }
    void fractionalQuantitiesPrint()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, locale);
        QFETCH(QStringList, taxInvoice);
        QFETCH(QStringList, packingList);
        // Held for the whole test, so both reports format their numbers under the row's locale.
        const test::NumberLocale numbers(locale);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        test::addSaleGoods(t.db());
        test::addSale(t.db(), kSale, QDate(2007, 3, 15));
        // No discount, so the line amount is exactly 2.5 x 125,000.50 = 312,501.25.
        t->exec(QStringLiteral("update dbJual set PPN='+', DISC=0 where NOBUKTI=:0"), {kSale});
        test::addSaleLine(t.db(), kSale, 1, QStringLiteral("J1"), QStringLiteral("Barang Jadi"),
                          "2.5", "1", "125000.5");
        // 1.5 boxes of 12 make a TOTAL of 18.
        addPacking(t.db(), "J1", "Barang Jadi", "1.5", "12");
        const QStringList invoice = texts(taxInvoiceReport(t.db(), kSale, QDate(2007, 3, 31)));
        for (const QString &expected : taxInvoice)
            QVERIFY2(invoice.contains(expected), qPrintable(expected));
        const QStringList packing = texts(packingListReport(t.db(), kSale, QDate(2007, 3, 16)));
        for (const QString &expected : packingList)
            QCOMPARE(packing.count(expected), 2); // the line and the sum under it
    }

    // stokctl renders both by name for a sale and a date.
    void rendersByName_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        for (const Backend b : TestDatabase::backends()) {
            // The tax invoice has one row per sale line (3); the packing list has one row per
            // packing row, and this test adds only one.
            QTest::addRow("%s tax invoice", TestDatabase::name(b)) << b << "faktur-pajak" << 3;
            QTest::addRow("%s packing list", TestDatabase::name(b)) << b << "packing-list" << 1;
        }
    }
    void rendersByName()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, name);
        QFETCH(int, rows);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        prepare(t.db());
        // An R1 packing row, so "Lampu Rakitan" is printed by both reports.
        addPacking(t.db(), "R1", "Barang Rakit", "1", "4");
        ReportRegistry registry;
        registerReports(registry);
        const ReportEntry *entry = registry.find(name);
        QVERIFY(entry);
        // Arguments are the sale number and an ISO date.
        const Report r = entry->make(t.db(), {kSale, QStringLiteral("2007-03-31")});
        QCOMPARE(r.rows.size(), rows);
        QVERIFY(texts(r).join(u'\n').contains(QStringLiteral("Lampu Rakitan")));
        // Without a date the report must still build; the clock is pinned first and cleared
        // afterwards so later tests see the default.
        Clock::set([] { return QDateTime(QDate(2007, 3, 20), QTime(9, 0)); });
        QCOMPARE(entry->make(t.db(), {kSale}).rows.size(), rows);
        Clock::set({});
        // No arguments, or a date not in ISO form, must throw invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, entry->make(t.db(), {}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 entry->make(t.db(), {kSale, QStringLiteral("31-03-2007")}));
    }
};

STOK_TEST_MAIN(TestSalePrints)
#include "tst_saleprints.moc"
