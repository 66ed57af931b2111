#pragma once

#include "database/connectionurl.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace stok {

class Database;

// Where the rotating backups go and how many of them stay: STOK_BACKUP_DIR and
// STOK_BACKUP_KEEP, else the settings file's backup/folder and backup/keep,
// else `backups/` beside the SQLite file (in the user's data folder for
// PostgreSQL) and 10.
struct BackupSettings
{
    QString folder;
    int keep = 10;

    static BackupSettings load(const ConnectionUrl &url);
};

// What a backup file holds, read without restoring it. An SQLite backup is a
// database file, a PostgreSQL one a `pg_dump` custom-format archive; both carry
// their schema_version table.
struct BackupInfo
{
    Backend backend = Backend::SQLite;
    int schemaVersion = 0;
};
// Throws DatabaseError when `file` is not a backup of a stok database.
BackupInfo inspectBackup(const QString &file);

// One backup being written, a slice at a time, so a window can show how far it
// is and stay responsive. It holds the database as it was when the job
// started; other workstations keep working meanwhile. The file appears only
// complete: it is written under a temporary name beside it first, and a job
// that fails or is dropped unfinished leaves nothing behind.
class BackupJob
{
public:
    // Throws DatabaseError when the backup cannot start.
    static std::unique_ptr<BackupJob> start(Database &db, const QString &file);
    virtual ~BackupJob() = default;

    // Does the next slice; true once the file is complete. Throws
    // DatabaseError with the reason when the backup fails.
    virtual bool step() = 0;
    // Progress in units of total(): pages for SQLite, tables for PostgreSQL.
    virtual int done() const = 0;
    virtual int total() const = 0;
};

// Told how far a backup or a restore is, in units of `total` (pages or tables
// of a backup, bytes of a restore; 0: not known yet). Returning false stops
// the job, leaving nothing of it behind: no backup file, the database as it
// was before the restore.
using BackupProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes a backup of `db` to `file`. False when `progress` stopped it: no
// file was written then.
bool backupTo(Database &db, const QString &file, const BackupProgress &progress = {});

// A fresh name in the backup folder for a backup of `db` taken now:
// `NAME-YYYYMMDD-HHMMSS-schemaN.db` (`.dump` for PostgreSQL), NAME being the
// SQLite file's base name or the PostgreSQL database's. Creates the folder.
QString nextBackupPath(Database &db, const BackupSettings &settings);
// Removes the oldest backups named like nextBackupPath's for the same NAME
// beyond the newest `keep`; other files stay. Returns the removed files.
QStringList rotateBackups(const QString &folder, const QString &newest, int keep);
// A backup into the folder, then the rotation. Returns the new file, or an
// empty name when `progress` stopped it (nothing rotated then).
QString backupIntoFolder(Database &db, const BackupSettings &settings,
                         const BackupProgress &progress = {});

// Replaces the content of the database at `url` with the backup's, all or
// nothing, and migrates it to this program's schema. Refuses a backup of the
// other backend or of a newer schema before anything is changed. An SQLite
// database that does not exist yet is created. nullopt when `progress`
// stopped it: the database is then as it was.
struct RestoreResult
{
    int backupSchema = 0;
    int schema = 0;
};
std::optional<RestoreResult> restoreBackup(const ConnectionUrl &url, const QString &file,
                                           const BackupProgress &progress = {});

} // namespace stok
