#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok {
class Database;
}

namespace stok::cli {

// `labels --purchase NUMBER --pdf FILE`: the purchase's barcode labels, one
// per unit received, on the label form of the settings file, as the label
// dialog prints them. Exit code 1 when the purchase has none to print.
int runLabelsCommand(Database &db, QStringList args, QTextStream &out);

} // namespace stok::cli
