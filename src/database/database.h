#pragma once

#include "database/connectionurl.h"
#include "database/databaseerror.h"
#include "database/rowset.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>
#include <memory>
#include <unordered_map>

namespace stok {

class BatchPipeline;
class BatchWriter;
class ProcedureArgs;
class RewriteRows;
class RowReader;
class Statements;
class StreamCursor;
struct BatchColumn;
struct StatementResult;
enum class StreamRows;

// A statement's `:N` placeholders turned positional, once per text: the
// positional text and, in its order, which value each `?` takes. Text inside
// quotes and `::` casts are left alone.
struct PositionalPlan
{
    QString sql;
    QList<int> order; // empty: the text has no `:N` (it may use `?` already)
    int highest = -1;
    QString numbered; // the same with `$1`, `$2`, ... for PostgreSQL
};
PositionalPlan planPositional(const QString &sql);

// The program's one connection. Statements are plain SQL with positional
// parameters written `:0`, `:1`, ...; every value is bound, never pasted into
// the text. Writes of more than one statement go through a procedure call or
// a Transaction, so that a failure changes nothing.
class Database final
{
public:
    // Only `stokctl init` (and test fixtures) may create an SQLite file;
    // everything else refuses a path where no database is.
    enum class OpenMode { MustExist, Create };

    // Opens the connection; throws DatabaseError when it cannot. `password`
    // is a PostgreSQL password typed at start instead of kept in ~/.pgpass:
    // only the driver holds it, to connect again after a lost connection.
    explicit Database(const ConnectionUrl &url, OpenMode mode = OpenMode::MustExist,
                      const QString &password = {});
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Backend backend() const { return m_url.backend; }
    const ConnectionUrl &url() const { return m_url; }
    // What opens another connection to the same firm as this one, a typed
    // password included (held in memory, never logged): for readers that
    // work on threads of their own.
    struct Login
    {
        ConnectionUrl url;
        QString password;
    };
    Login login() const;
    QSqlDatabase handle() const;

    // Runs a statement and returns all of its rows.
    RowSet query(const QString &sql, const QVariantList &args = {});
    // Runs statements in order and returns the rows of each. On PostgreSQL
    // they go out together and cost one round trip; each still runs as a
    // statement of its own, so a later one sees what an earlier one wrote or
    // waited for. Throws at the first that fails; the later ones do not run.
    struct Statement
    {
        QString sql;
        QVariantList args;
    };
    std::vector<RowSet> queries(const std::vector<Statement> &statements);
    // Runs a statement without rows; returns the number of rows it changed.
    int exec(const QString &sql, const QVariantList &args = {});
    // Runs a statement and leaves the forward-only cursor to the caller, for
    // lists that fetch lazily. Unlike query() and exec() it never shares a
    // cached prepared statement, so the caller may keep it open.
    QSqlQuery cursor(const QString &sql, const QVariantList &args = {});

    // Streams a statement's rows with typed accessors (streamcursor.h) for
    // reads too long to hold as QVariants. StreamRows::Many reads
    // through a cursor of the caller's transaction on PostgreSQL.
    StreamCursor stream(const QString &sql, const QVariantList &args, StreamRows rows);
    // Streams a statement's rows one at a time (rowreader.h) with the values
    // query() gives, for reads too long to hold at once.
    std::unique_ptr<RowReader> rows(const QString &sql, const QVariantList &args);
    // SQL for where the row of `alias` is stored, as StreamCursor::rowKey()
    // reads it and updates() finds it again without a look-up of its key.
    QString rowKeySql(const QString &alias) const;
    // SQL for a date and time column as the text StreamCursor::stamp() reads
    // fastest.
    QString stampSql(const QString &column) const;

    // Batched writes (batchwriter.h): rows updated by their row key, each
    // given as the key and then the `sets` values; and new rows. With a
    // pipeline the batches go out on PostgreSQL while the next is built.
    BatchWriter updates(const QString &table, const std::vector<BatchColumn> &sets,
                        BatchPipeline *pipeline = nullptr);
    BatchWriter inserts(const QString &table, const std::vector<BatchColumn> &columns,
                        BatchPipeline *pipeline = nullptr);
    // Updates `rows` by their row keys, each value asked of them as it is
    // written. On SQLite rows close together in a table are rewritten in
    // one pass over it. Throws DatabaseError of kind Moved when a row is no
    // longer where it was read.
    void rewrite(const QString &table, const std::vector<BatchColumn> &sets,
                 const RewriteRows &rows, BatchPipeline *pipeline = nullptr);

    // Calls a declared procedure with its arguments in the declared order, in
    // one transaction; throws DatabaseError with the reason on any failure.
    // Outside a caller's transaction a call that PostgreSQL broke off for a
    // deadlock or a serialization conflict is run again, up to CallAttempts
    // times in all.
    RowSet call(const QString &procedure, const QVariantList &args);
    static constexpr int CallAttempts = 6;
    // The same, with the arguments set by their declared names.
    RowSet call(const ProcedureArgs &args);

