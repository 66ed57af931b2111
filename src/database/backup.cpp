#include "database/backup.h"

#include "core/clock.h"
#include "core/usersettings.h"
#include "database/database.h"
#include "database/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace stok {

namespace {

// SQLite pages copied per step: about a megabyte, a blink for the window.
constexpr int kPagesPerStep = 256;
// How long one step of a PostgreSQL backup waits for pg_dump, and how often
// a restore's client program is asked whether to go on.
constexpr int kWaitPerStepMs = 50;
// Bytes of a restore copied or fed to psql between two progress reports.
constexpr qint64 kRestoreChunk = 256 << 10;

int latestSchema(Backend backend)
{
    const QList<Migration> all = migrationsFor(backend);
    return all.isEmpty() ? 0 : all.last().version;
}

QString notABackup(const QString &file)
{
    return QStringLiteral("%1 is not a backup of a stok database").arg(file);
}

// Replaces `to` in one step, so no half-written file ever carries its name.
void moveInto(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (error)
        throw DatabaseError(
            QStringLiteral("cannot write %1: %2").arg(to, QString::fromStdString(error.message())));
}

void removeSqliteFiles(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::remove(path + QStringLiteral("-journal"));
}

// ---- SQLite, through its own library ---------------------------------------

class SqliteFile final
{
public:
    SqliteFile(const QString &path, int flags)
    {
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_handle, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString reason = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle))
                                            : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(m_handle);
            throw DatabaseError(QStringLiteral("cannot open %1: %2").arg(path, reason));
        }
        sqlite3_busy_timeout(m_handle, 10000);
    }
    ~SqliteFile() { sqlite3_close_v2(m_handle); }
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    sqlite3 *handle() const { return m_handle; }
    QString reason() const { return QString::fromUtf8(sqlite3_errmsg(m_handle)); }

    // The first column of the first row as text, empty when there is none.
    QString text(const char *sql) const
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw DatabaseError(reason());
        QString out;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            out = QString::fromUtf8(value ? value : "");
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw DatabaseError(reason());
        return out;
    }

private:
    sqlite3 *m_handle = nullptr;
};

int sqliteSchemaVersion(const SqliteFile &file)
{
    return file.text("select coalesce(max(version), 0) from schema_version").toInt();
}

// A copy that sees the database as it was at the start: its own connection
// holds one read snapshot from the first to the last page, so writes of other
// workstations neither wait for it nor make it start over.
class SqliteBackupJob final : public BackupJob
{
public:
    SqliteBackupJob(const QString &source, const QString &file)
        : m_file(file)
        , m_part(file + QStringLiteral(".part"))
        , m_source(source, SQLITE_OPEN_READONLY)
    {
        m_source.text("begin");
        m_source.text("select count(*) from sqlite_schema");
        removeSqliteFiles(m_part);
        m_target = std::make_unique<SqliteFile>(m_part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        m_backup = sqlite3_backup_init(m_target->handle(), "main", m_source.handle(), "main");
        if (!m_backup) {
            const QString reason = m_target->reason();
            m_target.reset();
            removeSqliteFiles(m_part);
            throw DatabaseError(QStringLiteral("cannot back up %1: %2").arg(source, reason));
        }
    }

    ~SqliteBackupJob() override
    {
        if (m_backup)
            sqlite3_backup_finish(m_backup);
        if (m_target) {
            m_target.reset();
            removeSqliteFiles(m_part);
        }
    }

    bool step() override
    {
        if (!m_backup)
            return true;
        const int rc = sqlite3_backup_step(m_backup, kPagesPerStep);
        m_total = sqlite3_backup_pagecount(m_backup);
        m_done = m_total - sqlite3_backup_remaining(m_backup);
        if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            return false;
        sqlite3_backup_finish(m_backup);
        m_backup = nullptr;
        if (rc != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_errstr(rc)));
        m_source.text("commit");
        // One file on its own, without a write-ahead log beside it.
        m_target->text("pragma journal_mode=delete");
        const QString check = m_target->text("pragma quick_check");
        if (check != u"ok")
            fail(check);
        m_target.reset();
        try {
            moveInto(m_part, m_file);
        } catch (...) {
            removeSqliteFiles(m_part);
            throw;
        }
        return true;
    }

