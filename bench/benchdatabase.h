#pragma once

#include "database/database.h"

#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace stok::bench {

// Where a benchmark writes what it measures and what went wrong.
QTextStream &err();

// A database of its own for the run: an SQLite file in a temporary folder, or
// a database created on the given PostgreSQL server and dropped when the run
// ends. `prefix` names the PostgreSQL database, with the process id after it.
class BenchDatabase final
{
public:
    BenchDatabase(const QString &serverUrl, const QString &prefix);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    Database &db() { return *m_db; }
    // Where the run's database is, for other processes of the run.
    const ConnectionUrl &url() const { return m_url; }

private:
    QTemporaryDir m_dir;
    ConnectionUrl m_admin;
    ConnectionUrl m_url;
    bool m_created = false;
    std::unique_ptr<Database> m_db;
};

} // namespace stok::bench
