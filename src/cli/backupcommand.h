#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok {
class Database;
}

namespace stok::cli {

// `backup [FILE]`: into FILE, or into the rotating backup folder.
int runBackupCommand(Database &db, const QStringList &args, QTextStream &out);
// `restore FILE`: the database that `urlText` chooses gets the backup's
// content, then this program's schema. It may not exist yet.
int runRestoreCommand(const QString &urlText, const QStringList &args, QTextStream &out);
// `upgrade`: a backup into the rotating folder first when there is something to migrate.
int runUpgradeCommand(Database &db, QTextStream &out);

} // namespace stok::cli
