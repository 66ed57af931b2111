#include "database/batchwriter.h"

#include "database/database.h"
#include "database/databaseerror.h"
#include "database/statements.h"

#include <QScopeGuard>
#include <QStringList>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace stok {

namespace {

constexpr qsizetype kBatchRows = 1000;

DatabaseError moved()
{
    return DatabaseError(QStringLiteral("a row written back is no longer where it was read"),
                         DatabaseError::Kind::Moved);
}

// Amounts as decimal text with two decimals, written into `out` (at least
// 24 characters); returns the length. Both backends read the text exactly.
int moneyText(Fixed4 v, char *out)
{
    const std::int64_t cents = v.rounded(2).raw() / (Fixed4::Scale / 100);
    const std::uint64_t magnitude =
        cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    char *p = out;
    if (cents < 0)
        *p++ = '-';
    p = std::to_chars(p, out + 24, magnitude / 100).ptr;
    *p++ = '.';
    *p++ = char('0' + magnitude % 100 / 10);
    *p++ = char('0' + magnitude % 10);
    return int(p - out);
}

// An amount as SQLite stores the decimal text the database layer binds: a
// double of whole cents / 100, the same without writing and parsing text
// (checked for 4,000,000 amounts up to 10^11, none differed).
double sqliteAmount(Fixed4 v)
{
    return double(v.rounded(2).raw() / (Fixed4::Scale / 100)) / 100;
}

QString castType(BatchType t, Backend backend)
{
    const bool sqlite = backend == Backend::SQLite;
    switch (t) {
    case BatchType::Text:
        return QStringLiteral("citext");
    case BatchType::Integer:
        return QStringLiteral("integer");
    case BatchType::Decimal:
        return QStringLiteral("decimal(18,2)");
    case BatchType::DateTime:
        // SQLite keeps dates as text; a cast to a numeric type would keep the year only.
        return sqlite ? QStringLiteral("text") : QStringLiteral("timestamp");
    case BatchType::RowKey:
        return sqlite ? QStringLiteral("integer") : QStringLiteral("tid");
    }
    return {};
}

QString rowKeyColumn(Backend backend)
{
    return backend == Backend::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

// SQLite: the rows of one table rewritten in one pass over the stretch of
// it they lie in, each row's new values asked of the caller through a
// function of the program as the pass reaches it. A year's document lines
// took 2.4 s to write this way against 3.3 s one statement a row (each a
// look-up of the row from the table's root). Only for rows close together:
// a few rows of a long table are still found one by one.
class SqlitePatch final
{
public:
    SqlitePatch(sqlite3 *db, const QString &table, const BatchColumns &sets,
                const RewriteRows &rows)
        : m_db(db)
        , m_table(table)
        , m_sets(sets)
        , m_rows(rows)
    {}

    // At least one row in eight of the stretch is written.
    static bool dense(const RewriteRows &rows)
    {
        return rows.size() > 0 &&
               qint64(rows.size()) * 8 >= rows.place(rows.size() - 1) - rows.place(0) + 1;
    }

    void run()
    {
        if (sqlite3_create_function_v2(m_db, kFunction, 2, SQLITE_UTF8, this, &value, nullptr,
                                       nullptr, nullptr) != SQLITE_OK)
            throw error();
        const auto unregister = qScopeGuard([this] {
            sqlite3_create_function_v2(m_db, kFunction, 2, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
        });
        QStringList assign;
        for (size_t c = 0; c < m_sets.size(); ++c)
            assign.append(QStringLiteral("%1=%2(rowid, %3)")
                              .arg(m_sets[c].name, QLatin1String(kFunction))
                              .arg(c + 1));
        const QByteArray sql = QStringLiteral("update %1 set %2 where rowid between ?1 and ?2 "
                                              "and %3(rowid, 0)")
                                   .arg(m_table, assign.join(u", "), QLatin1String(kFunction))
                                   .toUtf8();
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) !=
            SQLITE_OK)
            throw error();
        const auto finalize = qScopeGuard([statement] { sqlite3_finalize(statement); });
        sqlite3_bind_int64(statement, 1, m_rows.place(0));
        sqlite3_bind_int64(statement, 2, m_rows.place(m_rows.size() - 1));
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw error();
        if (sqlite3_changes64(m_db) != qint64(m_rows.size()))
            throw moved();
    }

private:
    static constexpr const char *kFunction = "stok_rewrite_row";

    DatabaseError error() const { return DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

    // The row of a rowid; -1 when it is not one to write. The pass asks in
    // rowid order, so the row after the last one found is tried first.
    qsizetype find(qint64 rowid)
    {
        const qsizetype n = m_rows.size();
        if (m_at < n && m_rows.place(m_at) == rowid)
            return m_at;
        if (m_at + 1 < n && m_rows.place(m_at + 1) == rowid)
            return ++m_at;
        qsizetype low = 0, high = n;
        while (low < high) {
            const qsizetype mid = (low + high) / 2;
            if (m_rows.place(mid) < rowid)
                low = mid + 1;
            else
                high = mid;
        }
        if (low == n || m_rows.place(low) != rowid)
            return -1;
        m_at = low;
        return low;
    }

    // stok_rewrite_row(rowid, 0): whether the row is one to write;
    // (rowid, c): its value of set column c, stored as BatchWriter binds it.
    static void value(sqlite3_context *context, int, sqlite3_value **args)
    {
        auto *patch = static_cast<SqlitePatch *>(sqlite3_user_data(context));
        const qsizetype row = patch->find(sqlite3_value_int64(args[0]));
        const int column = sqlite3_value_int(args[1]);
        if (column == 0 || row < 0) {
            sqlite3_result_int(context, row >= 0 ? 1 : 0);
            return;
        }
        const RewriteRows::Value v = patch->m_rows.value(row, column - 1);
        if (const Fixed4 *amount = std::get_if<Fixed4>(&v)) {
            sqlite3_result_double(context, sqliteAmount(*amount));
        } else if (const int *number = std::get_if<int>(&v)) {
            sqlite3_result_int(context, *number);
        } else if (const QString *text = *std::get_if<const QString *>(&v); !text) {
            sqlite3_result_null(context);
        } else {
            if (*text != patch->m_lastText) {
                patch->m_lastText = *text;
                patch->m_lastUtf8 = text->toUtf8();
            }
            sqlite3_result_text(context, patch->m_lastUtf8.constData(),
                                int(patch->m_lastUtf8.size()), SQLITE_TRANSIENT);
        }
    }

    sqlite3 *m_db;
    QString m_table;
    const BatchColumns &m_sets;
    const RewriteRows &m_rows;
    qsizetype m_at = 0;
    QString m_lastText; // the last text returned, and its UTF-8
    QByteArray m_lastUtf8;
};

} // namespace

BatchPipeline::BatchPipeline(Database &db)
{
    if (db.backend() != Backend::SQLite) {
        m_conn = postgresHandle(db.handle());
        if (!m_conn)
            throw DatabaseError(QStringLiteral("no PostgreSQL connection"));
    }
}

BatchPipeline::~BatchPipeline()
{
    // Left by an error: the rest of the batch is of no use.
    if (m_conn && m_expected >= 0) {
        while (PGresult *left = PQgetResult(m_conn))
            PQclear(left);
    }
}

void BatchPipeline::send(const QByteArray &sql, const QByteArray &value, int rows)
{
    finish();
    const char *values[] = {value.constData()};
    if (!PQsendQueryParams(m_conn, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0))
        throw DatabaseError(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
    m_expected = rows;
}

void BatchPipeline::finish()
{
    if (m_expected < 0)
        return;
    const int expected = std::exchange(m_expected, -1);
    QString error;
    qint64 changed = -1;
    while (PGresult *result = PQgetResult(m_conn)) {
        if (PQresultStatus(result) == PGRES_COMMAND_OK)
            changed = std::atoll(PQcmdTuples(result));
        else if (error.isEmpty())
            error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        PQclear(result);
    }
    if (!error.isEmpty())
        throw DatabaseError(error);
    if (changed != expected)
        throw moved();
}

BatchWriter::BatchWriter(Database &db, const QString &table, const BatchColumns &keys,
                         const BatchColumns &sets, BatchPipeline *pipeline)
    : m_db(db)
    , m_pipeline(pipeline && pipeline->m_conn ? pipeline : nullptr)
{
    const bool insert = keys.empty();
    BatchColumns all = keys;
    all.insert(all.end(), sets.begin(), sets.end());
    const bool sqlite = db.backend() == Backend::SQLite;
    // SQLite: the values bound; PostgreSQL: the columns of the rows read from the array.
    QStringList names, values, fromArray, match, assign;
    for (size_t c = 0; c < all.size(); ++c) {
        const auto &[column, type] = all[c];
        // SQLite: each value bound as its column stores it (run()), so no cast.
        const QString value =
            sqlite ? QStringLiteral("?%1").arg(c + 1) : QStringLiteral("v.column%1").arg(c + 1);
        names.append(column);
        values.append(value);
        fromArray.append(QStringLiteral("cast(e ->> %1 as %2) as column%3")
                             .arg(c)
                             .arg(castType(type, db.backend()))
                             .arg(c + 1));
        if (c < keys.size())
            match.append(QStringLiteral("%1.%2=%3").arg(table, column, value));
        else
            assign.append(QStringLiteral("%1=%2").arg(column, value));
    }
    const QString where = match.join(QStringLiteral(" and "));
    if (sqlite) {
        m_columns = int(all.size());
        prepare(insert ? QStringLiteral("insert into %1(%2) values (%3)")
                             .arg(table, names.join(u", "), values.join(u", "))
                       : QStringLiteral("update %1 set %2 where %3")
                             .arg(table, assign.join(u", "), where));
        return;
    }
    const QString rows =
        QStringLiteral("(select %1 from jsonb_array_elements(cast(%2 as jsonb)) e)")
            .arg(fromArray.join(u", "), m_pipeline ? QStringLiteral("$1") : QStringLiteral(":0"));
    m_sql = (insert ? QStringLiteral("insert into %1(%2) select * from %3 as v")
                          .arg(table, names.join(u", "), rows)
                    : QStringLiteral("update %1 set %2 from %3 as v where %4")
                          .arg(table, assign.join(u", "), rows, where))
                .toUtf8();
}

BatchWriter::~BatchWriter()
{
    sqlite3_finalize(m_statement);
}

void BatchWriter::add(const QVariantList &row)
{
    if (m_statement) {
        run(row);
        return;
    }
    m_text += m_rows == 0 ? '[' : ',';
    m_text += '[';
    bool first = true;
    for (const QVariant &v : row) {
        if (!first)
            m_text += ',';
        first = false;
        appendValue(v);
    }
    m_text += ']';
    if (++m_rows == kBatchRows)
        flush();
}

void BatchWriter::flush()
{
    if (m_rows == 0)
        return;
    m_text += ']';
    if (m_pipeline) {
        m_pipeline->send(m_sql, m_text, int(m_rows));
    } else if (m_db.exec(QString::fromUtf8(m_sql), {QString::fromUtf8(m_text)}) != m_rows) {
        throw moved();
    }
    m_text.clear();
    m_rows = 0;
}

void BatchWriter::prepare(const QString &sql)
{
    m_handle = sqliteHandle(m_db.handle());
    if (!m_handle)
        throw DatabaseError(QStringLiteral("no SQLite handle"));
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_statement, nullptr) != SQLITE_OK)
        failSqlite();
}

