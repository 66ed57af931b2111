/*
 * Checks sp_parameterPPN on each backend: the tax invoice settings are one row that each save
 * replaces, and the running part of the series must be digits or empty. It also checks that two
 * connections saving at the same time still leave one row. settings() fixes every argument except
 * the firm name and the running part, which the tests vary, and stored() reads the whole table.
 */
#include "database/procedures.h"
#include "testdatabase.h"

#include <QTest>

#include <thread>

using namespace stok;
using stok::test::TestDatabase;

namespace {

ProcedureArgs settings(const QString &firm, const QString &runningPart)
{
    ProcedureArgs a(u"sp_parameterPPN");
    a.set(u"namaprsh", firm)
        .set(u"alamat", QStringLiteral("Jl. Gajah Mada 7"))
        .set(u"npwp", QStringLiteral("01.234.567.8-901.000"))
        .set(u"namapenandatangan", QStringLiteral("Budi"))
        .set(u"kotapenandatangan", QStringLiteral("Jakarta"))
        .set(u"nourutpajakdepan", QStringLiteral("010.000-07."))
        .set(u"nourutpajakbelakang", runningPart);
    return a;
}

RowSet stored(Database &db)
{
    return db.query(QStringLiteral("select * from dbparameterPPN"));
}

} // namespace

class TestTaxSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The settings are one row, replaced by each save; the running part of
    // the series takes digits only, and a refusal keeps the old row.
    void storesOneRow_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QString>("runningPart");
        QTest::addColumn<bool>("accepted");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s replaces", n) << b << false << "00000123" << true;
            QTest::addRow("%s makes the row", n) << b << true << "00000123" << true;
            QTest::addRow("%s empty running part", n) << b << false << "" << true;
            QTest::addRow("%s letter", n) << b << false << "0000012A" << false;
            QTest::addRow("%s dot", n) << b << false << "123.4" << false;
            QTest::addRow("%s space", n) << b << false << "12 34" << false;
        }
    }
    void storesOneRow()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, emptyTable);
        QFETCH(QString, runningPart);
        QFETCH(bool, accepted);
        // Content::Firm seeds a settings row, and emptyTable deletes it so that the save has to
        // create the row.
        TestDatabase t(backend, TestDatabase::Content::Firm);
        if (emptyTable)
            t->exec(QStringLiteral("delete from dbparameterPPN"));
        // The table is read before the call so that a refused save can be compared column by
        // column.
        const RowSet before = stored(t.db());
        if (accepted) {
            t->call(settings(QStringLiteral("PT Terang"), runningPart));
            const RowSet rs = stored(t.db());
            QCOMPARE(rs.size(), 1);
            QCOMPARE(rs.text(0, u"namaprsh"), QStringLiteral("PT Terang"));
            QCOMPARE(rs.text(0, u"kotapenandatangan"), QStringLiteral("Jakarta"));
            QCOMPARE(rs.text(0, u"nourutpajakbelakang"), runningPart);
        } else {
            QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                     t->call(settings(QStringLiteral("PT Terang"), runningPart)));
            QCOMPARE(stored(t.db()).rows(), before.rows());
        }
    }

    // Two workstations saving at once leave one row, not two.
    void concurrentSavesLeaveOneRow_data() { test::addBackendRows(); }
    void concurrentSavesLeaveOneRow()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        // The table is emptied so that both threads try to create the row, the case where two rows
        // could appear.
        t->exec(QStringLiteral("delete from dbparameterPPN"));
        const ConnectionUrl url = t.url();
        // Each thread opens its own Database from the url, so the saves run on separate
        // connections. Errors are kept as text because an exception left uncaught in a std::thread
        // would end the process.
        auto worker = [url](const char *firm, QString *error) {
            try {
                Database db(url);
                // Each thread saves ten times, with running parts 0 to 9.
                for (int i = 0; i < 10; ++i)
                    db.call(settings(QString::fromLatin1(firm), QString::number(i)));
            } catch (const DatabaseError &e) {
                *error = e.message();
            }
        };
        QString errorA, errorB;
        std::thread a(worker, "PT A", &errorA);
        std::thread b(worker, "PT B", &errorB);
        a.join();
        b.join();
        QCOMPARE(errorA, QString());
        QCOMPARE(errorB, QString());
        // Neither thread may fail, and the table must end with a single row.
        QCOMPARE(stored(t.db()).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTaxSettings)
#include "tst_taxsettings.moc"
