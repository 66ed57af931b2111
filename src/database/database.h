#pragma once

#include "database/connectionurl.h"
#include "database/databaseerror.h"
#include "database/rowset.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace stok {

class ProcedureArgs;

// The program's one connection. Statements are plain SQL with positional
// parameters written `:0`, `:1`, ...; every value is bound, never pasted into
// the text. Writes of more than one statement go through a procedure call or
// a Transaction, so that a failure changes nothing.
class Database final
{
public:
    // Opens the connection; throws DatabaseError when it cannot.
    explicit Database(const ConnectionUrl &url);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Backend backend() const { return m_url.backend; }
    const ConnectionUrl &url() const { return m_url; }
    QSqlDatabase handle() const;

    // Runs a statement and returns all of its rows.
    RowSet query(const QString &sql, const QVariantList &args = {});
    // Runs a statement without rows; returns the number of rows it changed.
    int exec(const QString &sql, const QVariantList &args = {});
    // Runs a statement and leaves the forward-only cursor to the caller, for
    // lists that fetch lazily.
    QSqlQuery cursor(const QString &sql, const QVariantList &args = {});

    // Calls a declared procedure with its arguments in the declared order, in
    // one transaction; throws DatabaseError with the reason on any failure.
    RowSet call(const QString &procedure, const QVariantList &args);
    // The same, with the arguments set by their declared names.
    RowSet call(const ProcedureArgs &args);

    // Scope guard: rolls back unless commit() was called. Nested guards join
    // the outermost transaction.
    class Transaction final
    {
    public:
        explicit Transaction(Database &db);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        Database &m_db;
        bool m_outer = false;
        bool m_done = false;
    };

    bool inTransaction() const { return m_depth > 0; }

    // Schema: applies the migrations not yet recorded in schema_version.
    int schemaVersion();
    int latestSchemaVersion() const;
    void migrate();

private:
    void begin();
    void commit();
    void rollback();
    QSqlQuery run(const QString &sql, const QVariantList &args, bool forwardOnly);
    void runRaw(const QString &sql);

    ConnectionUrl m_url;
    QString m_name;
    int m_depth = 0;
};

// Converts `:N` placeholders to positional ones and orders the values to
// match; text inside quotes and `::` casts are left alone.
struct BoundStatement
{
    QString sql;
    QVariantList values;
};
BoundStatement bindPositional(const QString &sql, const QVariantList &args);

// The value as the database layer binds it (exact decimals as text, dates as
// 'yyyy-MM-dd HH:mm:ss', booleans as 0/1).
QVariant toSqlValue(const QVariant &value);

} // namespace stok