void BatchWriter::failSqlite() const
{
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

// Amounts as doubles of whole cents / 100: what SQLite makes of the decimal
// text the database layer binds, without formatting and parsing it again.
// Dates as text, as SQLite keeps them.
void BatchWriter::run(const QVariantList &row)
{
    if (row.size() != m_columns)
        throw DatabaseError(
            QStringLiteral("a row of %1 values for %2 columns").arg(row.size()).arg(m_columns));
    m_texts.resize(size_t(m_columns));
    for (int i = 0; i < m_columns; ++i) {
        const QVariant &v = row.at(i);
        QByteArray &text = m_texts[size_t(i)];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_statement, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(m_statement, i + 1, v.toLongLong());
        } else if (v.userType() == qMetaTypeId<Fixed4>()) {
            rc = sqlite3_bind_double(m_statement, i + 1, sqliteAmount(v.value<Fixed4>()));
        } else {
            if (v.typeId() == QMetaType::QDateTime)
                text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            else
                text = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_statement, i + 1, text.constData(), int(text.size()),
                                   SQLITE_STATIC);
        }
        if (rc != SQLITE_OK)
            failSqlite();
    }
    const int rc = sqlite3_step(m_statement);
    sqlite3_reset(m_statement);
    if (rc != SQLITE_DONE)
        failSqlite();
    if (sqlite3_changes(m_handle) != 1)
        throw moved();
}

