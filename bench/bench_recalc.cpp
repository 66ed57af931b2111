// What recalculating a year costs: a year of unposted document lines over
// the generated goods (as `stokctl generate --year` writes them), the
// year's recalculation goods kind by goods kind as `stokctl recalc` does
// it, the stock check of the result, and against it one set-based query
// that sums the pieces per item and month over every document line.
//
//   bench_recalc [--database postgresql://user@host:port/name] [--lines N] [--goods N]
//
// Without --database the run uses an SQLite file in a temporary folder; with
// it a fresh database is created on that server and dropped at the end. The
// last line is `recalc_s=A aggregate_s=B ratio=C`.

#include "benchdatabase.h"
#include "cli/yeargenerator.h"
#include "database/database.h"
#include "seed/seed.h"
#include "server/recalc.h"
#include "server/server.h"
#include "server/stockcheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <ctime>

using namespace stok;
using stok::bench::BenchDatabase;
using stok::bench::err;

namespace {

constexpr int kYear = 2007;

// Pieces per item and month over all document lines, as one statement.
QString aggregateSql()
{
    struct Lines
    {
        const char *lines;
        const char *header;
        const char *item;
        const char *pieces;
    };
    static const Lines all[] = {
        {"dbBelidet", "dbBeli", "KODEBRG", "l.QNT*l.ISI"},
        {"dbRBelidet", "dbRBeli", "KODEBRG", "l.QNT*l.ISI"},
        {"dbJualdet", "dbJual", "KODEBRGJADI", "l.QNT*l.ISI"},
        {"dbRJualdet", "dbRJual", "KODEBRGJADI", "l.QNT*l.ISI"},
        {"dbPrdBarangjadiDet", "dbPrdBarangjadi", "KODEBRGJADI", "l.QNT*l.ISI"},
        {"dbPrdBarangRakit1Det", "dbPrdBarangRakit1", "KODEBRGRAKIT1", "l.QNT*l.ISI"},
        {"dbPrdBarangRakit2Det", "dbPrdBarangRakit2", "KODEBRGRAKIT2", "l.QNT*l.ISI"},
        {"dbKoreksidet", "dbKoreksi", "KODEBRG", "(l.QntIn-l.QntOut)*l.ISI"},
        {"dbKoreksiBarangJadidet", "dbKoreksiBarangJadi", "KODEBRGJADI",
         "(l.QntIn-l.QntOut)*l.ISI"},
        {"dbKoreksiBarangRakit1det", "dbKoreksiBarangRakit1", "KODEBRGRAKIT1",
         "(l.QntIn-l.QntOut)*l.ISI"},
        {"dbKoreksiBarangRakit2det", "dbKoreksiBarangRakit2", "KODEBRGRAKIT2",
         "(l.QntIn-l.QntOut)*l.ISI"},
    };
    QStringList parts;
    for (const Lines &l : all)
        parts.append(QStringLiteral("select l.%1 as item, month(h.TANGGAL) as bulan, %2 as qnt "
                                    "from %3 l join %4 h on h.NOBUKTI=l.NOBUKTI")
                         .arg(QLatin1String(l.item), QLatin1String(l.pieces),
                              QLatin1String(l.lines), QLatin1String(l.header)));
    return QStringLiteral("select item, bulan, sum(qnt) as qnt from (") +
           parts.join(QStringLiteral(" union all ")) + QStringLiteral(") t group by item, bulan");
}

int run(const QStringList &args)
{
    QString serverUrl;
    int lines = 1000000;
    int goods = 20000;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--database")
            serverUrl = value;
        else if (a == u"--lines")
            lines = std::max(1, value.toInt());
        else if (a == u"--goods")
            goods = std::max(1, value.toInt());
        else
            throw DatabaseError(QStringLiteral("unknown argument %1").arg(a));
        ++i;
    }

    server::registerProcedures();
    BenchDatabase bench(serverUrl, QStringLiteral("stok_bench_recalc"));
    Database &db = bench.db();
    InitOptions init;
    init.adminPassword = QStringLiteral("bench");
    initDatabase(db, init);
    // The year adds one composite item to every eight base goods.
    const int base = std::max(1, goods * 8 / 9);
    QElapsedTimer timer;
    timer.start();
    generateData(db, GenerateOptions{base, 0, 1});
    const cli::GeneratedYear year = cli::generateYear(db, {kYear, lines});
    const QString backend =
        db.backend() == Backend::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
    err() << backend << ": " << year.lines << " lines in " << year.documents << " documents over "
          << base + year.composites << " goods (" << year.composites << " composite), generated in "
          << QString::number(double(timer.elapsed()) / 1000, 'f', 1) << " s" << Qt::endl;
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("analyze"));

    timer.start();
    const std::clock_t processor = std::clock();
    int items = 0;
    for (const server::RecalcStep &step : server::recalcSteps({1, kYear}, {12, kYear}))
        items += server::recalcStep(db, step);
    const double recalcS = double(timer.nsecsElapsed()) / 1e9;
    // On a loaded machine the processor time of this process (SQLite's work
    // included, PostgreSQL's not) says more than the elapsed time.
    const double processorS = double(std::clock() - processor) / CLOCKS_PER_SEC;
    err() << "recalculated " << items << " items in " << QString::number(recalcS, 'f', 2) << " s ("
          << QString::number(processorS, 'f', 2) << " s processor time)" << Qt::endl;

    timer.start();
    const auto differences = server::checkStock(db);
    err() << "stock check: " << differences.size() << " differences in "
          << QString::number(double(timer.elapsed()) / 1000, 'f', 1) << " s" << Qt::endl;
    if (!differences.empty())
        throw DatabaseError(QStringLiteral("the stock check found differences"));

    timer.start();
    const RowSet totals = db.query(aggregateSql());
    const double aggregateS = double(timer.nsecsElapsed()) / 1e9;
    err() << "aggregate: " << totals.size() << " item-months" << Qt::endl;

    QTextStream(stdout) << "recalc_s=" << QString::number(recalcS, 'f', 2)
                        << " aggregate_s=" << QString::number(aggregateS, 'f', 2)
                        << " ratio=" << QString::number(recalcS / aggregateS, 'f', 2) << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        return run(QCoreApplication::arguments());
    } catch (const std::exception &e) {
        err() << "error: " << e.what() << Qt::endl;
        return 1;
    }
}
