#include "cli/backupcommand.h"

#include "database/backup.h"
#include "database/database.h"

namespace stok::cli {

int runBackupCommand(Database &db, const QStringList &args, QTextStream &out)
{
    if (args.size() > 1)
        throw DatabaseError(QStringLiteral("backup takes at most one FILE"));
    QString file;
    if (args.isEmpty()) {
        file = backupIntoFolder(db, BackupSettings::load(db.url()));
    } else {
        file = args.first();
        backupTo(db, file);
    }
    out << "backup " << file << " (schema " << db.schemaVersion() << ")\n";
    return 0;
}

int runRestoreCommand(const QString &urlText, const QStringList &args, QTextStream &out)
{
    if (args.size() != 1)
        throw DatabaseError(QStringLiteral("restore takes one FILE"));
    QString problem;
    const std::optional<ConnectionUrl> url =
        ConnectionUrl::parse(chooseConnectionUrl(urlText), &problem);
    if (!url)
        throw DatabaseError(problem);
    const RestoreResult result = restoreBackup(*url, args.first());
    out << "restored " << args.first() << " into " << url->toString() << ", schema "
        << result.backupSchema << " -> " << result.schema << "\n";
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
