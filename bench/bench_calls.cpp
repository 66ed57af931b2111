// What one small statement costs: N existence checks (the look-ups every
// field exit makes) and N small procedure calls (one transaction each), with
// the per-connection cache of prepared statements and without it.
//
//   bench_calls [--database postgresql://user@host:port/name] [--count N]
//
// Without --database the run uses an SQLite file in a temporary folder; with
// it a fresh database is created on that server and dropped at the end. Each
// line is `cache=K checks_us=A calls_us=B`: microseconds per statement or call.

#include "benchdatabase.h"
#include "database/database.h"
#include "database/procedures.h"
#include "seed/seed.h"
#include "server/server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

using namespace stok;
using stok::bench::BenchDatabase;
using stok::bench::err;

namespace {

double perItemUs(const QElapsedTimer &timer, int count)
{
    return double(timer.nsecsElapsed()) / 1000.0 / count;
}

int run(const QStringList &args)
{
    QString serverUrl;
    int count = 2000;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--database")
            serverUrl = value;
        else if (a == u"--count")
            count = std::max(1, value.toInt());
        else
            throw DatabaseError(QStringLiteral("unknown argument %1").arg(a));
        ++i;
    }

    server::registerProcedures();
    BenchDatabase bench(serverUrl, QStringLiteral("stok_bench_calls"));
    Database &db = bench.db();
    InitOptions init;
    init.adminPassword = QStringLiteral("bench");
    initDatabase(db, init);
    generateData(db, GenerateOptions{1000, 0, 0});
    err() << (db.backend() == Backend::SQLite ? "sqlite" : "postgresql") << ": " << count
          << " checks and calls each" << Qt::endl;

    QTextStream out(stdout);
    for (const int cache : {0, Database::StatementCacheSize}) {
        db.setStatementCacheSize(cache);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            db.query(QStringLiteral("select 1 from dbBarang where KODEBRG=:0 limit 1"),
                     {QStringLiteral("GB%1").arg(i % 1000, 7, 10, QLatin1Char('0'))});
        const double checks = perItemUs(timer, count);

        // The opening-stock check: a look-up and an insert of missing rows.
        timer.start();
        for (int i = 0; i < count; ++i)
            db.call(
                ProcedureArgs(u"sp_cekstockawal")
                    .set(u"kodebrg", QStringLiteral("GB%1").arg(i % 1000, 7, 10, QLatin1Char('0')))
                    .set(u"bulan", 1)
                    .set(u"tahun", 2000 + cache + i % 2));
        const double calls = perItemUs(timer, count);
        out << "cache=" << cache << " checks_us=" << QString::number(checks, 'f', 1)
            << " calls_us=" << QString::number(calls, 'f', 1) << Qt::endl;
    }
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
