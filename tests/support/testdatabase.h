#pragma once

#include "database/database.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace stok::test {

// A fresh database for one test: a copy of a prepared SQLite file, or a new
// PostgreSQL database cloned from a prepared template.
class TestDatabase final
{
public:
    enum class Content { Schema, Firm, Demo };

    TestDatabase(Backend backend, Content content = Content::Demo);
    ~TestDatabase();

    Database &db() { return *m_db; }
    Database *operator->() { return m_db.get(); }
    ConnectionUrl url() const { return m_url; }
    // Opens a second connection to the same database (another workstation).
    std::unique_ptr<Database> connectAgain() const;

    // The backends this run tests: SQLite always, PostgreSQL when
    // STOK_TEST_PG_URL is set.
    static QList<Backend> backends();
    static const char *name(Backend b) { return b == Backend::SQLite ? "sqlite" : "postgresql"; }
    // The password of SA in every test database.
    static QString adminPassword() { return QStringLiteral("rahasia"); }
    // The working period of SA in the demo content.
    static constexpr int demoYear = 2007;
    static constexpr int demoMonth = 3;

private:
    ConnectionUrl m_url;
    std::unique_ptr<Database> m_db;
    QString m_pgName;
};

// Adds a "backend" column for every tested backend to a data-driven test.
void addBackendRows();

} // namespace stok::test

Q_DECLARE_METATYPE(stok::Backend)
