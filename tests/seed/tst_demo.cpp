/*
 * Builds the demo firm with addDemoFirm and checks what it leaves behind. The stock check must
 * find no differences, and every registered period report, plus a set of receivable, price and
 * item reports, must return rows over the demo's months. Recalculating again must change no stock
 * row or average, and two firms made on the same day must match line for line. Reports are looked
 * up by name in the shared registry, which initTestCase fills before any test runs.
 */
#include "core/goodskinds.h"
#include "reports/engine/registry.h"
#include "reports/layouts/layouts.h"
#include "reports/layouts/periodreports.h"
#include "seed/seed.h"
#include "server/recalc.h"
#include "server/stockcheck.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// ISO dates such as 2026-08-14 are the form in which the reports take their date arguments.
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Every stock row and every master's average, as text, to compare a
// database before and after a recalculation.
QStringList stockState(Database &db)
{
    QStringList out;
    // For each goods kind, reads its stock table in a fixed order together with its masters'
    // average prices. It flattens every row to its values joined by spaces, so two snapshots are
    // equal only if every value and the row order match.
    for (const GoodsKindInfo &k : goodsKinds()) {
        const RowSet rows =
            db.query(QStringLiteral("select * from %1 order by %2, KODEGDG, TAHUN, BULAN")
                         .arg(QString::fromLatin1(k.stock), QString::fromLatin1(k.stockCode)));
        const RowSet masters =
            db.query(QStringLiteral("select %1, HRGAVG from %2 order by %1")
                         .arg(QString::fromLatin1(k.code), QString::fromLatin1(k.master)));
        for (const RowSet *rs : {&rows, &masters}) {
            for (qsizetype i = 0; i < rs->size(); ++i) {
                QStringList row;
                for (const QString &c : rs->columns())
                    row.append(rs->value(i, c).toString());
                out.append(row.join(u' '));
            }
        }
    }
    return out;
}

} // namespace

class TestDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fills the shared registry once, so that registry.find in the tests below can resolve every
    // report name.
    void initTestCase() { reports::registerReports(reports::ReportRegistry::instance()); }

    // The demo firm on a day in the middle of a year, and on one whose
    // history starts in the year before.
    void historyFillsEveryReport_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QDate>("today");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s august", n) << b << QDate(2026, 8, 14);
            QTest::addRow("%s february", n) << b << QDate(2026, 2, 10);
        }
    }
    void historyFillsEveryReport()
    {
        QFETCH(Backend, backend);
        QFETCH(QDate, today);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addDemoFirm(db, today);
        // Steps back kDemoHistoryMonths months from the first of today's month; from 10 February
        // this reaches into the year before, which is the case the second data row covers.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-kDemoHistoryMonths);

        // What `stokctl check` reports: nothing.
        const std::vector<server::StockDifference> differences = server::checkStock(db);
        // Prints each difference before the check fails, so a failure shows the item, warehouse,
        // month, year, column and both values.
        for (const server::StockDifference &d : differences)
            qWarning().noquote() << d.item << d.warehouse << d.month << d.year << d.column
                                 << d.stored.toString(2) << d.recomputed.toString(2);
        QVERIFY(differences.empty());

        // Every kind of every period report over the demo's months, orders in
        // every state.
        const reports::ReportRegistry &registry = reports::ReportRegistry::instance();
        std::vector<std::pair<QString, QStringList>> runs;
        for (const reports::PeriodReport &r : reports::periodReports()) {
            // Adds one run for each kind index of each period report, each run spanning the whole
            // history from first to today.
            for (size_t kind = 0; kind < r.kinds.size(); ++kind) {
                QStringList args{QStringLiteral("--from"), iso(first),
                                 QStringLiteral("--to"),   iso(today),
                                 QStringLiteral("--kind"), QString::number(kind)};
                if (r.family == reports::PeriodFamily::SalesOrder)
                    args << QStringLiteral("--status") << QStringLiteral("2");
                runs.emplace_back(r.name, args);
            }
        }
        // The receivables, the last prices and the item information.
        runs.emplace_back(QStringLiteral("jatuh-tempo"), QStringList{iso(today)});
        runs.emplace_back(QStringLiteral("saldo-piutang"), QStringList{iso(first), iso(today)});
        for (const char *finished : {"0", "1"})
            runs.emplace_back(QStringLiteral("harga-terakhir"),
                              QStringList{QLatin1String(finished), iso(first), iso(today)});
        // Base goods, level I and finished goods.
        for (const char *kind : {"1", "2", "4"})
            runs.emplace_back(QStringLiteral("informasi-barang"),
                              QStringList{QLatin1String(kind), QString::number(today.month()),
                                          QString::number(today.year())});
        // Guards against a short or empty list, which would let the loop below pass without
        // checking much.
        QVERIFY(runs.size() > 20);
        for (const auto &[name, args] : runs) {
            const reports::ReportEntry *entry = registry.find(name);
            QVERIFY2(entry, qPrintable(name));
            const reports::Report report = entry->make(db, args);
            // Every report must return at least one row; the failure message names the report and
            // its arguments.
            QVERIFY2(report.rows.size() > 0, qPrintable(name + u' ' + args.join(u' ')));
        }
    }

    // The demo ends with a recalculation: recalculating every item again
    // changes no stock row and no average.
    void historyIsRecalculated_data() { test::addBackendRows(); }
    void historyIsRecalculated()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        const QDate today(2026, 5, 20);
        addDemoFirm(db, today);
        const QStringList before = stockState(db);
        // Recalculates every month from February 2026 up to May 2026, today's month, over all
        // items; the demo's closing recalculation should already have left exactly these values.
        for (const server::RecalcStep &step :
             server::recalcSteps({2, 2026}, {today.month(), today.year()}))
            server::recalcStep(db, step, {}, server::RecalcScope::All);
        QCOMPARE(stockState(db), before);
    }

    // The same day makes the same firm, line for line.
    void sameDaySameFirm()
    {
        const QDate today(2026, 8, 14);
        // Two separate SQLite databases are filled for the same day, so any value that depends on
        // more than the day would show up as a difference.
        TestDatabase a(Backend::SQLite, TestDatabase::Content::Firm);
        TestDatabase b(Backend::SQLite, TestDatabase::Content::Firm);
        addDemoFirm(a.db(), today);
        addDemoFirm(b.db(), today);
        for (const char *sql :
             {"select * from dbJualdet order by NOBUKTI, URUT",
              "select * from dbBelidet order by NOBUKTI, URUT",
              "select IDBayar, kodecust, tanggal, pembayaranK from dbjatuhtempodet order by 1"}) {
            const RowSet x = a->query(QLatin1String(sql));
            const RowSet y = b->query(QLatin1String(sql));
            // Requiring rows keeps the comparison from passing on two empty tables.
            QVERIFY(x.size() > 0);
            QCOMPARE(x.size(), y.size());
            for (qsizetype i = 0; i < x.size(); ++i) {
                for (const QString &c : x.columns())
                    QCOMPARE(x.value(i, c), y.value(i, c));
            }
        }
    }
};

STOK_TEST_MAIN(TestDemo)
#include "tst_demo.moc"
