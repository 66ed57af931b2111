/*
 * Tests the stock posting calls of stok::server. addMovement adds a quantity and a value to one
 * movement's columns in the month row of an item and warehouse; ensureYearRow and lockGoods are
 * tested alongside it. Each test opens a fresh TestDatabase per backend, posts through these
 * calls, and reads the stock table back through stockRows to compare fixed-point columns. The last
 * two tests open further connections. They check that a posting's transaction blocks other writers
 * and that concurrent postings to one row are all summed.
 */
#include "server/stock.h"
#include "testdatabase.h"

#include <QTest>

#include <mutex>
#include <thread>

using namespace stok;
using namespace stok::server;
using stok::test::TestDatabase;

namespace {

constexpr GoodsKind kBase = GoodsKind::Dasar;
constexpr GoodsKind kJadi = GoodsKind::Jadi;

Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

// The item's rows after the month-1 rows the demo firm starts with.
RowSet stockRows(Database &db, GoodsKind kind, const QString &item, int fromMonth = 1)
{
    // The table and item-code column come from the goods kind, so one helper serves both kinds.
    // With fromMonth 2, the 2007 month-1 rows drop out while rows of any other year stay.
    const GoodsKindInfo &k = goodsKind(kind);
    return db.query(QStringLiteral("select * from %1 where %2=:0 and (BULAN>=:1 or TAHUN<>2007) "
                                   "order by TAHUN, BULAN, KODEGDG")
                        .arg(QLatin1String(k.stock), QLatin1String(k.stockCode)),
                    {item, fromMonth});
}

// The sum of every quantity and value column but the two named.
Fixed4 othersTotal(const RowSet &rs, qsizetype row, Movement except)
{
    // Each other movement contributes its quantity plus its value; a zero total means addMovement
    // touched no columns but its own.
    Fixed4 total;
    for (const MovementColumns &c : movements()) {
        if (c.movement == except)
            continue;
        total += rs.fixed(row, QString::fromLatin1(c.quantity)) +
                 rs.fixed(row, QString::fromLatin1(c.value));
    }
    return total;
}

} // namespace

