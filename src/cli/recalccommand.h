#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok {
class Database;
}

namespace stok::cli {

// `recalc --from YYYY-MM --to YYYY-MM [--all]`: recalculates the stock rows
// and average costs of the months, one goods kind and year per transaction,
// with a progress bar on `progress` when it is a terminal (else a line per
// step): the items posted into since the last
// recalculation, or with --all every item. Returns the exit code.
int runRecalcCommand(Database &db, QStringList args, QTextStream &out, QTextStream &progress);

} // namespace stok::cli
