#include "cli/taxinvoicecommand.h"
#include "stokctlrun.h"
#include "taxsales.h"
#include "testdatabase.h"
#include "xmllint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

struct Run
{
    int code = 0;
    QString out;
    QString err;
};

Run run(Database &db, const QStringList &args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = cli::runTaxInvoiceCommand(db, args, out, err);
    out.flush();
    err.flush();
    return r;
}

QString number(int n)
{
    return QStringLiteral("%1/03/RQ/2007").arg(n, 7, 10, QLatin1Char('0'));
}

void sales(Database &db)
{
    const std::vector<test::TaxSaleLine> one{{"KBL-0101", "Barang Dasar", "2", "4375"}};
    test::postTaxSale(db, number(1), QDate(2007, 3, 5), QStringLiteral("C0001"),
                      QStringLiteral("+"), "0", one);
    test::postTaxSale(db, number(2), QDate(2007, 3, 9), QStringLiteral("C0006"),
                      QStringLiteral("+"), "0", one);
    test::postTaxSale(db, number(3), QDate(2007, 3, 31), QStringLiteral("C0003"),
                      QStringLiteral("I"), "0", one);
    db.exec(QStringLiteral("update dbCustomer set JENISID='', NOID='' where KodeCust='C0006'"));
}

} // namespace

class TestTaxInvoiceCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The days' tax invoices, as the window writes them; a sale left out is
    // named with its reason and the exit code says so.
    void writesTheDays_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("code");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s month", n)
                << b << "2007-03-31" << QStringList{number(1), number(3)} << 1;
            QTest::addRow("%s first week", n) << b << "2007-03-07" << QStringList{number(1)} << 0;
        }
    }
    void writesTheDays()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, to);
        QFETCH(QStringList, written);
        QFETCH(int, code);
        TestDatabase t(backend);
        sales(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("maret.xml"));
        const Run r = run(t.db(), {QStringLiteral("--from"), QStringLiteral("2007-03-01"),
                                   QStringLiteral("--to"), to, QStringLiteral("--xml"), file});
        QCOMPARE(r.code, code);
        QCOMPARE(r.out,
                 QStringLiteral("wrote %1 tax invoices to %2\n").arg(written.size()).arg(file));
        QCOMPARE(r.err, code == 0 ? QString()
                                  : QStringLiteral("left out ") + number(2) +
                                        QStringLiteral(": Identitas pajak customer C0006 belum "
                                                       "diisi\n"));
        QCOMPARE(test::readTaxFile(file).sales(), written);
        const test::Validation v = test::validateTaxInvoices(file);
        QVERIFY2(v.valid, qPrintable(v.output));
    }

    void refusesArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("no file") << QStringList{"--from", "2007-03-01", "--to", "2007-03-31"}
                                 << "error: tax-invoices needs --xml FILE\n";
        QTest::newRow("month without day")
            << QStringList{"--from", "2007-03", "--to", "2007-03-31", "--xml", "f.xml"}
            << "error: tax-invoices needs --from YYYY-MM-DD, not \"2007-03\"\n";
        QTest::newRow("no such day")
            << QStringList{"--from", "2007-02-30", "--to", "2007-03-31", "--xml", "f.xml"}
            << "error: tax-invoices needs --from YYYY-MM-DD, not \"2007-02-30\"\n";
        QTest::newRow("backwards")
            << QStringList{"--from", "2007-03-31", "--to", "2007-03-01", "--xml", "f.xml"}
            << "error: --to 2007-03-01 is before --from 2007-03-31\n";
        QTest::newRow("more") << QStringList{"--from", "2007-03-01", "--to", "2007-03-31",
                                             "--xml",  "f.xml",      "extra"}
                              << "error: unexpected arguments: extra\n";
    }
    void refusesArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        TestDatabase t(Backend::SQLite);
        QTemporaryDir dir;
        const QStringList all =
            QStringList{QStringLiteral("--database"), QStringLiteral("sqlite:") + t.url().path,
                        QStringLiteral("tax-invoices")} +
            args;
        QDir::setCurrent(dir.path());
        const test::StokctlResult r = test::runStokctl(all);
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err, error);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("f.xml"))));
    }

    // The command is stokctl's, named in its usage.
    void runsFromStokctl()
    {
        TestDatabase t(Backend::SQLite);
        sales(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("maret.xml"));
        const test::StokctlResult r = test::runStokctl(
            {QStringLiteral("--database"), QStringLiteral("sqlite:") + t.url().path,
             QStringLiteral("tax-invoices"), QStringLiteral("--from"), QStringLiteral("2007-03-01"),
             QStringLiteral("--to"), QStringLiteral("2007-03-07"), QStringLiteral("--xml"), file});
        QCOMPARE(r.code, 0);
        QCOMPARE(test::readTaxFile(file).sales(), QStringList{number(1)});
        QVERIFY(test::runStokctl({QStringLiteral("--help")}).out.contains(u"tax-invoices --from"));
    }
};

QTEST_GUILESS_MAIN(TestTaxInvoiceCommand)
#include "tst_taxinvoicecommand.moc"
