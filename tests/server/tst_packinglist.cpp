/*
 * Exercises the sp_jualpackinglist procedure on each backend that TestDatabase offers. It covers
 * how inserted rows are numbered, inserts made at the same time, updates and deletes by key, and
 * refused inserts. Every test builds a fresh firm database and seeds goods and the kSale sale
 * through prepare(). It then sends calls built by row() and reads dbjualpackinglist back through
 * packingRows(). Refused calls are expected to throw DatabaseError and to leave the table as it
 * was.
 */
#include "database/procedures.h"
#include "salerows.h"
#include "testdatabase.h"

#include <QTest>

#include <thread>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// The sale every row names and prepare() creates; insertRefusals overrides NOBUKTI with a number
// that prepare() never adds, to check that an unknown sale is refused.
const QString kSale = QStringLiteral("0000001/03/RQ/2007");

// The parse result is dereferenced without a check, so callers pass only well-formed decimal
// literals such as "1500".
Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

// One sp_jualpackinglist call as the packing list dialog sends it.
ProcedureArgs row(const char *choice, int urut, const char *item, const char *kind,
                  const char *qnt = "2", const char *isi = "12")
{
    // TOTAL is sent already multiplied, so the defaults give 2 × 12 = 24 and a change with "5" and
    // "6" gives 30; the procedure stores what is sent.
    ProcedureArgs a(u"sp_jualpackinglist");
    a.set(u"Choice", QString::fromLatin1(choice))
        .set(u"NOBUKTI", kSale)
        .set(u"URUT", urut)
        .set(u"KODEBRGJADI", QString::fromLatin1(item))
        .set(u"PACK", QStringLiteral("Dus"))
        .set(u"QNT", QVariant::fromValue(amount(qnt)))
        .set(u"ISI", QVariant::fromValue(amount(isi)))
        .set(u"TOTAL", QVariant::fromValue(amount(qnt) * amount(isi)))
        .set(u"TGLINPUT", QDateTime(QDate(2007, 3, 15), QTime(9, 0)))
        .set(u"PEMAKAI", QStringLiteral("SA"))
        .set(u"Harga", QVariant::fromValue(amount("1500")))
        .set(u"JenisBrg", QString::fromLatin1(kind));
    return a;
}

// Ordering by URUT makes row indexes follow the numbers the server gave, which every assertion
// below relies on.
RowSet packingRows(Database &db)
{
    return db.query(QStringLiteral("select * from dbjualpackinglist order by URUT"));
}

// Goods and the sale must exist before any call, because inserts naming an unknown sale or item
// are refused.
void prepare(TestDatabase &t)
{
    test::addSaleGoods(t.db());
    test::addSale(t.db(), kSale, QDate(2007, 3, 15));
}

} // namespace

