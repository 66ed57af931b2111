#pragma once

#include "database/database.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// What the backup tests compare and start from.
namespace stok::test {

// Every row of every table of the database, one line per row ("table|v1|v2..."),
// in a fixed order, for comparing a database with itself at another moment.
QStringList dumpAllTables(Database &db);

// A database with no tables at all: a new SQLite file, or a new PostgreSQL
// database dropped again at the end.
class EmptyDatabase final
{
public:
    explicit EmptyDatabase(Backend backend);
    ~EmptyDatabase();
    EmptyDatabase(const EmptyDatabase &) = delete;
    EmptyDatabase &operator=(const EmptyDatabase &) = delete;

    const ConnectionUrl &url() const { return m_url; }
    // Opens a connection (the SQLite file is created by the first).
    std::unique_ptr<Database> open() const;

private:
    QTemporaryDir m_dir;
    ConnectionUrl m_url;
};

// Applies the migrations up to `version` as an older program did.
void migrateUpTo(Database &db, int version);

} // namespace stok::test