    int done() const override { return m_done; }
    int total() const override { return m_total; }

private:
    [[noreturn]] void fail(const QString &reason)
    {
        m_target.reset();
        removeSqliteFiles(m_part);
        throw DatabaseError(QStringLiteral("the backup %1 failed: %2").arg(m_file, reason));
    }

    QString m_file;
    QString m_part;
    SqliteFile m_source;
    std::unique_ptr<SqliteFile> m_target;
    sqlite3_backup *m_backup = nullptr;
    int m_done = 0;
    int m_total = 0;
};

// Copies `from` over the database file `to` as one write transaction of the
// target: other connections see the old content or the new one, and a failure
// or a stop leaves the old one (sqlite3_backup_finish before the last page
// rolls the target's transaction back). A file renamed over a live database
// would part it from its write-ahead log and from the connections that have
// it open. `report` gets the pages copied and their count after each step.
bool replaceSqliteContent(const QString &from, const QString &to,
                          const std::function<bool(qint64, qint64)> &report)
{
    const SqliteFile source(from, SQLITE_OPEN_READONLY);
    const SqliteFile target(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Finished on every way out, an exception of `report` included.
    const std::unique_ptr<sqlite3_backup, int (*)(sqlite3_backup *)> copy(
        sqlite3_backup_init(target.handle(), "main", source.handle(), "main"),
        sqlite3_backup_finish);
    if (!copy)
        throw DatabaseError(QStringLiteral("cannot restore into %1: %2").arg(to, target.reason()));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_backup_step(copy.get(), kPagesPerStep)) == SQLITE_OK) {
        const int total = sqlite3_backup_pagecount(copy.get());
        if (!report(total - sqlite3_backup_remaining(copy.get()), total))
            return false;
    }
    if (rc != SQLITE_DONE)
        throw DatabaseError(QStringLiteral("%1 was left as it was: %2")
                                .arg(to, QString::fromUtf8(sqlite3_errstr(rc))),
                            rc == SQLITE_BUSY ? DatabaseError::Kind::Busy
                                              : DatabaseError::Kind::Refused);
    return true;
}

// Copies `from` to a new file `to` a chunk at a time, telling `report` the
// bytes copied; false (and no `to`) when it says stop.
bool copyFile(const QString &from, const QString &to,
              const std::function<bool(qint64, qint64)> &report)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DatabaseError(QStringLiteral("cannot copy %1 to %2").arg(from, to));
    const qint64 size = in.size();
    qint64 done = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kRestoreChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            throw DatabaseError(
                QStringLiteral("cannot copy %1 to %2: %3").arg(from, to, out.errorString()));
        done += chunk.size();
        if (!report(done, size))
            return false;
    }
    if (!out.flush())
        throw DatabaseError(
            QStringLiteral("cannot copy %1 to %2: %3").arg(from, to, out.errorString()));
    return true;
}

// Progress in bytes: the copy beside the database, then the pages copied
// over it (counted as bytes of the staged file).
bool restoreSqlite(const ConnectionUrl &url, const QString &file, const BackupProgress &progress)
{
    const QString target = QFileInfo(url.path).absoluteFilePath();
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Checked and brought to this program's schema beside the database first,
    // so the database itself changes once, completely.
    const QString staged = target + QStringLiteral(".restore");
    removeSqliteFiles(staged);
    struct Cleanup
    {
        QString path;
        ~Cleanup() { removeSqliteFiles(path); }
    } cleanup{staged};
    const qint64 size = QFileInfo(file).size();
    // Until the staged file is migrated, the pages to copy are taken to be as
    // many as the backup's.
    qint64 total = 2 * size;
    const auto tell = [&progress, &total](qint64 done) {
        return !progress || progress(done, total);
    };
    if (!copyFile(file, staged, [&tell](qint64 done, qint64) { return tell(done); }))
        return false;
    {
        const SqliteFile check(staged, SQLITE_OPEN_READWRITE);
        const QString result = check.text("pragma integrity_check");
        if (result != u"ok")
            throw DatabaseError(QStringLiteral("the backup %1 is damaged: %2").arg(file, result));
    }
    if (!tell(size))
        return false;
    {
        ConnectionUrl stagedUrl;
        stagedUrl.path = staged;
        Database db(stagedUrl);
        db.migrate();
    }
    total = size + QFileInfo(staged).size();
    if (!tell(size))
        return false;
    const qint64 pageBytes = QFileInfo(staged).size();
    return replaceSqliteContent(staged, target, [&](qint64 pages, qint64 count) {
        return tell(size + (count > 0 ? pageBytes * pages / count : 0));
    });
}

