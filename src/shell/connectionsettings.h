#pragma once

#include "database/connectionurl.h"

#include <QString>

namespace stok {

// The workstation's choice of database as the settings file keeps it: the
// URL the program reads at start (`database/url`, see chooseConnectionUrl)
// and, for PostgreSQL, whether the password is asked for at start
// (`database/askPassword`). No password is ever kept there.
struct ConnectionChoice
{
    ConnectionUrl url;
    bool askPassword = false;
};

// The settings' choice; `inUse` where they hold no URL (or one that does
// not parse).
ConnectionChoice storedConnection(const ConnectionUrl &inUse);
void storeConnection(const ConnectionChoice &choice);
// True when the settings ask for the password of `url` at start: only for
// the URL they hold, not one given on the command line or in STOK_DATABASE.
bool asksPasswordAtStart(const QString &url);

// The password file libpq reads: PGPASSFILE, else ~/.pgpass.
QString pgpassPath();
// Writes "host:port:database:user:password" into pgpassPath() in place of a
// line for the same host, port, database and user, and leaves the file
// readable by its owner only (libpq ignores it otherwise). Returns why it
// failed; empty when written.
QString storePgpass(const ConnectionUrl &url, const QString &password);

} // namespace stok
