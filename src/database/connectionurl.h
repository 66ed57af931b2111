#pragma once

#include <QString>

#include <optional>

namespace stok {

enum class Backend { SQLite, PostgreSQL };

// `sqlite:PATH` or `postgresql://user@host:port/name`; a text without a
// scheme (`firm.db`, `./firm.db`, `/srv/firm.db`) is an SQLite file. No password is ever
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

    // Empty when `url` is not one; `problem` then says why, without
    // repeating a password the text may hold.
    static std::optional<ConnectionUrl> parse(const QString &url, QString *problem = nullptr);
    QString toString() const;
};

// The URL to use: the command-line value, else STOK_DATABASE, else the
// settings file, else the embedded file in the user's data folder.
QString chooseConnectionUrl(const QString &commandLine);
// `stok/stok.db` in the user's data folder (~/.local/share by default), the
// file scripts/run creates on the first run.
QString defaultSqlitePath();

} // namespace stok