// ---- PostgreSQL, through its client programs -------------------------------

// The PostgreSQL client program `name`, from STOK_PG_BIN when set (to match
// the server's version), else from PATH.
QString pgTool(const QString &name)
{
    const QString dir = qEnvironmentVariable("STOK_PG_BIN");
    const QString path = dir.isEmpty() ? QStandardPaths::findExecutable(name)
                                       : QStandardPaths::findExecutable(name, {dir});
    if (path.isEmpty())
        throw DatabaseError(
            QStringLiteral("%1 was not found%2; it comes with the "
                           "postgresql-client package")
                .arg(name, dir.isEmpty() ? QString() : QStringLiteral(" in ") + dir));
    return path;
}

QString quotedValue(const QString &value)
{
    QString s = value;
    s.replace(u'\\', QStringLiteral("\\\\"));
    s.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + s + u'\'';
}

// The connection for the client programs as a libpq connection string, each
// value quoted, so no part of the URL can become another option. The password
// stays with PGPASSWORD or ~/.pgpass, which the programs read themselves.
QString connectionString(const ConnectionUrl &url)
{
    QStringList parts;
    if (!url.host.isEmpty())
        parts << QStringLiteral("host=") + quotedValue(url.host);
    parts << QStringLiteral("port=") + QString::number(url.port);
    if (!url.user.isEmpty())
        parts << QStringLiteral("user=") + quotedValue(url.user);
    parts << QStringLiteral("dbname=") + quotedValue(url.database);
    static const QRegularExpression key(QStringLiteral("^[a-z_]+$"));
    for (const QString &pair : url.options.split(u'&', Qt::SkipEmptyParts)) {
        const QString name = pair.section(u'=', 0, 0);
        if (!key.match(name).hasMatch() || name == u"password")
            throw DatabaseError(
                QStringLiteral("the connection option \"%1\" is not passed on to the PostgreSQL "
                               "programs")
                    .arg(name));
        parts << name + u'=' +
                     quotedValue(QUrl::fromPercentEncoding(pair.section(u'=', 1).toUtf8()));
    }
    return parts.join(u' ');
}

// The lines of a client program's messages that say what went wrong.
QString problemLines(const QString &messages)
{
    QStringList out;
    const QStringList lines = messages.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("error"), Qt::CaseInsensitive) ||
            line.contains(QStringLiteral("fatal"), Qt::CaseInsensitive) ||
            line.contains(QStringLiteral("detail:"), Qt::CaseInsensitive))
            out << line.trimmed();
    }
    if (out.isEmpty() && !lines.isEmpty())
        out << lines.last().trimmed();
    return out.join(u'\n');
}

// A client program's exit: its output, or the error of its messages.
QByteArray finishTool(const QString &name, QProcess &process)
{
    const QByteArray output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw DatabaseError(
            QStringLiteral("%1 failed: %2")
                .arg(name, problemLines(QString::fromUtf8(process.readAllStandardError()))));
    return output;
}

void startTool(QProcess &process, const QString &name, const QStringList &args)
{
    process.start(pgTool(name), args);
    if (!process.waitForStarted())
        throw DatabaseError(QStringLiteral("cannot start %1: %2").arg(name, process.errorString()));
}

// Ends a client program the user stopped; what it did is not committed.
void stopTool(QProcess &process)
{
    process.kill();
    process.waitForFinished(-1);
}