class TestStock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per backend and movement kind, named after the movement's quantity column.
    void upsertAddsToItsMovement_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("movement");
        for (const Backend b : TestDatabase::backends()) {
            for (const MovementColumns &c : movements())
                QTest::addRow("%s %s", TestDatabase::name(b), c.quantity) << b << int(c.movement);
        }
    }
    void upsertAddsToItsMovement()
    {
        QFETCH(Backend, backend);
        QFETCH(int, movement);
        TestDatabase t(backend);
        Database &db = t.db();
        const Movement m = Movement(movement);
        const StockKey key{kJadi, QStringLiteral("BJ-PKT-03"), QStringLiteral("G02"), 4, 2007};
        {
            Database::Transaction tx(db);
            // Two postings in one transaction must fold into one row: 2.5 + 1.25 = 3.75 and
            // 1000.25 + 500.5 = 1500.75.
            addMovement(db, key, m, amount("2.5"), amount("1000.25"));
            addMovement(db, key, m, amount("1.25"), amount("500.5"));
            tx.commit();
        }
        const RowSet rs = stockRows(db, kJadi, key.item);
        QCOMPARE(rs.size(), 1);
        const MovementColumns &c = movementColumns(m);
        QCOMPARE(rs.fixed(0, QString::fromLatin1(c.quantity)), amount("3.75"));
        QCOMPARE(rs.fixed(0, QString::fromLatin1(c.value)), amount("1500.75"));
        QVERIFY(othersTotal(rs, 0, m).isZero());
        QCOMPARE(rs.text(0, u"KODEGDG"), QStringLiteral("G02"));
        QCOMPARE(rs.integer(0, u"BULAN"), 4);
        QCOMPARE(rs.integer(0, u"TAHUN"), 2007);
    }

    // Two movements of one row each keep their own columns; another month or
    // warehouse is another row; the key ignores the case of the codes.
    void movementsShareTheirRow_data() { test::addBackendRows(); }
    void movementsShareTheirRow()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString item = QStringLiteral("KBL-0101");
        addMovement(db, {kBase, item, QStringLiteral("G01"), 3, 2007}, Movement::Purchase,
                    amount("10"), amount("35000"));
        // Lower-case item and warehouse codes still land on the G01 month-3 row, which is why only
        // three rows come back.
        addMovement(db, {kBase, item.toLower(), QStringLiteral("g01"), 3, 2007}, Movement::Sale,
                    amount("4"), amount("14000"));
        addMovement(db, {kBase, item, QStringLiteral("G01"), 4, 2007}, Movement::Sale, amount("1"),
                    amount("3500"));
        addMovement(db, {kBase, item, QStringLiteral("G02"), 3, 2007}, Movement::Purchase,
                    amount("2"), amount("7000"));
        // Rows come ordered by year, month and warehouse: G01 and G02 of month 3, then G01 of
        // month 4.
        const RowSet rs = stockRows(db, kBase, item, 2);
        QCOMPARE(rs.size(), 3);
        QCOMPARE(rs.text(0, u"KODEGDG"), QStringLiteral("G01"));
        QCOMPARE(rs.fixed(0, u"QNTPBL"), amount("10"));
        QCOMPARE(rs.fixed(0, u"HRGPBL"), amount("35000"));
        QCOMPARE(rs.fixed(0, u"QNTPNJ"), amount("4"));
        QCOMPARE(rs.fixed(0, u"HRGPNJ"), amount("14000"));
        QCOMPARE(rs.text(1, u"KODEGDG"), QStringLiteral("G02"));
        QCOMPARE(rs.fixed(1, u"QNTPBL"), amount("2"));
        QCOMPARE(rs.integer(2, u"BULAN"), 4);
        QCOMPARE(rs.fixed(2, u"QNTPNJ"), amount("1"));
        // The month-4 row carries only its sale; month 3's purchase is not carried into it.
        QVERIFY(rs.fixed(2, u"QNTPBL").isZero());
    }

    void warehouseOfAPosting_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("used"); // empty: refused
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s empty", n) << b << QString() << QStringLiteral("G01");
            QTest::addRow("%s blank", n) << b << QStringLiteral("  ") << QStringLiteral("G01");
            QTest::addRow("%s named", n) << b << QStringLiteral("G02") << QStringLiteral("G02");
            QTest::addRow("%s unknown", n) << b << QStringLiteral("XXX") << QString();
        }
    }
    void warehouseOfAPosting()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, given);
        QFETCH(QString, used);
        TestDatabase t(backend);
        Database &db = t.db();
        // Not the first row inserted: the first by code.
        db.exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values ('G00', 'Baru')"));
        // Removing G00 again leaves G01 as the lowest code, so the empty and blank cases must
        // resolve to it.
        db.exec(QStringLiteral("delete from dbGudang where KodeGdg='G00'"));
        // G03 is now the newest row; picking the last insert would wrongly give G03 for the empty
        // and blank cases.
        db.exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values ('G03', 'Akhir')"));
        const StockKey key{kJadi, QStringLiteral("BJ-PKT-03"), given, 3, 2007};
        // An unknown warehouse must throw DatabaseError and leave no stock row behind.
        if (used.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(
                DatabaseError, addMovement(db, key, Movement::Purchase, amount("1"), amount("1")));
            QVERIFY(stockRows(db, kJadi, key.item).isEmpty());
            return;
        }
        addMovement(db, key, Movement::Purchase, amount("1"), amount("1"));
        const RowSet rs = stockRows(db, kJadi, key.item);
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.text(0, u"KODEGDG"), used);
    }

    void yearRowIsMadeOnce_data() { test::addBackendRows(); }
    void yearRowIsMadeOnce()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString item = QStringLiteral("BJ-PKT-03");
        // The first call creates the 2008 row at month 1, which the opening posting then fills.
        ensureYearRow(db, kJadi, item, QString(), 2008);
        addMovement(db, {kJadi, item, QString(), 1, 2008}, Movement::Opening, amount("5"),
                    amount("50"));
        // A second call for the same year, this time naming G01, must neither add a row nor reset
        // the opening amounts already posted.
        ensureYearRow(db, kJadi, item, QStringLiteral("G01"), 2008);
        const RowSet rs = stockRows(db, kJadi, item);
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.integer(0, u"BULAN"), 1);
        QCOMPARE(rs.integer(0, u"TAHUN"), 2008);
        QCOMPARE(rs.fixed(0, u"QNTAWL"), amount("5")); // kept
        QCOMPARE(rs.fixed(0, u"HRGAWL"), amount("50"));
    }

    // While one posting holds the goods, another workstation cannot write it.
    void postingHoldsTheGoods_data() { test::addBackendRows(); }
    void postingHoldsTheGoods()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        // A second connection with a short busy timeout, so a blocked write fails quickly instead
        // of waiting.
        const auto other = t.connectAgain();
        other->setBusyTimeout(100);
        Database::Transaction tx(db);
        // lockGoods reports true for an existing item and false for an unknown code.
        QVERIFY(lockGoods(db, kBase, QStringLiteral("KBL-0101")));
        QVERIFY(!lockGoods(db, kBase, QStringLiteral("TIDAK-ADA")));
        // On PostgreSQL, nowait makes a held row fail at once. The other backends are probed with
        // an update that changes nothing but still needs the write lock.
        const QString write =
            backend == Backend::PostgreSQL
                ? QStringLiteral("select KODEBRG from dbBarang where KODEBRG=:0 for update nowait")
                : QStringLiteral("update dbBarang set NAMABRG=NAMABRG where KODEBRG=:0");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, other->query(write, {QStringLiteral("KBL-0101")}));
        tx.commit();
        // After the commit the lock is released, so the same write must now succeed.
        other->query(write, {QStringLiteral("KBL-0101")});
    }

    // Two workstations posting the same row at once: every addition lands.
    void concurrentPostingsAllLand_data() { test::addBackendRows(); }
    void concurrentPostingsAllLand()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        // Each thread opens its own Database from this URL rather than sharing the test's
        // connection.
        const ConnectionUrl url = t.url();
        constexpr int perWorker = 40;
        QStringList failures;
        std::mutex failuresLock;
        // Errors are collected rather than checked inside the threads, keeping QTest checks on the
        // test thread; the mutex guards the shared list.
        const auto worker = [&] {
            try {
                Database db(url);
                for (int i = 0; i < perWorker; ++i) {
                    // A transaction per posting lets the two workers interleave, so creating the
                    // row and adding to it race each other.
                    Database::Transaction tx(db);
                    addMovement(db, {kBase, QStringLiteral("KBL-0101"), QString(), 5, 2007},
                                Movement::Purchase, amount("1.5"), amount("10.25"));
                    tx.commit();
                }
            } catch (const DatabaseError &e) {
                const std::lock_guard lock(failuresLock);
                failures.append(e.message());
            }
        };
        std::thread a(worker);
        std::thread b(worker);
        a.join();
        b.join();
        // A lost update or a duplicate row would show below: 80 postings give 80 × 1.5 = 120 and
        // 80 × 10.25 = 820.
        QCOMPARE(failures, QStringList());
        const RowSet rs = t->query(QStringLiteral("select QNTPBL, HRGPBL from dbStock where "
                                                  "KODEBRG='KBL-0101' and BULAN=5 and TAHUN=2007"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.fixed(0, u"QNTPBL"), Fixed4(2 * perWorker) * amount("1.5"));
        QCOMPARE(rs.fixed(0, u"HRGPBL"), Fixed4(2 * perWorker) * amount("10.25"));
    }
};

QTEST_GUILESS_MAIN(TestStock)
#include "tst_stock.moc"