// Written straight into the array's text: building JSON objects first cost
// as much as the database's work.
void BatchWriter::appendValue(const QVariant &v)
{
    if (v.isNull()) {
        m_text += "null";
        return;
    }
    if (v.userType() == qMetaTypeId<Fixed4>()) {
        char digits[24];
        m_text += '"';
        m_text.append(digits, moneyText(v.value<Fixed4>(), digits));
        m_text += '"';
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        m_text += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::QDateTime:
        m_text +=
            '"' + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + '"';
        return;
    default:
        appendText(v.toString().toUtf8());
    }
}

void BatchWriter::appendText(const QByteArray &text)
{
    m_text += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            m_text += escaped;
        } else {
            m_text += c;
        }
    }
    m_text += '"';
}

BatchWriter Database::updates(const QString &table, const BatchColumns &sets,
                              BatchPipeline *pipeline)
{
    return BatchWriter(*this, table, {{rowKeyColumn(backend()), BatchType::RowKey}}, sets,
                       pipeline);
}

BatchWriter Database::inserts(const QString &table, const BatchColumns &columns,
                              BatchPipeline *pipeline)
{
    return BatchWriter(*this, table, {}, columns, pipeline);
}

void Database::rewrite(const QString &table, const BatchColumns &sets, const RewriteRows &rows,
                       BatchPipeline *pipeline)
{
    if (rows.size() == 0)
        return;
    if (backend() == Backend::SQLite && SqlitePatch::dense(rows)) {
        sqlite3 *handle = sqliteHandle(this->handle());
        if (!handle)
            throw DatabaseError(QStringLiteral("no SQLite handle"));
        SqlitePatch(handle, table, sets, rows).run();
        return;
    }
    BatchWriter writer = updates(table, sets, pipeline);
    QVariantList row;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        row.clear();
        row.append(rows.rowKey(r));
        for (int c = 0; c < int(sets.size()); ++c) {
            const RewriteRows::Value v = rows.value(r, c);
            if (const Fixed4 *amount = std::get_if<Fixed4>(&v))
                row.append(QVariant::fromValue(*amount));
            else if (const int *number = std::get_if<int>(&v))
                row.append(*number);
            else if (const QString *text = *std::get_if<const QString *>(&v))
                row.append(*text);
            else
                row.append(QVariant());
        }
        writer.add(row);
    }
    writer.flush();
}

QString Database::rowKeySql(const QString &alias) const
{
    return backend() == Backend::SQLite ? alias + QStringLiteral(".rowid")
                                        : QStringLiteral("cast(%1.ctid as text)").arg(alias);
}

} // namespace stok
