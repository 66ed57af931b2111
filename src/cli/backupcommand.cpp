#include "cli/backupcommand.h"

#include "cli/progressbar.h"
#include "database/backup.h"
#include "database/database.h"

#include <csignal>
#include <optional>

namespace stok::cli {

namespace {

// Set by the signal handler alone; a signal can reach nothing else.
volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void requestStop(int)
{
    g_stopRequested = 1;
}

// While a backup or restore runs, Ctrl-C and a termination signal ask it to
// stop at its next step, so it can remove its partial file or roll back,
// instead of ending the program half-way.
class StopOnSignal final
{
public:
    StopOnSignal()
    {
        g_stopRequested = 0;
        struct sigaction action = {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_oldInt);
        sigaction(SIGTERM, &action, &m_oldTerm);
    }
    ~StopOnSignal()
    {
        sigaction(SIGINT, &m_oldInt, nullptr);
        sigaction(SIGTERM, &m_oldTerm, nullptr);
    }
    StopOnSignal(const StopOnSignal &) = delete;
    StopOnSignal &operator=(const StopOnSignal &) = delete;

private:
    struct sigaction m_oldInt = {};
    struct sigaction m_oldTerm = {};
};

// The job's progress: a bar on a terminal (the command says what it wrote
// when done, so a log file gets nothing more), and a stop when a signal asked
// for one.
class JobProgress final
{
public:
    JobProgress(QTextStream &err, const QString &step)
    {
        if (ProgressBar::onTerminal(err))
            m_bar.emplace(err, step);
    }

    BackupProgress callback()
    {
        return [this](qint64 done, qint64 total) {
            m_total = total;
            if (m_bar)
                m_bar->show(done, total);
            return g_stopRequested == 0;
        };
    }

    void finish()
    {
        if (m_bar)
            m_bar->finish(m_total);
    }

private:
    StopOnSignal m_signals;
    std::optional<ProgressBar> m_bar;
    qint64 m_total = 0;
};

} // namespace

int runBackupCommand(Database &db, const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() > 1)
        throw DatabaseError(QStringLiteral("backup takes at most one FILE"));
    JobProgress progress(err, QStringLiteral("backup"));
    QString file;
    if (args.isEmpty()) {
        file = backupIntoFolder(db, BackupSettings::load(db.url()), progress.callback());
    } else if (backupTo(db, args.first(), progress.callback())) {
        file = args.first();
    }
    if (file.isEmpty()) {
        err << "\nbackup stopped; no file was written\n";
        return kStopped;
    }
    progress.finish();
    out << "backup " << file << " (schema " << db.schemaVersion() << ")\n";
    return 0;
}

int runRestoreCommand(const QString &urlText, const QStringList &args, QTextStream &out,
                      QTextStream &err)
{
    if (args.size() != 1)
        throw DatabaseError(QStringLiteral("restore takes one FILE"));
    QString problem;
    const std::optional<ConnectionUrl> url =
        ConnectionUrl::parse(chooseConnectionUrl(urlText), &problem);
    if (!url)
        throw DatabaseError(problem);
    JobProgress progress(err, QStringLiteral("restore"));
    const std::optional<RestoreResult> result =
        restoreBackup(*url, args.first(), progress.callback());
    if (!result) {
        err << "\nrestore stopped; " << url->toString() << " is as it was\n";
        return kStopped;
    }
    progress.finish();
    out << "restored " << args.first() << " into " << url->toString() << ", schema "
        << result->backupSchema << " -> " << result->schema << "\n";
    return 0;
}

int runUpgradeCommand(Database &db, QTextStream &out)
{
    const int before = db.schemaVersion();
    if (before > 0 && before < db.latestSchemaVersion())
        out << "backup " << backupIntoFolder(db, BackupSettings::load(db.url())) << "\n";
    db.migrate();
    out << "schema " << before << " -> " << db.schemaVersion() << "\n";
    return 0;
}

} // namespace stok::cli