class TestPackingList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The server numbers new rows after the sale's highest, whatever the
    // dialog sends, and keeps the goods kind each row names.
    void insertNumbersRows_data() { test::addBackendRows(); }
    void insertNumbersRows()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        prepare(t);
        // Trace: J1 gets 1 and B1 gets 2; R1 is sent 7 but gets 3; deleting 2 leaves 1 and 3; the
        // last J1 gets 4, not the freed 2, because numbering follows the highest number left.
        t->call(row("I", 0, "J1", "Barang Jadi"));
        t->call(row("I", 0, "B1", "Barang Dasar", "3", "10"));
        t->call(row("I", 7, "R1", "Barang Rakit"));
        t->call(row("D", 2, "B1", ""));
        t->call(row("I", 0, "J1", "Barang Jadi"));
        const RowSet rs = packingRows(t.db());
        QCOMPARE(rs.size(), 3);
        QCOMPARE(rs.integer(0, u"URUT"), 1);
        QCOMPARE(rs.integer(1, u"URUT"), 3);
        QCOMPARE(rs.text(1, u"KODEBRGJADI"), QStringLiteral("R1"));
        QCOMPARE(rs.text(1, u"JENISBRG"), QStringLiteral("Barang Rakit"));
        QCOMPARE(rs.integer(2, u"URUT"), 4);
        // Row 0 is the first J1, sent with the default quantity 2 and content 12.
        QCOMPARE(rs.fixed(0, u"TOTAL"), amount("24"));
        QCOMPARE(rs.fixed(0, u"HARGA"), amount("1500"));
        QCOMPARE(rs.text(0, u"PEMAKAI"), QStringLiteral("SA"));
    }

    // Two workstations adding rows to one sale at once: every row is kept,
    // each with its own number; none is overwritten.
    void concurrentInsertsGetDistinctNumbers_data() { test::addBackendRows(); }
    void concurrentInsertsGetDistinctNumbers()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        prepare(t);
        constexpr int kRows = 12;
        const ConnectionUrl url = t.url();
        // Each thread opens its own Database from the URL. Errors are stored in a string rather
        // than thrown, because an exception leaving a std::thread function ends the process.
        auto worker = [url](const char *item, const char *kind, QString *error) {
            try {
                Database db(url);
                for (int i = 0; i < kRows; ++i)
                    db.call(row("I", 0, item, kind));
            } catch (const DatabaseError &e) {
                *error = e.message();
            }
        };
        QString errorA, errorB;
        std::thread a(worker, "J1", "Barang Jadi", &errorA);
        std::thread b(worker, "B1", "Barang Dasar", &errorB);
        a.join();
        b.join();
        // An empty message means neither worker hit a DatabaseError on any of its 12 calls.
        QCOMPARE(errorA, QString());
        QCOMPARE(errorB, QString());
        const RowSet rs = packingRows(t.db());
        QCOMPARE(rs.size(), 2 * kRows);
        int jadi = 0;
        for (qsizetype i = 0; i < rs.size(); ++i) {
            // Numbers must run 1 to 24 with no gap or repeat, so no two inserts read the same
            // highest number.
            QCOMPARE(rs.integer(i, u"URUT"), i + 1);
            jadi += rs.text(i, u"KODEBRGJADI") == u"J1";
        }
        QCOMPARE(jadi, kRows);
    }

    // A correction or deletion names the row by sale, number and item; a
    // row that is not there is refused and nothing changes.
    void updateAndDeleteByKey_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("urut");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("accepted");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s update", n) << b << "U" << 2 << "B1" << true;
            QTest::addRow("%s delete", n) << b << "D" << 2 << "B1" << true;
            QTest::addRow("%s update other item", n) << b << "U" << 2 << "J1" << false;
            QTest::addRow("%s delete missing number", n) << b << "D" << 9 << "B1" << false;
        }
    }
    void updateAndDeleteByKey()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, choice);
        QFETCH(int, urut);
        QFETCH(QString, item);
        QFETCH(bool, accepted);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        prepare(t);
        t->call(row("I", 0, "J1", "Barang Jadi"));
        t->call(row("I", 0, "B1", "Barang Dasar"));
        // Sends an empty kind and quantity 5 × 6 = 30, so the checks below show which stored
        // values an accepted update replaces and which it keeps.
        ProcedureArgs change =
            row(choice.toLatin1().constData(), urut, item.toLatin1().constData(), "", "5", "6");
        bool refused = false;
        try {
            t->call(change);
        } catch (const DatabaseError &) {
            refused = true;
        }
        QCOMPARE(refused, !accepted);
        const RowSet rs = packingRows(t.db());
        if (!accepted) {
            QCOMPARE(rs.size(), 2);
            // Row 1 is B1, which still holds its inserted quantity 2 when the change is refused.
            QCOMPARE(rs.fixed(1, u"QNT"), amount("2"));
        } else if (choice == u"D") {
            QCOMPARE(rs.size(), 1);
            QCOMPARE(rs.text(0, u"KODEBRGJADI"), QStringLiteral("J1"));
        } else {
            QCOMPARE(rs.size(), 2);
            QCOMPARE(rs.fixed(1, u"QNT"), amount("5"));
            QCOMPARE(rs.fixed(1, u"TOTAL"), amount("30"));
            // The kind was sent empty, yet the stored kind stays, so an update does not overwrite
            // JENISBRG.
            QCOMPARE(rs.text(1, u"JENISBRG"), QStringLiteral("Barang Dasar"));
        }
    }

    // A new row must name a sale and an item of the kind it gives.
    void insertRefusals_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("kind");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s no such sale", n) << b << "0000009/03/RQ/2007"
                                                << "J1"
                                                << "Barang Jadi";
            QTest::addRow("%s item of another kind", n) << b << kSale << "B1"
                                                        << "Barang Jadi";
            QTest::addRow("%s unknown kind", n) << b << kSale << "J1"
                                                << "Barang Lain";
            QTest::addRow("%s empty item", n) << b << kSale << ""
                                              << "Barang Jadi";
        }
    }
    void insertRefusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, sale);
        QFETCH(QString, item);
        QFETCH(QString, kind);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        prepare(t);
        // Starts from a valid insert and swaps in one bad field per data row, so each refusal has
        // a single cause.
        ProcedureArgs a = row("I", 0, "J1", "Barang Jadi");
        a.set(u"NOBUKTI", sale).set(u"KODEBRGJADI", item).set(u"JenisBrg", kind);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->call(a));
        // No partial row may be left by a refused insert.
        QCOMPARE(packingRows(t.db()).size(), 0);
    }
};

// Generates a main() that runs TestPackingList without a GUI application object.
QTEST_GUILESS_MAIN(TestPackingList)
#include "tst_packinglist.moc"
