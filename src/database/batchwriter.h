#pragma once

#include "core/fixed4.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace stok {

class Database;

// How a batch hands a column's values to the database, so both backends
// compare and store them as the table does.
enum class BatchType {
    Text,
    Integer,
    Decimal,  // decimal(18,2): exact to the cent
    DateTime, // 'yyyy-MM-dd HH:mm:ss'
    RowKey,   // where the row is stored, as StreamCursor::rowKey() reads it
};

struct BatchColumn
{
    QString name;
    BatchType type;
};
using BatchColumns = std::vector<BatchColumn>;

// PostgreSQL writes one batch while the client builds the next: a long
// write waiting for each batch leaves one of the two idle. One batch of any
// writer given the pipeline is in flight at a time, and nothing else may use
// the connection until finish(). On SQLite, in process, there is nothing to
// wait for and the pipeline does nothing.
class BatchPipeline final
{
public:
    explicit BatchPipeline(Database &db);
    ~BatchPipeline();
    BatchPipeline(const BatchPipeline &) = delete;
    BatchPipeline &operator=(const BatchPipeline &) = delete;

    // Waits for the batch sent last; throws DatabaseError when it failed,
    // of kind Moved when it wrote another number of rows than it held.
    void finish();

private:
    friend class BatchWriter;
    void send(const QByteArray &sql, const QByteArray &value, int rows);

    pg_conn *m_conn = nullptr;
    int m_expected = -1;
};

// Many rows written into one table: updates of rows by where they are
// stored (Database::updates), or new rows (Database::inserts).
//
// PostgreSQL reads up to 1,000 rows from one bound jsonb array per
// statement: a round trip per row would cost more than the writes, and json
// would be parsed again for every value taken out of a row. SQLite, in
// process, runs a prepared statement per row with the values bound to it
// directly: a JSON row costs SQLite a parse per column, and a subquery of
// rows a temporary table per statement. Without a pipeline each batch is a
// statement the database layer keeps prepared, for callers that write a few
// rows often.
class BatchWriter final
{
public:
    ~BatchWriter();
    BatchWriter(const BatchWriter &) = delete;
    BatchWriter &operator=(const BatchWriter &) = delete;

    // One row: for an update the row key, then the set columns' values; for
    // an insert every column's. Amounts as Fixed4, whole numbers as int or
    // qint64, dates as QDateTime, texts as QString, null as a null QVariant.
    // May write at once; throws DatabaseError.
    void add(const QVariantList &row);
    // Writes what add() held back. An update that found fewer rows than it
    // was given throws DatabaseError of kind Moved.
    void flush();

private:
    friend class Database;
    BatchWriter(Database &db, const QString &table, const BatchColumns &keys,
                const BatchColumns &sets, BatchPipeline *pipeline);

    void prepare(const QString &sql);
    [[noreturn]] void failSqlite() const;
    void run(const QVariantList &row);
    void appendValue(const QVariant &v);
    void appendText(const QByteArray &text);

    Database &m_db;
    BatchPipeline *m_pipeline;
    QByteArray m_sql;
    QByteArray m_text; // the JSON array so far
    qsizetype m_rows = 0;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    int m_columns = 0;
    std::vector<QByteArray> m_texts; // bound until the next row
};

// Rows a caller updates by where they are stored, in storage order, each
// value asked for as it is written: a long list is never held as QVariants.
class RewriteRows
{
public:
    using Value = std::variant<Fixed4, const QString *, int>;
    virtual ~RewriteRows() = default;
    virtual qsizetype size() const = 0;
    // As StreamCursor::rowKey() read it, and rowKeyPlace() of it; ascending.
    virtual const QVariant &rowKey(qsizetype row) const = 0;
    virtual qint64 place(qsizetype row) const = 0;
    // The value of the `column`th set column.
    virtual Value value(qsizetype row, int column) const = 0;
};

} // namespace stok
