#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok {
class Database;
}

namespace stok::cli {

struct Credentials;

// `call NAME [VALUE]... [PARAM=VALUE]...`: runs one procedure and prints its
// rows as CSV. Values are given by position, then by name; a writing
// procedure signs its user in first. `args` start with the name.
int runCallCommand(const QString &dbUrl, const Credentials &who, const QStringList &args,
                   QTextStream &out);

// `call NAME --help`: the procedure's parameters by name, type and width and
// who may run it; needs no database. Returns 1 for a name the catalog does
// not hold.
int printProcedureHelp(const QString &name, QTextStream &out, QTextStream &err);

} // namespace stok::cli