// Runs a client program with its arguments (never through a shell) and
// returns what it wrote to its output; nullopt when `goOn`, asked while it
// runs, said stop (the program is ended then).
std::optional<QByteArray> runTool(const QString &name, const QStringList &args,
                                  const std::function<bool()> &goOn = {})
{
    QProcess process;
    startTool(process, name, args);
    process.closeWriteChannel();
    while (!process.waitForFinished(kWaitPerStepMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (goOn && !goOn()) {
            stopTool(process);
            return std::nullopt;
        }
    }
    return finishTool(name, process);
}

// Runs psql with `script` on its standard input, a chunk at a time, telling
// `report` the bytes given; false when it says stop. psql then ends before
// its closing commit, so its transaction is rolled back.
bool feedTool(const QString &name, const QStringList &args, const QString &script,
              const std::function<bool(qint64, qint64)> &report)
{
    QFile in(script);
    if (!in.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("cannot read %1: %2").arg(script, in.errorString()));
    QProcess process;
    startTool(process, name, args);
    const qint64 size = in.size();
    qint64 done = 0;
    while (!in.atEnd() && process.state() == QProcess::Running) {
        const QByteArray chunk = in.read(kRestoreChunk);
        process.write(chunk);
        while (process.bytesToWrite() > 0 && process.state() == QProcess::Running)
            process.waitForBytesWritten(kWaitPerStepMs);
        done += chunk.size();
        if (process.state() == QProcess::Running && done < size && !report(done, size)) {
            stopTool(process);
            return false;
        }
    }
    process.closeWriteChannel();
    process.waitForFinished(-1);
    finishTool(name, process);
    return true;
}

int dumpSchemaVersion(const QString &file)
{
    // The schema_version rows as pg_restore would load them, read without a database.
    const QString script = QString::fromUtf8(
        *runTool(QStringLiteral("pg_restore"),
                 {QStringLiteral("--data-only"), QStringLiteral("--table=schema_version"),
                  QStringLiteral("--file=-"), file}));
    int version = 0;
    bool inRows = false;
    const QStringList lines = script.split(u'\n');
    for (const QString &line : lines) {
        if (!inRows) {
            inRows = line.startsWith(QStringLiteral("COPY ")) &&
                     line.contains(QStringLiteral("schema_version"));
            continue;
        }
        if (line == u"\\.")
            break;
        version = std::max(version, line.section(u'\t', 0, 0).toInt());
    }
    return version;
}

// pg_dump in its custom format, watched through its progress messages: one
// "dumping contents of table" per table.
class PostgresBackupJob final : public BackupJob
{
public:
    PostgresBackupJob(Database &db, const QString &file)
        : m_file(file)
        , m_part(file + QStringLiteral(".part"))
    {
        m_total = int(db.query(QStringLiteral("select count(*) as n from pg_tables "
                                              "where schemaname = 'public'"))
                          .integer(0, u"n"));
        QFile::remove(m_part);
        m_process.start(pgTool(QStringLiteral("pg_dump")),
                        {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                         QStringLiteral("--verbose"), QStringLiteral("--file=") + m_part,
                         QStringLiteral("--dbname=") + connectionString(db.url())});
        if (!m_process.waitForStarted())
            throw DatabaseError(
                QStringLiteral("cannot start pg_dump: %1").arg(m_process.errorString()));
        m_process.closeWriteChannel();
    }

    ~PostgresBackupJob() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
        if (!m_finished)
            QFile::remove(m_part);
    }

    bool step() override
    {
        if (m_finished)
            return true;
        m_process.waitForFinished(kWaitPerStepMs);
        m_messages += QString::fromUtf8(m_process.readAllStandardError());
        m_done =
            std::min(int(m_messages.count(QStringLiteral("dumping contents of table"))), m_total);
        if (m_process.state() != QProcess::NotRunning)
            return false;
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) {
            QFile::remove(m_part);
            throw DatabaseError(
                QStringLiteral("the backup %1 failed: %2").arg(m_file, problemLines(m_messages)));
        }
        moveInto(m_part, m_file);
        m_finished = true;
        m_done = m_total;
        return true;
    }

    int done() const override { return m_done; }
    int total() const override { return m_total; }

private:
    QString m_file;
    QString m_part;
    QProcess m_process;
    QString m_messages;
    int m_done = 0;
    int m_total = 0;
    bool m_finished = false;
};

