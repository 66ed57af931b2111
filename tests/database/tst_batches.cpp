/*
 * Checks the batch writing paths of the database layer on each test backend: inserts through a
 * BatchWriter, updates keyed by the row keys a StreamCursor read, and whole-table rewrites fed by
 * a RewriteRows source, each with or without a BatchPipeline. Goods rows are first inserted by
 * insertGoods. rowKeys then reads their keys and places back in code order, and the new values are
 * written against those keys. Each test reads the table again to see that exactly the intended
 * rows changed. When a row was removed or moved after its key was read, it checks instead that the
 * write fails as Moved and the transaction leaves the table as it was.
 */
#include "database/batchwriter.h"
#include "database/database.h"
#include "database/streamcursor.h"
#include "testdatabase.h"

#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// Goods masters as the tests write them: code, average, the date and
// period it was set.
const BatchColumns kGoods{{QStringLiteral("KODEBRG"), BatchType::Text},
                          {QStringLiteral("HRGAVG"), BatchType::Decimal},
                          {QStringLiteral("TGLAVG"), BatchType::DateTime},
                          {QStringLiteral("BULANAVG"), BatchType::Integer}};
// The columns an update or rewrite writes. NewAverages::value numbers them in this order (0, 1,
// then anything else), and the updates path passes values after the row key in this order.
const BatchColumns kAverage{{QStringLiteral("HRGAVG"), BatchType::Decimal},
                            {QStringLiteral("BULANAVG"), BatchType::Integer},
                            {QStringLiteral("NAMABRG"), BatchType::Text}};

// Zero-padded to five digits, e.g. code(42) is "B00042". Ordering by KODEBRG therefore gives the
// same order as i for every i below 100000, which is how rowKeys and the final checks line each
// row up with its index.
QString code(int i)
{
    return QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'));
}

Fixed4 amount(const char *text)
{
    // Dereferences the parse result unchecked, so it is only for literals known to parse.
    return *Fixed4::parse(QString::fromLatin1(text));
}

QVariant money(Fixed4 v)
{
    return QVariant::fromValue(v);
}

// Where each goods master is stored, by code order.
struct Stored
{
    // The key exactly as the stream gave it, handed back unchanged to updates and rewrites.
    QVariant rowKey;
    // The storage position rowKeyPlace derives from the key; rewrites are fed rows sorted by it.
    qint64 place = 0;
};

// Keys come out in KODEBRG order, so keys[i] belongs to the row written as code(i). rowKeySql is
// given the alias b so the key is selected under the name rowkey.
std::vector<Stored> rowKeys(Database &db)
{
    std::vector<Stored> keys;
    StreamCursor rows =
        db.stream(QStringLiteral("select %1 as rowkey from dbBarang b order by b.KODEBRG")
                      .arg(db.rowKeySql(QStringLiteral("b"))),
                  {}, StreamRows::Many);
    const int c = rows.column("rowkey");
    while (rows.next())
        keys.push_back({rows.rowKey(c), rowKeyPlace(rows.rowKey(c))});
    return keys;
}

// The new values of some goods, asked for as they are written.
class NewAverages final : public RewriteRows
{
public:
    struct Row
    {
        Stored at;
        Fixed4 average;
        int month = 0;
        QString name;
    };
    // Takes the rows by value and keeps them for the lifetime of the source, because value hands
    // out a pointer to a stored name.
    explicit NewAverages(std::vector<Row> rows)
        : m_rows(std::move(rows))
    {}
    qsizetype size() const override { return qsizetype(m_rows.size()); }
    const QVariant &rowKey(qsizetype row) const override { return m_rows[size_t(row)].at.rowKey; }
    qint64 place(qsizetype row) const override { return m_rows[size_t(row)].at.place; }
    // Column numbers follow kAverage: 0 is the average and 1 the month. Every other number yields
    // the name, passed as a pointer into m_rows rather than a copy, so the source must outlive the
    // rewrite that reads it.
    Value value(qsizetype row, int column) const override
    {
        const Row &r = m_rows[size_t(row)];
        switch (column) {
        case 0:
            return r.average;
        case 1:
            return r.month;
        default:
            return &r.name;
        }
    }

private:
    std::vector<Row> m_rows;
};

