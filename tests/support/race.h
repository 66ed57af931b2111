#pragma once

#include "database/database.h"
#include "testdatabase.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

namespace stok::test {

using Writer = std::function<void(Database &)>;

// Two workstations write at once: `second` runs on its own connection while
// `first` is still open in a transaction on the test's connection. On
// PostgreSQL the first commits once the second waits for its rows; on
// SQLite the second waits for the first's transaction. Returns the second's
// failure, empty when it succeeded.
inline QString race(TestDatabase &t, const Writer &first, const Writer &second)
{
    Database &db = t.db();
    Database::Transaction tx(db);
    first(db);
    QString failed;
    std::atomic<bool> done = false;
    std::thread other([&] {
        try {
            Database again(t.url());
            second(again);
        } catch (const DatabaseError &e) {
            failed = e.message();
        }
        done = true;
    });
    if (t.url().backend == Backend::PostgreSQL) {
        const std::unique_ptr<Database> watcher = t.connectAgain();
        const QString waiting =
            QStringLiteral("select count(*) as n from pg_stat_activity "
                           "where datname=current_database() and wait_event_type='Lock'");
        for (int i = 0; i < 3000 && !done && watcher->query(waiting).integer(0, u"n") == 0; ++i)
            QThread::msleep(10);
    }
    tx.commit();
    other.join();
    return failed;
}

} // namespace stok::test
