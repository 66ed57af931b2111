#pragma once

#include <QString>

#include <optional>

namespace stok {

enum class Backend { SQLite, PostgreSQL };

// `sqlite:PATH` or `postgresql://user@host:port/name`. No password is ever
// part of it: PostgreSQL takes PGPASSWORD or ~/.pgpass as libpq does.
struct ConnectionUrl
{
    Backend backend = Backend::SQLite;
    QString path; // SQLite file
    QString user;
    QString host;
    int port = 5432;
    QString database;
    QString options; // libpq connect options after '?', e.g. sslmode=require

    static std::optional<ConnectionUrl> parse(const QString &url);
    QString toString() const;
};

// The URL to use: the command-line value, else STOK_DATABASE, else the
// settings file, else the embedded file in the user's data folder.
QString chooseConnectionUrl(const QString &commandLine);
QString defaultSqlitePath();

} // namespace stok