// Writes count goods rows. Row i gets code(i), an average of i/100 (B00007 gets 0.07), a date in
// 2007 at month 1+i%12 and day 1+i%28 (i=13 gives 2 February), and period i%12. flush sends the
// last partial batch before finish completes the pipeline; without a pipeline only flush is
// called.
void insertGoods(Database &db, int count, BatchPipeline *pipeline)
{
    BatchWriter goods = db.inserts(QStringLiteral("dbBarang"), kGoods, pipeline);
    for (int i = 0; i < count; ++i)
        goods.add({code(i), money(Fixed4(i) / Fixed4(100)),
                   QDateTime(QDate(2007, 1 + i % 12, 1 + i % 28), QTime(0, 0)), i % 12});
    goods.flush();
    if (pipeline)
        pipeline->finish();
}

} // namespace

class TestBatches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An amount written by a batch comes back exactly, read by a stream of
    // many rows or of few, as the same amount bound as a statement's value:
    // SQLite keeps it as a double the batch makes without text.
    void amountsComeBackExact_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("amount");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            for (const char *a :
                 {"70368744177663.99", "-70368744177663.99", "1234567890123.45", "99999999999.99",
                  "100000000000.01", "-0.01", "0.29", "1000000000000.05", "-12.5"})
                QTest::addRow("%s %s", n, a) << b << QString::fromLatin1(a);
        }
    }
    void amountsComeBackExact()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        // Dereferenced unchecked: every row of the data table is a valid amount.
        const Fixed4 value = *Fixed4::parse(amount);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        Database::Transaction tx(db);
        {
            BatchPipeline pipeline(db);
            BatchWriter goods = db.inserts(QStringLiteral("dbBarang"), kGoods, &pipeline);
            // TGLAVG is left null here and in the bound insert below, so both rows must read back
            // a stamp of 0.
            goods.add({QStringLiteral("BATCH"), money(value), QVariant(), 1});
            goods.flush();
            pipeline.finish();
        }
        // The same amount through an ordinary bound statement, to compare with the batch's
        // encoding.
        db.exec(QStringLiteral("insert into dbBarang(KODEBRG, HRGAVG) values ('BOUND', :0)"),
                {money(value)});
        for (const StreamRows many : {StreamRows::Many, StreamRows::Few}) {
            StreamCursor rows = db.stream(
                QStringLiteral("select KODEBRG, HRGAVG, TGLAVG from dbBarang order by KODEBRG"), {},
                many);
            // hrgavg is asked for in lower case while the select names HRGAVG, so the lookup must
            // match the name regardless of case.
            const int c = rows.column("hrgavg"), k = rows.column("KODEBRG");
            int read = 0;
            while (rows.next()) {
                QCOMPARE(rows.amount(c).toString(2), value.toString(2));
                QCOMPARE(rows.stamp(rows.column("TGLAVG")), qint64(0));
                QVERIFY(!rows.text(k).isEmpty());
                ++read;
            }
            // Exactly two rows in each stream mode: the batch one and the bound one.
            QCOMPARE(read, 2);
        }
        // Both stored the same: equal in the database's own eyes.
        QCOMPARE(db.query(QStringLiteral("select count(distinct HRGAVG) as n from dbBarang"))
                     .integer(0, u"n"),
                 qint64(1));
    }

    // Rows updated by the keys a stream read get exactly their own values,
    // and none other changes: by a writer of batches or by a rewrite (on
    // SQLite one pass over the table where the rows lie close together, a
    // statement a row where they do not), with a pipeline or without, for
    // no row, a few, and more than one batch holds.
    void rowKeysFindTheRowsRead_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("rewrite");
        QTest::addColumn<bool>("pipelined");
        QTest::addColumn<int>("every"); // every n-th row is written; 0: none
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            for (const bool rewrite : {false, true}) {
                for (const bool pipelined : {false, true}) {
                    const char *way = rewrite ? "rewrite" : "updates";
                    const char *pipe = pipelined ? "pipelined" : "one by one";
                    QTest::addRow("%s %s %s all", n, way, pipe) << b << rewrite << pipelined << 1;
                    QTest::addRow("%s %s %s every 20th", n, way, pipe)
                        << b << rewrite << pipelined << 20;
                    QTest::addRow("%s %s %s none", n, way, pipe) << b << rewrite << pipelined << 0;
                }
            }
        }
    }
    void rowKeysFindTheRowsRead()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, rewrite);
        QFETCH(bool, pipelined);
        QFETCH(int, every);
        constexpr int kRows = 2500;
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // Empties the table first so it holds exactly the kRows goods inserted below.
        db.exec(QStringLiteral("delete from dbBarang"));
        {
            Database::Transaction tx(db);
            BatchPipeline pipeline(db);
            // The insert commits in its own transaction, so the keys below are read from committed
            // rows.
            insertGoods(db, kRows, pipelined ? &pipeline : nullptr);
            tx.commit();
        }
        {
            Database::Transaction tx(db);
            const std::vector<Stored> keys = rowKeys(db);
            QCOMPARE(int(keys.size()), kRows);
            std::vector<NewAverages::Row> changed;
            // With every=20, rows 0, 20, ..., 2480 change (125 rows); every=0 skips the loop and
            // the write gets no rows. Row i gets average i+0.07, month 100+i and a name holding a
            // quote and a backslash. Row 20, for example, gets 20.07, 120 and N"20\.
            for (int i = 0; every > 0 && i < kRows; i += every)
                changed.push_back({keys[size_t(i)], Fixed4(i) + amount("0.07"), 100 + i,
                                   QStringLiteral("N\"%1\\").arg(i)});
            // The rewrite is handed its rows in ascending place, the order they lie in storage.
            std::sort(changed.begin(), changed.end(),
                      [](const auto &x, const auto &y) { return x.at.place < y.at.place; });
            // The pipeline lives in an optional so one code path serves both cases; batches is
            // null when the rows go one by one.
            std::optional<BatchPipeline> pipeline;
            if (pipelined)
                pipeline.emplace(db);
            BatchPipeline *const batches = pipeline ? &*pipeline : nullptr;
            if (rewrite) {
                db.rewrite(QStringLiteral("dbBarang"), kAverage, NewAverages(changed), batches);
            } else {
                // Each added row starts with the row key, followed by the values for kAverage in
                // order.
                BatchWriter w = db.updates(QStringLiteral("dbBarang"), kAverage, batches);
                for (const auto &r : changed)
                    w.add({r.at.rowKey, money(r.average), r.month, r.name});
                w.flush();
            }
            if (pipeline)
                pipeline->finish();
            tx.commit();
        }
        const RowSet rows = db.query(QStringLiteral(
            "select KODEBRG, HRGAVG, BULANAVG, NAMABRG, TGLAVG from dbBarang order by KODEBRG"));
        QCOMPARE(int(rows.size()), kRows);
        for (int i = 0; i < kRows; ++i) {
            // Checks every row, not just the written ones. Unwritten rows keep their insertGoods
            // values, with the average rounded to two places: row 7 still reads 0.07, month 7 and
            // no name. TGLAVG is not in kAverage and must be unchanged everywhere.
            const bool written = every > 0 && i % every == 0;
            QCOMPARE(rows.text(i, u"KODEBRG"), code(i));
            QCOMPARE(rows.fixed(i, u"HRGAVG"),
                     written ? Fixed4(i) + amount("0.07") : (Fixed4(i) / Fixed4(100)).rounded(2));
            QCOMPARE(int(rows.integer(i, u"BULANAVG")), written ? 100 + i : i % 12);
            QCOMPARE(rows.text(i, u"NAMABRG"),
                     written ? QStringLiteral("N\"%1\\").arg(i) : QString());
            QCOMPARE(rows.date(i, u"TGLAVG"), QDate(2007, 1 + i % 12, 1 + i % 28));
        }
    }

    // A row no longer where it was read (gone, or on PostgreSQL updated
    // into a new place) is not written: the write fails as Moved, and the
    // caller's transaction changes nothing.
    void rowMovedMeanwhileIsRefused_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("rewrite");
        QTest::addColumn<bool>("pipelined");
        QTest::addColumn<bool>("deleted");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            for (const bool rewrite : {false, true}) {
                for (const bool pipelined : {false, true}) {
                    const char *way = rewrite ? "rewrite" : "updates";
                    const char *pipe = pipelined ? "pipelined" : "one by one";
                    QTest::addRow("%s %s %s deleted", n, way, pipe)
                        << b << rewrite << pipelined << true;
                    if (b == Backend::PostgreSQL)
                        QTest::addRow("%s %s %s updated", n, way, pipe)
                            << b << rewrite << pipelined << false;
                }
            }
        }
    }
    void rowMovedMeanwhileIsRefused()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, rewrite);
        QFETCH(bool, pipelined);
        QFETCH(bool, deleted);
        constexpr int kRows = 40;
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.exec(QStringLiteral("delete from dbBarang"));
        // Inserted outside any transaction and without a pipeline.
        insertGoods(db, kRows, nullptr);
        std::optional<DatabaseError> failure;
        try {
            Database::Transaction tx(db);
            const std::vector<Stored> keys = rowKeys(db);
            // Removes or updates row B00020 (kRows/2) after its key was read, inside the same
            // transaction that then writes.
            db.exec(deleted ? QStringLiteral("delete from dbBarang where KODEBRG=:0")
                            : QStringLiteral("update dbBarang set QNTMIN=1 where KODEBRG=:0"),
                    {code(kRows / 2)});
            // Every row is written, including the one touched above, each with 7, 7 and "seven".
            std::vector<NewAverages::Row> all;
            for (int i = 0; i < kRows; ++i)
                all.push_back({keys[size_t(i)], Fixed4(7), 7, QStringLiteral("seven")});
            std::optional<BatchPipeline> pipeline;
            if (pipelined)
                pipeline.emplace(db);
            BatchPipeline *const batches = pipeline ? &*pipeline : nullptr;
            if (rewrite) {
                db.rewrite(QStringLiteral("dbBarang"), kAverage, NewAverages(all), batches);
            } else {
                BatchWriter w = db.updates(QStringLiteral("dbBarang"), kAverage, batches);
                for (const auto &r : all)
                    w.add({r.at.rowKey, money(r.average), r.month, r.name});
                w.flush();
            }
            if (pipeline)
                pipeline->finish();
            tx.commit();
        } catch (const DatabaseError &e) {
            failure = e;
        }
        // The write must have thrown; failure holds the copy taken in the catch.
        QVERIFY(failure);
        QCOMPARE(int(failure->kind()), int(DatabaseError::Kind::Moved));
        // No row got the new average and the count is still kRows. So the deletion made earlier in
        // the same transaction was undone along with the batch when the transaction ended without
        // commit.
        QCOMPARE(db.query(QStringLiteral("select count(*) as n from dbBarang where HRGAVG=7"))
                     .integer(0, u"n"),
                 qint64(0));
        QCOMPARE(db.query(QStringLiteral("select count(*) as n from dbBarang")).integer(0, u"n"),
                 qint64(kRows));
    }
};

QTEST_GUILESS_MAIN(TestBatches)
#include "tst_batches.moc"