    // What a transaction will do. On SQLite a writing one takes the write
    // lock at its start, so that it never fails half way for a lock another
    // took first; a reading one takes none and runs beside the others (WAL).
    enum class Access { Writes, Reads };

    // Scope guard: rolls back unless commit() was called. Nested guards join
    // the outermost transaction.
    class Transaction final
    {
    public:
        explicit Transaction(Database &db, Access access = Access::Writes);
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

    // Told what the user should know although no statement failed, such as a
    // lost connection that was opened again.
    using Notifier = std::function<void(const QString &message)>;
    void setNotifier(Notifier notifier) { m_notifier = std::move(notifier); }
    // Called with true when a statement starts waiting for another
    // workstation's write lock (SQLite), with false when the wait is over.
    using BusyHook = std::function<void(bool waiting)>;
    void setBusyHook(BusyHook hook) { m_busyHook = std::move(hook); }
    // How long a write waits for another workstation before it gives up.
    void setBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }
    // True when the SQLite file could only be opened for reading.
    bool isReadOnly() const { return m_readOnly; }

    // Schema: applies the migrations not yet recorded in schema_version.
    int schemaVersion();
    int latestSchemaVersion() const;
    // Refuses (DatabaseError::Kind::Schema) a schema newer than this program
    // knows and, unless `allowOlder`, one that still needs an upgrade.
    void checkSchema(bool allowOlder = false);
    void migrate();

    // Prepared statements kept per connection, by their text; the least
    // recently used is dropped first. 0 prepares every statement afresh.
    static constexpr int StatementCacheSize = 64;
    void setStatementCacheSize(int statements);

private:
    void begin(Access access);
    void commit();
    void rollback();
    QSqlQuery newQuery() const;
    // Runs `attempt` (which reports a failure in its argument), and once more
    // on a new connection where the old one was lost outside a transaction.
    // A connection that could not be opened again is tried first. `statement()`
    // gives the text the log names when it fails.
    template <typename Describe, typename Attempt>
    void retried(Describe &&statement, Attempt &&attempt);
    StatementResult runStatement(const QString &sql, const QVariantList &args, bool keep);
    void runRaw(const QString &sql);
    DatabaseError errorOf(const QSqlError &error) const;
    // errorOf(), with the driver's whole account and the statement logged.
    DatabaseError failed(const QSqlError &error, const QString &statement) const;
    // Where the connection goes, for the log: no password, no options.
    QString where() const;
    bool connectionLost(const QSqlError &error);
    // Opens a new connection in place of the old; false, with no statements
    // left, when the server does not answer.
    bool reopen();
    // reopen() that tells the notifier, or throws notAnswering().
    void connectAgain();
    DatabaseError notAnswering() const;
    void openStatements();
    void endBusyWait();
    static int busyHandler(void *self, int count);
    const PositionalPlan &plan(const QString &sql);

    ConnectionUrl m_url;
    QString m_name;
    int m_depth = 0;
    bool m_transactionLost = false;
    bool m_readOnly = false;
    std::unique_ptr<Statements> m_statements;
    // Statement texts are few and repeat: each is turned positional once.
    std::unordered_map<QString, PositionalPlan> m_plans;
    int m_cacheSize = StatementCacheSize;
    Notifier m_notifier;
    BusyHook m_busyHook;
    int m_busyTimeoutMs = 10000;
    QElapsedTimer m_busySince;
    bool m_waiting = false;
    bool m_gaveUp = false;
};

// The plan applied to the values: the positional text and the values in its
// order, as the database layer binds them. Throws DatabaseError when the
// values and the placeholders do not match.
struct BoundStatement
{
    QString sql;
    QVariantList values;
};
BoundStatement bindPositional(const PositionalPlan &plan, const QVariantList &args);
BoundStatement bindPositional(const QString &sql, const QVariantList &args);

// The value as the database layer binds it (exact decimals as text, dates as
// 'yyyy-MM-dd HH:mm:ss', booleans as 0/1). Throws DatabaseError for an
// amount SQLite could not keep exactly, so both backends take the same values.
QVariant toSqlValue(const QVariant &value);

// The largest amount, in either sign, that both backends keep to the cent:
// SQLite stores amounts as binary doubles, whose spacing reaches half a cent
// at 2^46.
constexpr Fixed4 kLargestExactAmount = Fixed4::fromRaw((std::int64_t(1) << 46) * 10000 - 100);
// Throws DatabaseError naming `what` when `amount` is beyond kLargestExactAmount.
void checkExactAmount(Fixed4 amount, const QString &what);

} // namespace stok
