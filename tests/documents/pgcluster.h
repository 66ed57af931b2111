#pragma once

#include "database/connectionurl.h"

#include <QString>
#include <QTemporaryDir>

namespace stok::test {

// A PostgreSQL server of the test's own, in a temporary folder on a free
// port, that the test stops and starts as an administrator would. Run as
// root, the server belongs to the postgres user, since PostgreSQL refuses
// to run as root.
class PgCluster final
{
public:
    // Where this system keeps PostgreSQL's programs (the newest version);
    // empty when it has none.
    static QString programs();

    // Creates the cluster and starts it; error() says what failed.
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    bool start();
    // Stops at once, ending every session as a shutdown does.
    bool stop();
    bool isRunning() const { return m_running; }
    const QString &error() const { return m_error; }
    // The server's own database as postgres.
    ConnectionUrl url() const;

private:
    bool run(const QString &program, const QStringList &args);

    QTemporaryDir m_dir;
    QString m_programs;
    QString m_user; // who runs the server's programs; empty: this process's user
    int m_port = 0;
    bool m_running = false;
    QString m_error;
};

} // namespace stok::test
