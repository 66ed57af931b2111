#pragma once

#include "database/databaseerror.h"

#include <QString>
#include <QStringList>

namespace stok::cli {

// Takes `name` and the value after it out of the arguments; empty when the
// option is not given.
inline QString takeOption(QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return {};
    if (i + 1 >= args.size())
        throw DatabaseError(QStringLiteral("%1 needs a value").arg(name));
    const QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

} // namespace stok::cli
