// What one small statement costs: N existence checks (the look-ups every
// field exit makes) and N small procedure calls (one transaction each), with
// the per-connection cache of prepared statements and without it.
//
//   bench_calls [--database postgresql://user@host:port/name] [--count N]
//
// Without --database the run uses an SQLite file in a temporary folder; with
// it a fresh database is created on that server and dropped at the end. Each
// line is `cache=K checks_us=A calls_us=B`: microseconds per statement or call.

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

namespace {

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// A database of its own for the run, dropped at the end on PostgreSQL.
class BenchDatabase final
{
public:
    explicit BenchDatabase(const QString &serverUrl)
    {
        if (serverUrl.isEmpty()) {
            if (!m_dir.isValid())
                throw DatabaseError(QStringLiteral("no temporary folder"));
            m_url.path = m_dir.filePath(QStringLiteral("bench.db"));
        } else {
            const auto url = ConnectionUrl::parse(serverUrl);
            if (!url || url->backend != Backend::PostgreSQL)
                throw DatabaseError(QStringLiteral("--database takes a postgresql:// URL"));
            m_admin = *url;
            m_url = *url;
            m_url.database =
                QStringLiteral("stok_bench_calls_%1").arg(QCoreApplication::applicationPid());
            Database admin(m_admin);
            admin.exec(QStringLiteral("create database %1").arg(m_url.database));
            m_created = true;
        }
        m_db = std::make_unique<Database>(m_url, Database::OpenMode::Create);
    }

    ~BenchDatabase()
    {
        m_db.reset();
        if (!m_created)
            return;
        try {
            Database admin(m_admin);
            admin.exec(QStringLiteral("drop database if exists %1").arg(m_url.database));
        } catch (const DatabaseError &e) {
            err() << "could not drop " << m_url.database << ": " << e.message() << Qt::endl;
        }
    }

    Database &db() { return *m_db; }

private:
    QTemporaryDir m_dir;
    ConnectionUrl m_admin;
    ConnectionUrl m_url;
    bool m_created = false;
    std::unique_ptr<Database> m_db;
};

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
    BenchDatabase bench(serverUrl);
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
