#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok::cli {

struct Credentials;

// `user add|passwd|rights NAME ...`: program users and their menu rights
// without the desktop. `args` follow the word "user".
int runUserCommand(const QString &dbUrl, const Credentials &who, QStringList args,
                   QTextStream &out);
QString userHelp();

} // namespace stok::cli
