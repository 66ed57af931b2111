#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok {
class Database;
}

namespace stok::cli {

// `recalc --from YYYY-MM --to YYYY-MM`: recalculates the stock rows and
// average costs of the months, one month and goods kind per transaction,
// with a progress bar on `progress`. Returns the exit code.
int runRecalcCommand(Database &db, QStringList args, QTextStream &out, QTextStream &progress);

} // namespace stok::cli
