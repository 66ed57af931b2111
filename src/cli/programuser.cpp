#include "cli/programuser.h"

#include "cli/options.h"
#include "data/accountsdata.h"
#include "database/database.h"
#include "shell/routines.h"

#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace stok::cli {

QString promptPassword(const QString &prompt, const QString &otherwise)
{
    if (!isatty(STDIN_FILENO))
        throw DatabaseError(otherwise);
    std::fprintf(stderr, "%s: ", qPrintable(prompt));
    std::fflush(stderr);
    termios saved{};
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
    return QString::fromStdString(line);
}

namespace {

QString password(const Credentials &who)
{
    if (!who.passwordFile.isEmpty())
        return readPasswordFile(who.passwordFile);
    if (qEnvironmentVariableIsSet("STOK_PASSWORD"))
        return qEnvironmentVariable("STOK_PASSWORD");
    const QString user = who.user.toUpper();
    return promptPassword(QStringLiteral("Password %1").arg(user),
                          QStringLiteral("no password for %1: give --password-file FILE or "
                                         "STOK_PASSWORD, or run on a terminal")
                              .arg(user));
}

QString codeList(const std::vector<int> &access)
{
    QStringList out;
    for (const int code : access)
        out.append(QString::number(code));
    return out.join(QStringLiteral(" or "));
}

} // namespace

Credentials takeCredentials(QStringList &args)
{
    Credentials who{takeOption(args, QStringLiteral("--user")),
                    takeOption(args, QStringLiteral("--password-file"))};
    if (who.user.isEmpty())
        who.user = qEnvironmentVariable("STOK_USER");
    return who;
}

QString readPasswordFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString signIn(Database &db, const Credentials &who, const Right &right)
{
    if (who.user.isEmpty())
        throw DatabaseError(QStringLiteral("%1 changes the firm's data: name a program user with "
                                           "--user NAME or STOK_USER")
                                .arg(right.what));
    // The login dialog takes the name in upper case and the password as typed.
    const QString user = who.user.toUpper();
    if (!checkLogin(db, user, password(who)))
        throw DatabaseError(QStringLiteral("User/Password Tidak Lengkap..."));
    if (right.access.empty())
        throw DatabaseError(QStringLiteral("%1 is not what any window does").arg(right.what));
    if (!data::holdsAnyOf(db, user, right.access))
        throw DatabaseError(QStringLiteral("user %1 has no right to %2 (menu access code %3)")
                                .arg(user, right.what, codeList(right.access)));
    return user;
}

} // namespace stok::cli
