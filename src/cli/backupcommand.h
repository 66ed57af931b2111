#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok {
class Database;
}

namespace stok::cli {

// The exit status of a backup or restore stopped by Ctrl-C or a
// termination signal: nothing of it stays.
inline constexpr int kStopped = 130;

// `backup [FILE]`: into FILE, or into the rotating backup folder. Progress on
// `err` when standard error is a terminal.
int runBackupCommand(Database &db, const QStringList &args, QTextStream &out, QTextStream &err);
// `restore FILE`: the database that `urlText` chooses gets the backup's
// content, then this program's schema. It may not exist yet.
int runRestoreCommand(const QString &urlText, const QStringList &args, QTextStream &out,
                      QTextStream &err);
// `upgrade`: a backup into the rotating folder first when there is something to migrate.
int runUpgradeCommand(Database &db, QTextStream &out);

} // namespace stok::cli
