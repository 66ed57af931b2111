#pragma once

#include "database/rowreader.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace stok {

class DatabaseError;

// The connection of the backend's own library under one Qt opened; nullptr
// when its driver holds none of that library.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
pg_conn *postgresHandle(const QSqlDatabase &db);

// What one statement returned.
struct StatementResult
{
    QStringList columns;
    QList<QVariantList> rows;
    int changed = 0;
};

// One statement of a batch: its text and its values in order.
struct BatchStatement
{
    QString sql;
    QVariantList values;
};

// The statements of one connection, run straight through the backend's own
// library: Qt's drivers bind every value through a name built for it and
// PostgreSQL's even pastes each value into an EXECUTE text, which cost more
// than the database's own work on a short statement. Values and results
// have the types the Qt drivers give them. Prepared statements are kept by
// their text, the least recently used dropped first.
class Statements
{
public:
    virtual ~Statements() = default;
    // Runs `sql` with `values` bound in order (no values: run as it stands);
    // `keep` keeps it prepared for the next call. Returns false with the
    // reason in `error`.
    virtual bool run(const QString &sql, const QVariantList &values, bool keep,
                     StatementResult &out, QSqlError &error) = 0;
    // Runs `batch` in order, each statement kept as run() keeps it, one
    // result each in `out`; stops at the first that fails. Each runs as a
    // statement of its own (on PostgreSQL with a snapshot of its own), only
    // the waiting for the results is shared.
    virtual bool runBatch(const std::vector<BatchStatement> &batch,
                          std::vector<StatementResult> &out, QSqlError &error);
    // Drops every kept statement.
    virtual void clear() = 0;
    void setCacheSize(int statements)
    {
        clear();
        m_cacheSize = statements;
    }

protected:
    int m_cacheSize = 0;
};

// Through SQLite itself (Qt's driver turned every text into UTF-16 and kept a
// row cache). The statement is positional (`?`).
std::unique_ptr<RowReader> sqliteRows(const QSqlDatabase &db, const QString &sql,
                                      const QVariantList &values);

// Through libpq in single-row mode, so one row is held at a time. The
// statement is numbered (`$1`). Rows not read when the reader goes are
// cancelled on the server.
std::unique_ptr<RowReader> postgresRows(const QSqlDatabase &db, const QString &sql,
                                        const QVariantList &values);

// Nullptr when the connection's driver gives no handle of its library.
std::unique_ptr<Statements> sqliteStatements(const QSqlDatabase &db, int cacheSize);
std::unique_ptr<Statements> postgresStatements(const QSqlDatabase &db, int cacheSize);

} // namespace stok
