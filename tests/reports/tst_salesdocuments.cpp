/*
 * Checks the printed sales documents built from one sale and one order: the invoice in both of its
 * VAT modes, the delivery note, the order form, and the same reports reached by name through the
 * registry. Each test fills a fresh database per backend with the firm's details, a customer, an
 * item and a controller. It then posts lines through the same stored procedures the windows use.
 * Reports are laid out with paginate and flattened to the text of every page, so each check is a
 * plain string lookup. initTestCase must run first, because it points the user settings at a
 * temporary directory and stores the bank line the invoices print.
 */
#include "database/procedures.h"
#include "reports/engine/paginator.h"
#include "reports/layouts/layouts.h"
#include "reports/layouts/salesdocuments.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using namespace stok::reports;
using stok::test::TestDatabase;

namespace {

const QString kSale = QStringLiteral("0000001/03/RQ/2007");
const QString kOrder = QStringLiteral("0000001/03/SO/2007");
const QString kBank = QStringLiteral("Bank Contoh, No. Rek. 123-456");

// Wraps a decimal literal as a Fixed4 inside a QVariant for procedure arguments; the parse result
// is dereferenced unchecked, so only text that parses as a number may be passed.
QVariant money(const char *text)
{
    return QVariant::fromValue(*Fixed4::parse(QString::fromLatin1(text)));
}

// A firm with its details, a customer, an item and a controller.
void addFirm(Database &db)
{
    // Sets the firm's name, street, city, phone and signer kept in dbkoneksi; the invoice test
    // looks for each of them in the print, the city as "Jakarta," ahead of the date.
    db.exec(QStringLiteral("update dbkoneksi set koneksi1='PT Contoh', koneksi2='Jl. Contoh 1', "
                           "koneksi3='Jakarta', koneksi4='021-555', koneksi5='Hendra'"));
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                           "values ('B1', 'Baut', 'PCS', 1)"));
    db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Kota, Telpon) "
                           "values ('C01', 'Toko Maju', 'Bandung', '022-777')"));
    db.exec(QStringLiteral("insert into dbController(KodeController, NamaController) "
                           "values ('K1', 'Budi')"));
}

// Lines of 4 and 6 pieces at 100,000, with the VAT mode, the header
// discount and the delivery note number on the header.
void addSale(Database &db, const QString &ppn, const char *disc)
{
    for (int urut = 1; urut <= 2; ++urut) {
        ProcedureArgs a(u"sp_Jlr");
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", kSale)
            .set(u"Urut", urut)
            .set(u"KodeBrgJadi", QStringLiteral("B1"))
            .set(u"Qnt", urut == 1 ? money("4") : money("6"))
            .set(u"Satuan", QStringLiteral("PCS"))
            .set(u"Nosat", 1)
            .set(u"Harga", money("100000"))
            .set(u"Tanggal", QDateTime(QDate(2007, 3, 15), QTime(0, 0)))
            .set(u"kodeCust", QStringLiteral("C01"))
            .set(u"ppn", ppn)
            .set(u"disc", money(disc))
            .set(u"NOsjln", QStringLiteral("000103-07"))
            .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
        db.call(a);
    }
}

// Paginates the report's rows with its own layout and gathers every page's texts in page order;
// the tests only ask whether a text appears, not where it appears.
QStringList texts(const Report &report)
{
    QStringList out;
    for (const Page &page : paginate(report.layout, report.rows).pages)
        out += page.texts();
    return out;
}

} // namespace

class TestSalesDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The bank line comes from the settings file; keep the user's own out of it.
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // QSettings in UserScope finds its directory through XDG_CONFIG_HOME on Unix-like systems,
        // so setting it before building the QSettings sends the ini file into the temporary
        // directory.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("stok"),
                           QStringLiteral("stok"));
        settings.setValue(bankAccountSettingKey(), kBank);
        settings.sync();
        // Fails at once if the settings file landed outside the temporary directory, rather than
        // leaving the bank line in the user's own configuration.
        QVERIFY(settings.fileName().startsWith(m_config.path()));
    }

    // The invoice follows the stored VAT mode; both state the grand total in
    // words under it, and carry the firm's lines and the bank account.
    void invoices_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("ppn");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<int>("document");
        QTest::addColumn<QStringList>("shown");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // VAT mode "+" with no discount: the expected 110,000 is 11% of the 1,000,000
            // subtotal, and 1,110,000 is their sum, which is also spelled out in words.
            QTest::addRow("%s vat added", n)
                << b << "+"
                << "0" << int(SalesDocument::VatInvoice)
                << QStringList{"1,000,000.00", "110,000.00", "1,110,000.00",
                               "# Satu Juta Seratus Sepuluh Ribu Rupiah #"};
            // Empty VAT mode with disc "10": the expected figures match 10% off each line, taking
            // 400,000 to 360,000 and 600,000 to 540,000, for a total of 900,000 with no VAT line.
            QTest::addRow("%s no vat, discount", n)
                << b << ""
                << "10" << int(SalesDocument::Invoice)
                << QStringList{"360,000.00", "540,000.00", "900,000.00",
                               "# Sembilan Ratus Ribu Rupiah #"};
        }
    }
    void invoices()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, ppn);
        QFETCH(QString, disc);
        QFETCH(int, document);
        QFETCH(QStringList, shown);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        addSale(t.db(), ppn, disc.toLatin1().constData());
        // invoiceOf picks the document from the VAT mode stored with the sale, so "+" must give
        // VatInvoice and an empty mode must give Invoice.
        QCOMPARE(int(invoiceOf(t.db(), kSale)), document);
        // The last argument pairs a date with a remark; invoices leave the date empty and print
        // the remark as the due-date line "JATUH TEMPO : 30 hari".
        const QStringList printed = texts(salesDocumentReport(
            SalesDocument(document), t.db(), kSale, {QDate(), QStringLiteral("30 hari")}));
        for (const QString &text : shown)
            QVERIFY2(printed.contains(text), qPrintable(text));
        for (const char *text :
             {"PT Contoh", "Jl. Contoh 1", "Telp. : 021-555", "Jakarta,", "Hendra", "Toko Maju",
              "022-777", "000103-07", "JATUH TEMPO : 30 hari", "Pembayaran di alamatkan"})
            QVERIFY2(printed.contains(QString::fromLatin1(text)), text);
        QVERIFY(printed.contains(kBank));
    }

    // The delivery note carries the chosen date and no prices.
    void deliveryNote_data() { test::addBackendRows(); }
    void deliveryNote()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        addSale(t.db(), QStringLiteral("+"), "0");
        // Here the date is set and the remark is empty; the date prints after the city, day first,
        // as "Jakarta, 08-03-2007".
        const QStringList printed = texts(salesDocumentReport(
            SalesDocument::DeliveryNote, t.db(), kSale, {QDate(2007, 3, 8), QString()}));
        for (const char *text :
             {"SURAT JALAN", "000103-07", "Jakarta, 08-03-2007", "Baut", "6.00", "Hendra"})
            QVERIFY2(printed.contains(QString::fromLatin1(text)), text);
        // Both lines cost 100,000 a piece, so that formatted price must be absent from a document
        // that carries no prices.
        QVERIFY(!printed.contains(QStringLiteral("100,000.00")));
    }

    // The order form prints values only, with the controller at the foot.
    void orderForm_data() { test::addBackendRows(); }
    void orderForm()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        ProcedureArgs a(u"sp_SO");
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", kOrder)
            .set(u"Urut", 1)
            .set(u"KodeBrgJadi", QStringLiteral("B1"))
            .set(u"Qnt", money("12"))
            .set(u"Nosat", 1)
            .set(u"Tanggal", QDateTime(QDate(2007, 3, 5), QTime(0, 0)))
            .set(u"kodeCust", QStringLiteral("C01"))
            .set(u"KodeController", QStringLiteral("K1"))
            .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
        // Unlike the sale lines, this order line gives no price and no unit name; the expected
        // print holds only the date, codes, names, quantity and the controller.
        t->call(a);
        const Report report = salesOrderReport(t.db(), kOrder);
        // The order form has page margins of its own; pinning them here makes any layout change
        // visible.
        QCOMPARE(report.layout.page.margins, QMarginsF(0, 0, 96, 67));
        // Compares the whole text list in order, so an extra or a missing text fails, not just an
        // absent one.
        QCOMPARE(texts(report), (QStringList{"05 Mar 2007", "C01", kOrder, "Kode", "Deskripsi",
                                             "Qnt.", "B1", "Baut", "12", "Budi"}));
    }

    // By name, as stokctl renders them: the document number first, then the
    // delivery date or the due-date remark; the invoice by the stored VAT mode.
    void renderedByName_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("title"); // empty: refused
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // No order is posted in this test, so asking for kOrder must be refused.
            QTest::addRow("%s unknown order", n) << b << "sales-order" << QStringList{kOrder} << "";
            QTest::addRow("%s delivery note", n)
                << b << "sales-delivery-note" << QStringList{kSale, "2007-03-08"} << "Surat Jalan";
            QTest::addRow("%s vat invoice", n)
                << b << "sales-invoice" << QStringList{kSale, "30 hari"} << "Nota PPn";
            QTest::addRow("%s no number", n) << b << "sales-invoice" << QStringList() << "";
            // The date argument must be ISO, as in 2007-03-08; the day/month/year form is refused.
            QTest::addRow("%s bad date", n)
                << b << "sales-delivery-note" << QStringList{kSale, "8/3/2007"} << "";
            QTest::addRow("%s unknown sale", n)
                << b << "sales-invoice" << QStringList{"0000009/03/RQ/2007"} << "";
        }
    }
    void renderedByName()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, name);
        QFETCH(QStringList, args);
        QFETCH(QString, title);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        addSale(t.db(), QStringLiteral("+"), "0");
        ReportRegistry registry;
        registerReports(registry);
        const ReportEntry *entry = registry.find(name);
        QVERIFY(entry);
        if (title.isEmpty()) {
            // Each refusal surfaces as an exception from make, and the row ends here because there
            // is no report to inspect.
            QVERIFY_THROWS_EXCEPTION(std::exception, entry->make(t.db(), args));
            return;
        }
        const Report report = entry->make(t.db(), args);
        QCOMPARE(report.title, title);
        // The sale has two lines, so each document built from it by name carries two rows.
        QCOMPARE(report.rows.size(), 2);
    }

private:
    // Lives as long as the test object, so the redirected settings stay in place for every test
    // function and are removed along with the object.
    QTemporaryDir m_config;
};

STOK_TEST_MAIN(TestSalesDocuments)
#include "tst_salesdocuments.moc"