// Progress in bytes of the script given to psql; while pg_restore writes it
// the total is not known (0).
bool restorePostgres(const ConnectionUrl &url, const QString &file, int backupSchema,
                     const BackupProgress &progress)
{
    // The whole restore is one transaction of psql: the schema emptied (so
    // nothing of a later schema stays behind) and the backup loaded, or
    // nothing. The script holds the firm's data: only its owner may read it,
    // and it goes when the restore ends.
    QTemporaryFile script(QDir::temp().filePath(QStringLiteral("stok-restore-XXXXXX.sql")));
    if (!script.open())
        throw DatabaseError(QStringLiteral("cannot create a temporary file for the restore"));
    script.close();
    const auto goOn = [&progress] { return !progress || progress(0, 0); };
    if (!runTool(
            QStringLiteral("pg_restore"),
            {QStringLiteral("--no-owner"), QStringLiteral("--file=") + script.fileName(), file},
            goOn))
        return false;
    if (!feedTool(QStringLiteral("psql"),
                  {QStringLiteral("--no-psqlrc"), QStringLiteral("--no-password"),
                   QStringLiteral("--quiet"), QStringLiteral("--single-transaction"),
                   QStringLiteral("--set=ON_ERROR_STOP=1"),
                   QStringLiteral("--dbname=") + connectionString(url),
                   QStringLiteral("--command=drop schema if exists public cascade"),
                   QStringLiteral("--command=create schema public authorization pg_database_owner"),
                   QStringLiteral("--command=grant usage on schema public to public"),
                   QStringLiteral("--file=-")},
                  script.fileName(), [&progress](qint64 done, qint64 total) {
                      return !progress || progress(done, total);
                  }))
        return false;
    Database db(url);
    if (db.schemaVersion() != backupSchema)
        throw DatabaseError(QStringLiteral("the restore of %1 into %2 holds schema %3, not %4")
                                .arg(file, url.toString())
                                .arg(db.schemaVersion())
                                .arg(backupSchema));
    db.migrate();
    return true;
}

QString backupName(const ConnectionUrl &url)
{
    QString name =
        url.backend == Backend::SQLite ? QFileInfo(url.path).completeBaseName() : url.database;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("stok") : name;
}

// NAME-YYYYMMDD-HHMMSS-schemaN[-K].db|dump
const QRegularExpression &rotationPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)-(\\d{8}-\\d{6})-schema\\d+(?:-(\\d+))?\\.(?:db|dump)$"));
    return pattern;
}

int keepSetting(const QString &text)
{
    bool ok = false;
    const int keep = text.toInt(&ok);
    if (!ok || keep < 1)
        throw DatabaseError(
            QStringLiteral("the number of backups to keep must be 1 or more, not \"%1\"")
                .arg(text));
    return keep;
}

} // namespace

BackupSettings BackupSettings::load(const ConnectionUrl &url)
{
    const auto stored = userSettings();
    BackupSettings s;
    s.folder = qEnvironmentVariable("STOK_BACKUP_DIR");
    if (s.folder.isEmpty())
        s.folder = stored->value(QStringLiteral("backup/folder")).toString();
    if (s.folder.isEmpty()) {
        const QString beside = url.backend == Backend::SQLite ? url.path : defaultSqlitePath();
        s.folder = QFileInfo(beside).absoluteDir().filePath(QStringLiteral("backups"));
    }
    QString keep = qEnvironmentVariable("STOK_BACKUP_KEEP");
    if (keep.isEmpty())
        keep = stored->value(QStringLiteral("backup/keep")).toString();
    if (!keep.isEmpty())
        s.keep = keepSetting(keep);
    return s;
}

BackupInfo inspectBackup(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("cannot read %1: %2").arg(file, f.errorString()));
    const QByteArray head = f.read(16);
    f.close();
    BackupInfo info;
    try {
        if (head == QByteArray("SQLite format 3\0", 16)) {
            info.backend = Backend::SQLite;
            info.schemaVersion = sqliteSchemaVersion(SqliteFile(file, SQLITE_OPEN_READONLY));
        } else if (head.startsWith("PGDMP")) {
            info.backend = Backend::PostgreSQL;
            info.schemaVersion = dumpSchemaVersion(file);
        }
    } catch (const DatabaseError &e) {
        throw DatabaseError(notABackup(file) + QStringLiteral(": ") + e.message());
    }
    if (info.schemaVersion <= 0)
        throw DatabaseError(notABackup(file));
    return info;
}

