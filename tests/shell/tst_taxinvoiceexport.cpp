#include "shell/coretaxexport.h"
#include "taxsales.h"
#include "testdatabase.h"
#include "xmllint.h"

#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

const QDate kFirst(2007, 3, 1);
const QDate kLast(2007, 3, 31);

QString number(int n)
{
    return QStringLiteral("%1/03/RQ/2007").arg(n, 7, 10, QLatin1Char('0'));
}

QStringList amounts(const QMap<QString, QString> &g)
{
    QStringList out;
    for (const char *tag :
         {"Price", "Qty", "TotalDiscount", "TaxBase", "OtherTaxBase", "VATRate", "VAT"})
        out.append(g.value(QString::fromLatin1(tag)));
    return out;
}

QStringList reasons(const TaxInvoiceExport &e)
{
    QStringList out;
    for (const RefusedSale &r : e.refused)
        out.append(r.sale + QStringLiteral(": ") + r.reason);
    return out;
}

// The demo firm with its NPWP and NITKU, and customers of its demo data.
struct Firm
{
    explicit Firm(Backend backend)
        : t(backend)
    {}

    TaxInvoiceExport exportMonth(const QStringList &only = {})
    {
        return exportTaxInvoices(t.db(), kFirst, kLast, only, file());
    }
    QString file() const { return dir.filePath(QStringLiteral("faktur.xml")); }

    TestDatabase t;
    QTemporaryDir dir;
};

} // namespace

class TestTaxInvoiceExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // VAT added and included, line and header discounts, several lines:
    // each line as the tax office wants it, and the file valid.
    void amountsOfTheLines_data() { test::addBackendRows(); }
    void amountsOfTheLines()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        Database &db = f.t.db();
        test::postTaxSale(db, number(1), QDate(2007, 3, 5), QStringLiteral("C0001"),
                          QStringLiteral("+"), "10",
                          {{"KBL-0101", "Barang Dasar", "3", "1000", "50"},
                           {"LMP-0101", "Barang Dasar", "1", "2500"},
                           {"BJ-PKT-01", "Barang Jadi", "2", "333.33"}});
        test::postTaxSale(db, number(2), QDate(2007, 3, 6), QStringLiteral("C0002"),
                          QStringLiteral("I"), "0",
                          {{"KBL-0201", "Barang Dasar", "1", "111000"},
                           {"R1-SKL-01", "Barang Rakit", "3", "1000"},
                           {"SKL-0101", "Barang Dasar", "1", "12345.67"}});
        const TaxInvoiceExport e = f.exportMonth();
        QCOMPARE(reasons(e), QStringList());
        QCOMPARE(e.written, (QStringList{number(1), number(2)}));
        const test::Validation v = test::validateTaxInvoices(f.file());
        QVERIFY2(v.valid, qPrintable(v.output));

        const test::TaxFile file = test::readTaxFile(f.file());
        QCOMPARE(file.tin, QStringLiteral("0013456789012000"));
        const test::FileInvoice *added = file.invoice(number(1));
        QVERIFY(added);
        QCOMPARE(added->goods.size(), size_t(3));
        QCOMPARE(amounts(added->goods[0]),
                 (QStringList{"1000.00", "3.00", "435.00", "2565.00", "2351.25", "12", "282.15"}));
        QCOMPARE(amounts(added->goods[1]),
                 (QStringList{"2500.00", "1.00", "250.00", "2250.00", "2062.50", "12", "247.50"}));
        QCOMPARE(amounts(added->goods[2]),
                 (QStringList{"333.33", "2.00", "66.67", "599.99", "549.99", "12", "66.00"}));
        QCOMPARE(added->goods[2].value(QStringLiteral("Name")),
                 QStringLiteral("Paket Instalasi Listrik"));
        QCOMPARE(added->goods[2].value(QStringLiteral("Unit")), QStringLiteral("UM.0021"));

        const test::FileInvoice *included = file.invoice(number(2));
        QVERIFY(included);
        QCOMPARE(amounts(included->goods[0]), (QStringList{"100000.00", "1.00", "0.00", "100000.00",
                                                           "91666.67", "12", "11000.00"}));
        QCOMPARE(amounts(included->goods[1]),
                 (QStringList{"900.91", "3.00", "0.03", "2702.70", "2477.48", "12", "297.30"}));
        QCOMPARE(amounts(included->goods[2]), (QStringList{"11122.23", "1.00", "0.01", "11122.22",
                                                           "10195.37", "12", "1223.45"}));
        QCOMPARE(included->goods[1].value(QStringLiteral("Name")),
                 QStringLiteral("Modul Saklar Lampu"));
        // What the buyer pays, VAT and tax base together, is the stored grand total.
        Fixed4 paid;
        for (const auto &g : included->goods)
            paid += *Fixed4::parse(g.value(QStringLiteral("TaxBase"))) +
                    *Fixed4::parse(g.value(QStringLiteral("VAT")));
        QCOMPARE(paid.toString(2),
                 db.query(QStringLiteral("select BRUTTO from dbJual where NOBUKTI=:0"), {number(2)})
                     .fixed(0, u"BRUTTO")
                     .toString(2));
    }

    // Customers of every identity kind and transaction code, each invoice
    // naming its buyer as its document asks.
    void buyersOfEveryKind_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nitku");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected"); // TrxCode, BuyerTin, BuyerDocument,
                                                   // BuyerCountry, BuyerDocumentNumber, BuyerIDTKU
        const QString zeros16(16, u'0');
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s npwp head office, 01", n)
                << b << "NPWP"
                << "01.234.567.8-901.000"
                << "0012345678901000000000"
                << "IDN"
                << "01" << QStringList{"01", "0012345678901000",      "TIN", "IDN",
                                       "",   "0012345678901000000000"};
            QTest::addRow("%s npwp branch, 02", n)
                << b << "NPWP"
                << "0098765432101000"
                << "0098765432101000000002"
                << "IDN"
                << "02" << QStringList{"02", "0098765432101000",      "TIN", "IDN",
                                       "",   "0098765432101000000002"};
            QTest::addRow("%s npwp, 03", n)
                << b << "NPWP"
                << "0098765432102000"
                << "0098765432102000000000"
                << "IDN"
                << "03" << QStringList{"03", "0098765432102000",      "TIN", "IDN",
                                       "",   "0098765432102000000000"};
            QTest::addRow("%s nik, 04", n) << b << "NIK"
                                           << "3273012503780004"
                                           << ""
                                           << "IDN"
                                           << "04" << QStringList{"04",
                                                                  zeros16,
                                                                  "National ID",
                                                                  "IDN",
                                                                  "3273012503780004",
                                                                  "3273012503780004000000"};
            QTest::addRow("%s nik with its place, 05", n)
                << b << "NIK"
                << "3471046708850002"
                << "3471046708850002000001"
                << "IDN"
                << "05" << QStringList{"05",
                                       zeros16,
                                       "National ID",
                                       "IDN",
                                       "3471046708850002",
                                       "3471046708850002000001"};
            QTest::addRow("%s passport, 06", n)
                << b << "PASPOR"
                << "A1234567"
                << ""
                << "SGP"
                << "06"
                << QStringList{"06", zeros16, "Passport", "SGP", "A1234567", QString(22, u'0')};
            QTest::addRow("%s other, 09", n)
                << b << "LAIN"
                << "KITAS-2231"
                << ""
                << "IDN"
                << "09"
                << QStringList{"09", zeros16, "Other", "IDN", "KITAS-2231", QString(22, u'0')};
            QTest::addRow("%s npwp, 10", n)
                << b << "NPWP"
                << "0098765432103000"
                << "0098765432103000000000"
                << "IDN"
                << "10" << QStringList{"10", "0098765432103000",      "TIN", "IDN",
                                       "",   "0098765432103000000000"};
        }
    }
    void buyersOfEveryKind()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, nitku);
        QFETCH(QString, country);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        Firm f(backend);
        Database &db = f.t.db();
        test::setIdentity(db, QStringLiteral("C0004"), kind, id, nitku, country, code);
        test::postTaxSale(db, number(1), QDate(2007, 3, 9), QStringLiteral("C0004"),
                          QStringLiteral("+"), "0", {{"KBL-0101", "Barang Dasar", "2", "4375"}});
        // A second buyer in the same file keeps its own identity.
        test::postTaxSale(db, number(2), QDate(2007, 3, 9), QStringLiteral("C0001"),
                          QStringLiteral("+"), "0", {{"KBL-0102", "Barang Dasar", "1", "4375"}});
        const TaxInvoiceExport e = f.exportMonth();
        QCOMPARE(reasons(e), QStringList());
        const test::Validation v = test::validateTaxInvoices(f.file());
        QVERIFY2(v.valid, qPrintable(v.output));
        const test::TaxFile file = test::readTaxFile(f.file());
        const test::FileInvoice *inv = file.invoice(number(1));
        QVERIFY(inv);
        QStringList got;
        for (const char *tag : {"TrxCode", "BuyerTin", "BuyerDocument", "BuyerCountry",
                                "BuyerDocumentNumber", "BuyerIDTKU"})
            got.append(inv->fields.value(QString::fromLatin1(tag)));
        QCOMPARE(got, expected);
        QCOMPARE(inv->fields.value(QStringLiteral("BuyerName")),
                 QStringLiteral("Toko Listrik Sentosa"));
        QCOMPARE(inv->fields.value(QStringLiteral("BuyerAdress")),
                 QStringLiteral("Jl. Gajah Mada 7, Semarang"));
        QCOMPARE(file.invoice(number(2))->fields.value(QStringLiteral("BuyerTin")),
                 QStringLiteral("0021436587091000"));
    }

    // A sale that fails its check is named with the reason and left out;
    // the others are written. Sales without VAT and of other months are no
    // tax invoices of the month.
    void refusedSalesAreNamedNotWritten_data() { test::addBackendRows(); }
    void refusedSalesAreNamedNotWritten()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        Database &db = f.t.db();
        const std::vector<test::TaxSaleLine> one{{"KBL-0101", "Barang Dasar", "1", "4375"}};
        test::postTaxSale(db, number(1), QDate(2007, 3, 2), QStringLiteral("C0001"),
                          QStringLiteral("+"), "0", one);
        test::setIdentity(
            db, QStringLiteral("C0004"), QStringLiteral("NPWP"), QStringLiteral("0854123697518000"),
            QStringLiteral("0854123697518000000000"), QStringLiteral("IDN"), QStringLiteral("07"));
        test::postTaxSale(db, number(2), QDate(2007, 3, 3), QStringLiteral("C0004"),
                          QStringLiteral("+"), "0", one);
        test::postTaxSale(db, number(3), QDate(2007, 3, 4), QStringLiteral("C0001"),
                          QStringLiteral("+"), "0",
                          {{"KBL-0101", "Barang Dasar", "1", "4375", "0", "ROLL"}});
        test::postTaxSale(db, number(4), QDate(2007, 3, 5), QStringLiteral("C0001"),
                          QStringLiteral("I"), "0", one);
        // The header's discount changed behind its lines' totals.
        db.exec(QStringLiteral("update dbJual set DISC=5 where NOBUKTI=:0"), {number(4)});
        test::postTaxSale(db, number(5), QDate(2007, 3, 6), QStringLiteral("C0001"), QString(), "0",
                          one);
        test::postTaxSale(db, QStringLiteral("0000001/04/RQ/2007"), QDate(2007, 4, 1),
                          QStringLiteral("C0001"), QStringLiteral("+"), "0", one);
        db.exec(QStringLiteral("update dbCustomer set JENISID='', NOID='', NITKU='' where "
                               "KodeCust='C0006'"));
        test::postTaxSale(db, number(6), QDate(2007, 3, 7), QStringLiteral("C0006"),
                          QStringLiteral("+"), "0", one);

        const TaxInvoiceExport e = f.exportMonth();
        QCOMPARE(e.written, QStringList{number(1)});
        QCOMPARE(reasons(e),
                 (QStringList{number(2) + QStringLiteral(": Kode transaksi 07 memerlukan cap "
                                                         "fasilitas: buat fakturnya langsung di "
                                                         "Coretax"),
                              number(3) + QStringLiteral(": Satuan ROLL belum punya kode satuan "
                                                         "pajak (Satuan Pajak)"),
                              number(4) + QStringLiteral(": DPP, PPN dan Grand Total di header "
                                                         "(3941.44, 433.56, 4375.00) tidak sesuai "
                                                         "dengan barisnya (3744.37, 411.88, "
                                                         "4156.25)"),
                              number(6) + QStringLiteral(": Identitas pajak customer C0006 belum "
                                                         "diisi")}));
        QCOMPARE(test::readTaxFile(f.file()).sales(), QStringList{number(1)});
        const test::Validation v = test::validateTaxInvoices(f.file());
        QVERIFY2(v.valid, qPrintable(v.output));

        // Only the marked ones: a refused one stays named.
        const TaxInvoiceExport marked = f.exportMonth({number(1), number(3)});
        QCOMPARE(marked.written, QStringList{number(1)});
        QCOMPARE(marked.refused.size(), size_t(1));
        QCOMPARE(marked.refused.front().sale, number(3));
    }

    // Without a sale that passes, no file is written and one there stays.
    void nothingToWriteLeavesTheFile_data() { test::addBackendRows(); }
    void nothingToWriteLeavesTheFile()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        Database &db = f.t.db();
        test::postTaxSale(db, number(1), QDate(2007, 3, 2), QStringLiteral("C0001"),
                          QStringLiteral("+"), "0", {{"KBL-0101", "Barang Dasar", "1", "4375"}});
        db.exec(QStringLiteral("update dbkoneksi set NITKU='', NPWP=''"));
        QFile old(f.file());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kemarin");
        old.close();
        const TaxInvoiceExport e = f.exportMonth();
        QVERIFY(e.written.isEmpty());
        QCOMPARE(reasons(e), QStringList{number(1) + QStringLiteral(": NPWP perusahaan belum diisi "
                                                                    "(Setup Perusahaan)")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("kemarin"));
    }
};

QTEST_GUILESS_MAIN(TestTaxInvoiceExport)
#include "tst_taxinvoiceexport.moc"
