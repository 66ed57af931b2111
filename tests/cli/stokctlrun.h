#pragma once

#include "cli/commands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace stok::test {

// What one stokctl command printed and returned.
struct StokctlResult
{
    int code;
    QString out;
    QString err;
};

// Runs stokctl in this process, as its main() would.
inline StokctlResult runStokctl(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int code = cli::run(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace stok::test