std::unique_ptr<BackupJob> BackupJob::start(Database &db, const QString &file)
{
    if (db.backend() == Backend::SQLite) {
        // The finished copy is renamed onto its name: never onto the database's own.
        const QString live = QFileInfo(db.url().path).canonicalFilePath();
        const QString target = QFileInfo(file).absoluteFilePath();
        if (target == live || target.startsWith(live + u'-'))
            throw DatabaseError(QStringLiteral("%1 is the database itself; choose another file for "
                                               "the backup")
                                    .arg(file));
        return std::make_unique<SqliteBackupJob>(db.url().path, file);
    }
    return std::make_unique<PostgresBackupJob>(db, file);
}

bool backupTo(Database &db, const QString &file, const BackupProgress &progress)
{
    const std::unique_ptr<BackupJob> job = BackupJob::start(db, file);
    while (!job->step()) {
        // Dropping the job unfinished removes its partial file.
        if (progress && !progress(job->done(), job->total()))
            return false;
    }
    return true;
}

QString nextBackupPath(Database &db, const BackupSettings &settings)
{
    const QDir folder(settings.folder);
    if (!QDir().mkpath(folder.absolutePath()))
        throw DatabaseError(
            QStringLiteral("cannot create the backup folder %1").arg(settings.folder));
    const QString base =
        QStringLiteral("%1-%2-schema%3")
            .arg(backupName(db.url()), Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss")))
            .arg(db.schemaVersion());
    const QString suffix =
        db.backend() == Backend::SQLite ? QStringLiteral(".db") : QStringLiteral(".dump");
    QString path = folder.absoluteFilePath(base + suffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.absoluteFilePath(base + u'-' + QString::number(n) + suffix);
    return path;
}

QStringList rotateBackups(const QString &folder, const QString &newest, int keep)
{
    const QRegularExpressionMatch own = rotationPattern().match(QFileInfo(newest).fileName());
    if (!own.hasMatch())
        return {};
    struct Found
    {
        QString stamp;
        int repeat;
        QString path;
    };
    std::vector<Found> found;
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &name : files) {
        const QRegularExpressionMatch m = rotationPattern().match(name);
        if (m.hasMatch() && m.captured(1) == own.captured(1))
            found.push_back({m.captured(2), m.captured(3).toInt(), dir.absoluteFilePath(name)});
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.repeat > b.repeat;
    });
    QStringList removed;
    for (size_t i = size_t(std::max(keep, 1)); i < found.size(); ++i) {
        if (QFile::remove(found[i].path))
            removed << found[i].path;
    }
    return removed;
}

QString backupIntoFolder(Database &db, const BackupSettings &settings,
                         const BackupProgress &progress)
{
    const QString file = nextBackupPath(db, settings);
    if (!backupTo(db, file, progress))
        return {};
    rotateBackups(settings.folder, file, settings.keep);
    return file;
}

std::optional<RestoreResult> restoreBackup(const ConnectionUrl &url, const QString &file,
                                           const BackupProgress &progress)
{
    const BackupInfo info = inspectBackup(file);
    const auto name = [](Backend b) {
        return b == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    };
    if (info.backend != url.backend)
        throw DatabaseError(QStringLiteral("%1 is a backup of a %2 database; it restores only "
                                           "into a %2 database")
                                .arg(file, name(info.backend)));
    RestoreResult result{info.schemaVersion, latestSchema(url.backend)};
    if (info.schemaVersion > result.schema)
        throw DatabaseError(QStringLiteral("The backup %1 holds schema %2, newer than this "
                                           "program, which knows schema %3: restore it with a "
                                           "newer stok.")
                                .arg(file)
                                .arg(info.schemaVersion)
                                .arg(result.schema),
                            DatabaseError::Kind::Schema);
    const bool restored = url.backend == Backend::SQLite
                              ? restoreSqlite(url, file, progress)
                              : restorePostgres(url, file, info.schemaVersion, progress);
    if (!restored)
        return std::nullopt;
    return result;
}

} // namespace stok
