/*
 * Checks data::findCode against the demo database on each backend. A customer code is found from
 * table and column names written in another case and comes back as stored, with its name. An
 * unknown warehouse code gives an empty result. Names outside the pairs findCode accepts throw
 * DatabaseError, and the goods table still answers afterwards.
 */
#include "data/lookupdata.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

class TestLookupData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A code is found whatever the case of the table and column names, and
    // comes back as stored, with its name.
    void findsTheStoredCode_data() { test::addBackendRows(); }
    void findsTheStoredCode()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        const auto found = data::findCode(t.db(), QStringLiteral("dbCustomer"),
                                          QStringLiteral("kodecust"), QStringLiteral("C0002"));
        QVERIFY(found);
        QCOMPARE(found->code, QStringLiteral("C0002"));
        QCOMPARE(found->name, QStringLiteral("CV Cahaya Abadi"));
        // An unknown code yields an empty result, not an exception.
        QVERIFY(!data::findCode(t.db(), QStringLiteral("dbGudang"), QStringLiteral("KodeGdg"),
                                QStringLiteral("ZZZ")));
    }

    // Names outside the program's own pairs never reach the statement.
    void refusesOtherNames_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // The rows cover a real table with a column it does not accept, a table name carrying
            // a second statement, and a real table's non-code column.
            QTest::addRow("%s users", n) << b << "dbFlPass"
                                         << "UserID";
            QTest::addRow("%s injected table", n) << b << "dbBarang; drop table dbBarang; --"
                                                  << "KODEBRG";
            QTest::addRow("%s not a code column", n) << b << "dbBarang"
                                                     << "NAMABRG";
        }
    }
    void refusesOtherNames()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 data::findCode(t.db(), table, column, QStringLiteral("SA")));
        // The goods table still returns a row, so the injected drop never ran.
        QVERIFY(!t->query(QStringLiteral("select 1 from dbBarang limit 1")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLookupData)
#include "tst_lookupdata.moc"
