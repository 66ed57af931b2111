#include "server/recalc.h"

#include "database/database.h"
#include "database/procedures.h"
#include "database/statements.h"
#include "server/goods.h"
#include "server/posting.h"

#include <QHash>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>

namespace stok::server {

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

// The movements documents post. The recalculation rebuilds these and leaves
// the others (opening, transfers and the server's own) as they stand.
constexpr Movement kDocumentMovements[] = {
    Movement::Purchase,     Movement::PurchaseReturn, Movement::Sale,       Movement::SalesReturn,
    Movement::AdjustmentIn, Movement::AdjustmentOut,  Movement::Production, Movement::Material,
};
constexpr int kSlots = int(std::size(kDocumentMovements));

int slotOf(Movement movement)
{
    for (int i = 0; i < kSlots; ++i) {
        if (kDocumentMovements[i] == movement)
            return i;
    }
    return -1;
}

// The signed sum of the value columns, as stockBalance() sums the quantities.
QString valueBalance(const QString &alias)
{
    QString sql;
    for (const MovementColumns &m : movements()) {
        if (m.sign < 0)
            sql += u'-';
        else if (!sql.isEmpty())
            sql += u'+';
        sql += alias + u'.' + name(m.value);
    }
    return sql;
}

// A rowid, or a ctid "(page,item)" as one number in the same order.
qint64 placeOf(const QVariant &rowKey)
{
    if (rowKey.typeId() != QMetaType::QString)
        return rowKey.toLongLong();
    const QString text = rowKey.toString();
    const qsizetype comma = text.indexOf(u',');
    return text.mid(1, comma - 1).toLongLong() * 65536 +
           text.mid(comma + 1).chopped(1).toLongLong();
}

QDate dateOf(qint64 stamp)
{
    const qint64 day = stamp / 1000000;
    return QDate(int(day / 10000), int(day / 100 % 100), int(day % 100));
}

int monthOf(qint64 stamp)
{
    return int(stamp / 100000000 % 100);
}

qint64 periodStamp(Period p)
{
    return qint64(p.year) * 100 + p.month;
}

sqlite3 *sqliteOf(Database &db)
{
    if (sqlite3 *handle = sqliteHandle(db.handle()))
        return handle;
    throw DatabaseError(QStringLiteral("no SQLite handle"));
}

// yyyyMMddhhmmss of "yyyy-MM-dd[ hh:mm:ss]", -1 when the text is not that.
qint64 stampText(const char *s, qsizetype size)
{
    const auto number = [s](int from, int length) -> qint64 {
        qint64 n = 0;
        for (int i = from; i < from + length; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return -1;
            n = n * 10 + (s[i] - '0');
        }
        return n;
    };
    if (size < 10 || s[4] != '-' || s[7] != '-')
        return -1;
    const qint64 year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const bool timed = size >= 19;
    const qint64 hour = timed ? number(11, 2) : 0, minute = timed ? number(14, 2) : 0,
                 second = timed ? number(17, 2) : 0;
    if (year <= 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return -1;
    return ((year * 100 + month) * 100 + day) * 1000000 + (hour * 100 + minute) * 100 + second;
}

// SQLite hands amounts back as doubles. The columns hold at most four
// decimals, so the nearest ten-thousandth, rounded as Fixed4 rounds, is what
// fromVariant's round trip through decimal text gives, at a fraction of its
// cost (that text was a tenth of a SQLite recalculation).
Fixed4 amountOf(double d)
{
    if (std::isfinite(d) && std::abs(d) < 1e11)
        return Fixed4::fromRaw(std::llround(d * double(Fixed4::Scale))).rounded(2);
    return Fixed4::fromDouble(d, 2);
}

PGconn *postgresOf(Database &db)
{
    if (PGconn *handle = postgresHandle(db.handle()))
        return handle;
    throw DatabaseError(QStringLiteral("no PostgreSQL connection"));
}

// An amount as PostgreSQL writes a decimal ("-12.5", "3.00"), to two
// decimals as the columns hold them; nothing for any other text.
std::optional<Fixed4> decimalText(const char *s, int size)
{
    const char *end = s + size;
    const bool negative = s < end && *s == '-';
    s += negative ? 1 : 0;
    std::int64_t whole = 0;
    const auto [afterWhole, ec] = std::from_chars(s, end, whole);
    if (ec != std::errc() || whole > std::int64_t(1e12))
        return std::nullopt;
    std::int64_t fraction = 0;
    int decimals = 0;
    if (afterWhole < end) {
        if (*afterWhole != '.')
            return std::nullopt;
        for (const char *p = afterWhole + 1; p < end; ++p) {
            if (*p < '0' || *p > '9' || ++decimals > 2)
                return std::nullopt;
            fraction = fraction * 10 + (*p - '0');
        }
    }
    for (int d = decimals; d < 4; ++d)
        fraction *= 10;
    const std::int64_t raw = whole * Fixed4::Scale + fraction;
    return Fixed4::fromRaw(negative ? -raw : raw);
}

// The rows of one read, looked up by column position. On SQLite straight
// from SQLite's statement: a QVariant per value through Qt's driver cost a
// quarter of the recalculation. On PostgreSQL a read of a whole kind goes
// through a cursor of the step's transaction, some thousand rows a fetch,
// each value read from libpq's text: the whole result as QVariants took
// more of the client's time than the valuation. Between fetches the
// connection is free for the caller's own statements. One item's few rows
// are read at once by the database layer, whose prepared statements the
// next item's read uses again: a cursor costs three round trips more.
class Reader final
{
public:
    Reader(Database &db, const QString &sql, const QVariantList &args, bool wholeKind)
    {
        if (db.backend() != Backend::SQLite && !wholeKind) {
            m_rows = db.query(sql, args);
            return;
        }
        if (db.backend() != Backend::SQLite) {
            m_conn = postgresOf(db);
            if (PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
                throw DatabaseError(QStringLiteral("a recalculation reads inside its transaction"));
            static std::atomic<quint64> cursors = 0;
            m_cursor = "stok_recalc_" + QByteArray::number(++cursors);
            db.exec(QStringLiteral("set local cursor_tuple_fraction = 1"));
            db.exec(QStringLiteral("declare %1 no scroll cursor for %2")
                        .arg(QString::fromLatin1(m_cursor), sql),
                    args);
            fetch();
            return;
        }
        m_handle = sqliteOf(db);
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement,
                               nullptr) != SQLITE_OK)
            throw error();
        for (qsizetype i = 0; i < args.size(); ++i) {
            const int at = sqlite3_bind_parameter_index(m_statement,
                                                        (":" + QByteArray::number(i)).constData());
            if (at == 0)
                continue;
            const QVariant &v = args.at(i);
            int rc = SQLITE_OK;
            if (v.isNull()) {
                rc = sqlite3_bind_null(m_statement, at);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                rc = sqlite3_bind_int64(m_statement, at, v.toLongLong());
            } else {
                const QByteArray value =
                    v.typeId() == QMetaType::QDateTime
                        ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()
                        : v.toString().toUtf8();
                rc = sqlite3_bind_text(m_statement, at, value.constData(), int(value.size()),
                                       SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) {
                // No destructor runs for a reader that was never made.
                const DatabaseError e = error();
                sqlite3_finalize(m_statement);
                throw e;
            }
        }
    }
    ~Reader()
    {
        sqlite3_finalize(m_statement);
        PQclear(m_result);
        if (m_conn && PQtransactionStatus(m_conn) == PQTRANS_INTRANS)
            PQclear(PQexec(m_conn, ("close " + m_cursor).constData()));
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    bool next()
    {
        if (inRows())
            return ++m_row < m_rows.size();
        if (m_conn) {
            if (++m_row < PQntuples(m_result))
                return true;
            if (PQntuples(m_result) < kFetch)
                return false;
            fetch();
            m_row = 0;
            return PQntuples(m_result) > 0;
        }
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw error();
        return false;
    }

    int column(const char *column) const
    {
        if (inRows()) {
            const int i = m_rows.indexOf(name(column));
            if (i < 0)
                throw DatabaseError(QStringLiteral("no column %1 in the result").arg(name(column)));
            return i;
        }
        const int count = m_conn ? PQnfields(m_result) : sqlite3_column_count(m_statement);
        for (int i = 0; i < count; ++i) {
            const char *field = m_conn ? PQfname(m_result, i) : sqlite3_column_name(m_statement, i);
            if (qstricmp(field, column) == 0)
                return i;
        }
        throw DatabaseError(QStringLiteral("no column %1 in the result").arg(name(column)));
    }

    QString text(int c) const
    {
        if (inRows())
            return sqlvalue::toText(value(c));
        if (m_conn)
            return PQgetisnull(m_result, m_row, c)
                       ? QString()
                       : QString::fromUtf8(PQgetvalue(m_result, m_row, c),
                                           PQgetlength(m_result, m_row, c));
        switch (sqlite3_column_type(m_statement, c)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(m_statement, c));
        case SQLITE_FLOAT:
            return Fixed4::fromDouble(sqlite3_column_double(m_statement, c)).toString();
        default:
            return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c)),
                sqlite3_column_bytes(m_statement, c));
        }
    }

    Fixed4 amount(int c) const
    {
        if (inRows()) {
            const QVariant &v = value(c);
            return v.typeId() == QMetaType::Double ? amountOf(v.toDouble())
                                                   : Fixed4::fromVariant(v, 2);
        }
        if (m_conn) {
            if (PQgetisnull(m_result, m_row, c))
                return {};
            if (const auto exact =
                    decimalText(PQgetvalue(m_result, m_row, c), PQgetlength(m_result, m_row, c)))
                return *exact;
            return Fixed4::fromVariant(text(c), 2);
        }
        switch (sqlite3_column_type(m_statement, c)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_FLOAT:
            return amountOf(sqlite3_column_double(m_statement, c));
        case SQLITE_INTEGER:
            return Fixed4::fromVariant(sqlite3_column_int64(m_statement, c));
        default:
            return Fixed4::fromVariant(text(c), 2);
        }
    }

    qint64 integer(int c) const
    {
        if (m_statement && sqlite3_column_type(m_statement, c) == SQLITE_INTEGER)
            return sqlite3_column_int64(m_statement, c);
        if (m_conn && PQgetisnull(m_result, m_row, c))
            return 0;
        return Fixed4::fromVariant(inRows() ? value(c) : QVariant(text(c)), 0).toInteger();
    }

    // yyyyMMddhhmmss of a stored date and time, 0 for none: sorts as the
    // dates do. SQLite keeps dates as text; PostgreSQL's are read as text
    // (stampSql) or come as QDateTime.
    qint64 stamp(int c) const
    {
        if (inRows())
            return stampOf(value(c));
        const bool null = m_conn ? bool(PQgetisnull(m_result, m_row, c))
                                 : sqlite3_column_type(m_statement, c) == SQLITE_NULL;
        if (null)
            return 0;
        const qint64 s =
            m_conn ? stampText(PQgetvalue(m_result, m_row, c), PQgetlength(m_result, m_row, c))
                   : stampText(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c)),
                               sqlite3_column_bytes(m_statement, c));
        return s >= 0 ? s : stampOf(text(c));
    }

    // Where the row is stored: SQLite's rowid, PostgreSQL's ctid as text.
    QVariant rowKey(int c) const
    {
        if (inRows())
            return value(c);
        return m_statement ? QVariant(sqlite3_column_int64(m_statement, c)) : QVariant(text(c));
    }

private:
    static constexpr int kFetch = 4096;

    void fetch()
    {
        PQclear(m_result);
        m_result = PQexec(
            m_conn,
            ("fetch forward " + QByteArray::number(kFetch) + " from " + m_cursor).constData());
        if (PQresultStatus(m_result) != PGRES_TUPLES_OK) {
            const QString message = QString::fromUtf8(PQresultErrorMessage(m_result)).trimmed();
            PQclear(m_result);
            m_result = nullptr;
            throw DatabaseError(message);
        }
    }

    // The rows were read at once: neither SQLite's statement nor a cursor.
    bool inRows() const { return !m_statement && !m_conn; }
    const QVariant &value(int c) const { return m_rows.rows().at(m_row).at(c); }

    static qint64 stampOf(const QVariant &v)
    {
        if (v.isNull())
            return 0;
        if (v.typeId() == QMetaType::QString) {
            const QByteArray text = v.toString().toLatin1();
            const qint64 s = stampText(text.constData(), text.size());
            if (s >= 0)
                return s;
        }
        const QDateTime dt = sqlvalue::toDateTime(v);
        if (!dt.isValid())
            return 0;
        const QDate d = dt.date();
        const QTime t = dt.time();
        return (qint64(d.year()) * 10000 + d.month() * 100 + d.day()) * 1000000 + t.hour() * 10000 +
               t.minute() * 100 + t.second();
    }

    DatabaseError error() const
    {
        return DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_handle)));
    }

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    PGconn *m_conn = nullptr;
    QByteArray m_cursor;
    PGresult *m_result = nullptr; // the rows of the last fetch
    RowSet m_rows;                // or all rows, read at once
    int m_row = -1;
};

// The columns every line loader reads to place a line: where it is stored,
// its document and line number, its item, its entry and document dates, the
// header's warehouse, and the stock row its posting record names.
struct PlaceColumns
{
    PlaceColumns(const Reader &r, const char *item)
        : rowKey(r.column("rowkey"))
        , number(r.column("NOBUKTI"))
        , urut(r.column("URUT"))
        , item(r.column(item))
        , entry(r.column("TGLINPUT"))
        , date(r.column("TANGGAL"))
        , warehouse(r.column("KODEGDG"))
        , postedWarehouse(r.column("STOKGDG"))
        , postedMonth(r.column("STOKBULAN"))
        , postedYear(r.column("STOKTAHUN"))
    {}
    int rowKey, number, urut, item, entry, date, warehouse, postedWarehouse, postedMonth,
        postedYear;
};

// A header table of production or correction lines: the line table's name
// without its "det" ending.
QString headerOf(const char *lines)
{
    QString header = name(lines);
    header.chop(3);
    return header;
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
// double of whole cents / 100, the same without writing and parsing text.
double sqliteAmount(Fixed4 v)
{
    return double(v.rounded(2).raw() / (Fixed4::Scale / 100)) / 100;
}

// Rows are found by where they were read; one another workstation moved
// meanwhile is not written, and the whole step is given up.
DatabaseError changedMeanwhile()
{
    return DatabaseError(
        QStringLiteral("Data berubah selama dihitung ulang; ulangi proses hitung ulang"));
}

// PostgreSQL writes one batch while the client builds the next: the
// recalculation's writes are half the server's time, and waiting for each
// left one of the two idle. Nothing else may use the connection between the
// first send() and finish().
class PgPipe final
{
public:
    explicit PgPipe(PGconn *connection)
        : m_conn(connection)
    {}
    ~PgPipe()
    {
        // Left by an error: the rest of the batch is of no use.
        while (PGresult *left = PQgetResult(m_conn))
            PQclear(left);
    }
    PgPipe(const PgPipe &) = delete;
    PgPipe &operator=(const PgPipe &) = delete;

    // `sql` takes the rows as $1 and must change `rows` rows.
    void send(const QByteArray &sql, const QByteArray &value, int rows)
    {
        finish();
        const char *values[] = {value.constData()};
        if (!PQsendQueryParams(m_conn, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0))
            throw DatabaseError(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
        m_expected = rows;
    }

    // Waits for the batch sent last.
    void finish()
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
            throw changedMeanwhile();
    }

private:
    PGconn *m_conn;
    int m_expected = -1;
};

// Writes many rows into one table: updates of the rows the key columns
// find, or (`insert`, no keys) new rows. Every value is cast to its column's type so both backends
// compare and store it as the table does. PostgreSQL reads the rows from one bound JSON array of up
// to 1,000 rows: a round trip per row would cost more than the writes. As jsonb, which is parsed
// once; json is parsed again for every value taken out of a row. SQLite, in process, runs a
// prepared statement per row with the values bound to it directly: a JSON row costs SQLite a parse
// per column, and a subquery of rows a temporary table per statement.
class BatchWriter final
{
public:
    // RowKey: where the row is stored (rowid, ctid), as rowKeySql() reads it.
    enum class Type { Text, Integer, Decimal, DateTime, RowKey };
    using Columns = std::vector<std::pair<QString, Type>>;

    // `pipe`, when given, carries the batches on PostgreSQL; without it each
    // batch is a statement of the database layer, kept prepared for the
    // next item's (a pass over one item writes a few rows).
    BatchWriter(Database &db, PgPipe *pipe, const QString &table, const Columns &keys,
                const Columns &sets, bool insert = false)
        : m_db(db)
        , m_pipe(pipe)
    {
        Columns all = keys;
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
                                 .arg(castType(type))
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
                .arg(fromArray.join(u", "), m_pipe ? QStringLiteral("$1") : QStringLiteral(":0"));
        m_sql = (insert ? QStringLiteral("insert into %1(%2) select * from %3 as v")
                              .arg(table, names.join(u", "), rows)
                        : QStringLiteral("update %1 set %2 from %3 as v where %4")
                              .arg(table, assign.join(u", "), rows, where))
                    .toUtf8();
    }
    ~BatchWriter() { sqlite3_finalize(m_statement); }
    BatchWriter(const BatchWriter &) = delete;
    BatchWriter &operator=(const BatchWriter &) = delete;

    void add(const QVariantList &row)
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
        if (++m_rows == kRows)
            flush();
    }

    void flush()
    {
        if (m_rows == 0)
            return;
        m_text += ']';
        if (m_pipe) {
            m_pipe->send(m_sql, m_text, int(m_rows));
        } else if (m_db.exec(QString::fromUtf8(m_sql), {QString::fromUtf8(m_text)}) != m_rows) {
            throw changedMeanwhile();
        }
        m_text.clear();
        m_rows = 0;
    }

private:
    static constexpr qsizetype kRows = 1000;

    void prepare(const QString &sql)
    {
        m_handle = sqliteOf(m_db);
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()),
                               SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr) != SQLITE_OK)
            throw error();
    }

    DatabaseError error() const
    {
        return DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_handle)));
    }

    // Amounts as doubles of whole cents / 100: what SQLite makes of the
    // decimal text the database layer binds, without formatting and parsing
    // it again. Dates as text, as SQLite keeps them.
    void run(const QVariantList &row)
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
                if (v.typeId() == QMetaType::QDateTime) {
                    text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                } else {
                    text = v.toString().toUtf8();
                }
                rc = sqlite3_bind_text(m_statement, i + 1, text.constData(), int(text.size()),
                                       SQLITE_STATIC);
            }
            if (rc != SQLITE_OK)
                throw error();
        }
        const int rc = sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
        if (rc != SQLITE_DONE)
            throw error();
        if (sqlite3_changes(m_handle) != 1)
            throw changedMeanwhile();
    }

    // Written straight into the array's text: building JSON objects first
    // cost as much as the database's work.
    void appendValue(const QVariant &v)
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
            m_text += '"' +
                      v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() +
                      '"';
            return;
        default:
            appendText(v.toString().toUtf8());
        }
    }

    void appendText(const QByteArray &text)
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

    QString castType(Type t) const
    {
        switch (t) {
        case Type::Text:
            return QStringLiteral("citext"); // text affinity on SQLite
        case Type::Integer:
            return QStringLiteral("integer");
        case Type::Decimal:
            return QStringLiteral("decimal(18,2)");
        case Type::DateTime:
            // SQLite keeps dates as text; a cast to a numeric type would keep the year only.
            return m_db.backend() == Backend::SQLite ? QStringLiteral("text")
                                                     : QStringLiteral("timestamp");
        case Type::RowKey:
            return m_db.backend() == Backend::SQLite ? QStringLiteral("integer")
                                                     : QStringLiteral("tid");
        }
        return {};
    }

    Database &m_db;
    PgPipe *m_pipe;
    QByteArray m_sql;
    QByteArray m_text; // the JSON array so far
    qsizetype m_rows = 0;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    int m_columns = 0;
    std::vector<QByteArray> m_texts; // bound until the next row
};

using Type = BatchWriter::Type;

std::unique_ptr<BatchWriter> lineWriter(Database &db, PgPipe *pipe, const QString &table,
                                        const std::vector<std::pair<const char *, Type>> &keys,
                                        const std::vector<std::pair<const char *, Type>> &sets)
{
    BatchWriter::Columns k, s;
    for (const auto &[column, type] : keys)
        k.emplace_back(name(column), type);
    for (const auto &[column, type] : sets)
        s.emplace_back(name(column), type);
    return std::make_unique<BatchWriter>(db, pipe, table, k, s);
}

enum class Rule {
    Purchase,    // in at its own net cost
    Outflow,     // out at the average
    SalesReturn, // in at the named sale line's HPP, otherwise at the average
    Correction,  // in at the average (the buy price while it is 0), then out at the average
    Production,  // in at the value of the material the line consumed
    Consumption, // material out at the average
};

// How a line table keeps what its lines posted.
enum class Record { Trade, Correction, Consumption };

struct LineTable
{
    QString table;
    Record record;
};

// One document line of the range moving one item of the kind being done.
struct Event
{
    qint64 date = 0;  // document date
    int month = 0;    // of the date
    qint64 entry = 0; // the line's last save: the order within a day
    int source = 0;
    QString number;
    qint64 urut = 0;
    QVariant rowKey;  // where the line is stored
    qint64 place = 0; // the same as a number that sorts as the rows are stored
    QString item;
    QString warehouse;
    Rule rule = Rule::Outflow;
    int slot = 0;
    int table = 0;
    Fixed4 pieces;    // unit-1 pieces in (or out)
    Fixed4 piecesOut; // correction: pieces out
    Fixed4 value;     // purchase: net cost; production: material value
    QString sale;     // sales return: the sale it names
    // What the line holds now, and what it gets.
    Fixed4 oldHpp, oldQnt, oldValue, oldQntOut, oldValueOut;
    QString oldWarehouse;
    int oldMonth = 0, oldYear = 0;
    Fixed4 hpp, qnt, valueIn, qntOut, valueOut;
};

// One stock row of a month: its document movements, old and new.
struct RowState
{
    QString item;
    QString warehouse;
    bool stored = false;
    std::array<Fixed4, kSlots> oldQnt{}, oldValue{}, qnt{}, value{};
    Fixed4 oldRata;
    StockAmount kept; // the movements the recalculation leaves alone
    QVariant rowKey;  // where a stored row is
    qint64 place = 0;
};

struct Master
{
    QString code;
    Fixed4 average;
    qint64 setAt = 0; // TAHUNAVG * 100 + BULANAVG
    qint64 dateSet = 0;
    Fixed4 buyPrice;
    QVariant rowKey; // where it is stored
    qint64 place = 0;
};

struct MonthState
{
    std::map<QString, RowState> rows; // by warehouse, upper case
    Fixed4 average;                   // at the end of the month
};

struct ItemState
{
    std::vector<int> events;
    std::map<int, MonthState> months; // those with rows or lines
    StockAmount before;               // the year's months before the range
    // The master as the month passes leave it, when the item has one.
    std::optional<Master> master;
    // The month-end average of the latest month done, the HRGRATA a later
    // month would find on the rows before it.
    std::optional<Fixed4> lastAverage;
};

// The first line of a sale per item, whose HPP a return naming the sale takes.
struct SaleLine
{
    qint64 urut = 0;
    Fixed4 hpp;
};

// What a line's posting record gets, column by column.
using LineValue = std::variant<Fixed4, const QString *, int>;
struct LineColumn
{
    const char *name;
    Type type;
    LineValue (*value)(const Event &e, int year);
};

const std::vector<LineColumn> &lineColumns(Record record)
{
    static const LineColumn hpp{"HPP", Type::Decimal,
                                [](const Event &e, int) -> LineValue { return e.hpp; }};
    static const LineColumn place[] = {
        {"STOKGDG", Type::Text, [](const Event &e, int) -> LineValue { return &e.warehouse; }},
        {"STOKBULAN", Type::Integer, [](const Event &e, int) -> LineValue { return e.month; }},
        {"STOKTAHUN", Type::Integer, [](const Event &, int year) -> LineValue { return year; }},
    };
    static const std::vector<LineColumn> trade = {
        hpp,
        {"STOKQNT", Type::Decimal, [](const Event &e, int) -> LineValue { return e.qnt; }},
        {"STOKNILAI", Type::Decimal, [](const Event &e, int) -> LineValue { return e.valueIn; }},
        place[0],
        place[1],
        place[2],
    };
    static const std::vector<LineColumn> correction = {
        hpp,
        {"STOKQNTIN", Type::Decimal, [](const Event &e, int) -> LineValue { return e.qnt; }},
        {"STOKNILAIIN", Type::Decimal, [](const Event &e, int) -> LineValue { return e.valueIn; }},
        {"STOKQNTOUT", Type::Decimal, [](const Event &e, int) -> LineValue { return e.qntOut; }},
        {"STOKNILAIOUT", Type::Decimal,
         [](const Event &e, int) -> LineValue { return e.valueOut; }},
        place[0],
        place[1],
        place[2],
    };
    static const std::vector<LineColumn> consumption = {
        {"NILAI", Type::Decimal, [](const Event &e, int) -> LineValue { return e.valueIn; }},
        place[0],
        place[1],
        place[2],
    };
    switch (record) {
    case Record::Trade:
        return trade;
    case Record::Correction:
        return correction;
    case Record::Consumption:
        break;
    }
    return consumption;
}

// SQLite: the changed lines of one table rewritten in one pass over it,
// each row's new values taken from its event through a function. A year's
// lines took 2.4 s to write this way against 3.3 s one statement a row
// (each a look-up of the row from the table's root). Only for lines
// close together: a few lines of a long table are still found one by one.
class LinePatch final
{
public:
    // `lines` in storage order, each a row that is there.
    LinePatch(sqlite3 *db, const QString &table, Record record, int year,
              const std::vector<const Event *> &lines)
        : m_db(db)
        , m_table(table)
        , m_columns(lineColumns(record))
        , m_year(year)
        , m_lines(lines)
    {}

    static bool dense(const std::vector<const Event *> &lines)
    {
        return !lines.empty() &&
               qint64(lines.size()) * 8 >= lines.back()->place - lines.front()->place + 1;
    }

    // Throws when a row is no longer where it was read.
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
        for (size_t c = 0; c < m_columns.size(); ++c)
            assign.append(QStringLiteral("%1=%2(rowid, %3)")
                              .arg(QLatin1String(m_columns[c].name), QLatin1String(kFunction))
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
        sqlite3_bind_int64(statement, 1, m_lines.front()->place);
        sqlite3_bind_int64(statement, 2, m_lines.back()->place);
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw error();
        if (sqlite3_changes64(m_db) != qint64(m_lines.size()))
            throw changedMeanwhile();
    }

private:
    static constexpr const char *kFunction = "stok_recalc_line";

    DatabaseError error() const { return DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

    // The line of a rowid; nullptr when it is not one to write. The pass asks
    // in rowid order, so the line after the last one found is tried first.
    const Event *find(qint64 rowid)
    {
        if (m_at < m_lines.size() && m_lines[m_at]->place == rowid)
            return m_lines[m_at];
        if (m_at + 1 < m_lines.size() && m_lines[m_at + 1]->place == rowid)
            return m_lines[++m_at];
        const auto it = std::lower_bound(m_lines.begin(), m_lines.end(), rowid,
                                         [](const Event *e, qint64 id) { return e->place < id; });
        if (it == m_lines.end() || (*it)->place != rowid)
            return nullptr;
        m_at = size_t(it - m_lines.begin());
        return *it;
    }

    // stok_recalc_line(rowid, 0): whether the row is one to write;
    // (rowid, c): its value of column c, stored as BatchWriter binds it.
    static void value(sqlite3_context *context, int, sqlite3_value **args)
    {
        auto *patch = static_cast<LinePatch *>(sqlite3_user_data(context));
        const Event *line = patch->find(sqlite3_value_int64(args[0]));
        const int column = sqlite3_value_int(args[1]);
        if (column == 0 || !line) {
            sqlite3_result_int(context, line ? 1 : 0);
            return;
        }
        const LineValue v = patch->m_columns[size_t(column - 1)].value(*line, patch->m_year);
        if (const Fixed4 *amount = std::get_if<Fixed4>(&v)) {
            sqlite3_result_double(context, sqliteAmount(*amount));
        } else if (const int *number = std::get_if<int>(&v)) {
            sqlite3_result_int(context, *number);
        } else {
            const QString &text = *std::get<const QString *>(v);
            if (text != patch->m_lastText) {
                patch->m_lastText = text;
                patch->m_lastUtf8 = text.toUtf8();
            }
            sqlite3_result_text(context, patch->m_lastUtf8.constData(),
                                int(patch->m_lastUtf8.size()), SQLITE_TRANSIENT);
        }
    }

    sqlite3 *m_db;
    QString m_table;
    const std::vector<LineColumn> &m_columns;
    int m_year;
    const std::vector<const Event *> &m_lines;
    size_t m_at = 0;
    QString m_lastText; // the last text returned, and its UTF-8
    QByteArray m_lastUtf8;
};

// Months of one year of one kind, for one item or all. Each item's months
// are done in calendar order from what the month before left, as separate
// month passes would find it in the database; reading and writing the
// whole range at once saves a statement per table and month.
class RangePass final
{
public:
    RangePass(Database &db, GoodsKind kind, Period from, Period to, const QString &item)
        : m_db(db)
        , m_kind(kind)
        , m_info(goodsKind(kind))
        , m_year(from.year)
        , m_first(from.month)
        , m_last(to.month)
        , m_item(item)
        , m_start(QDate(from.year, from.month, 1), QTime(0, 0))
        , m_next(QDateTime(QDate(to.year, to.month, 1), QTime(0, 0)).addMonths(1))
    {}

    int run(const RecalcProgress &progress);

private:
    QVariantList monthArgs() const { return {m_start, m_next}; }
    QString itemFilter(const QString &column, QVariantList &args) const;
    QString rowKeySql(const QString &alias = QStringLiteral("l")) const;
    QString stampSql(const QString &column) const;
    QString warehouse(const QString &code);
    Event placed(const Reader &rs, const PlaceColumns &c, int table);
    QString placedLinesSql(const QString &item, const QString &lines, const QString &header,
                           const QString &columns, const QString &joins = {}) const;
    int addTable(const QString &table, Record record);
    void loadTrade();
    void loadSaleLines();
    void loadCorrections();
    void loadProduction();
    void loadConsumption();
    void loadRows();
    void loadMasters();
    std::optional<Fixed4> startAverage(const QString &key, const ItemState &state, int month);
    void replay(const QString &key, ItemState &state);
    void write();

    Database &m_db;
    GoodsKind m_kind;
    const GoodsKindInfo &m_info;
    int m_year;
    int m_first; // months of m_year
    int m_last;
    QString m_item;
    QDateTime m_start;
    QDateTime m_next;
    std::vector<Event> m_events;
    std::vector<LineTable> m_tables;
    std::map<QString, ItemState> m_items; // by item, upper case
    QHash<QString, Master> m_masters;
    QHash<QString, Fixed4> m_previousRata;
    QHash<QString, QString> m_warehouses;
    std::pair<QString, QString> m_lastWarehouse; // as spelt, and as posted
    QHash<QString, SaleLine> m_sales;            // sale number and item, upper case
};

QString RangePass::itemFilter(const QString &column, QVariantList &args) const
{
    if (m_item.isEmpty())
        return {};
    args.append(m_item);
    return QStringLiteral(" and %1=:%2").arg(column).arg(args.size() - 1);
}

// Where a row is stored: a line is written back by it, which spares the
// look-up of its key (on PostgreSQL a dozen case-insensitive comparisons).
QString RangePass::rowKeySql(const QString &alias) const
{
    return m_db.backend() == Backend::SQLite ? alias + QStringLiteral(".rowid")
                                             : QStringLiteral("cast(%1.ctid as text)").arg(alias);
}

// A date and time as the text stamp() reads. PostgreSQL's driver turns a
// timestamp into a QDateTime through the local time zone, which cost a
// fifth of the recalculation; SQLite keeps the text already.
QString RangePass::stampSql(const QString &column) const
{
    return m_db.backend() == Backend::SQLite
               ? column
               : QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(column);
}

QString RangePass::warehouse(const QString &code)
{
    // Most lines name the warehouse of the line before.
    if (code == m_lastWarehouse.first)
        return m_lastWarehouse.second;
    const QString key = code.trimmed().toUpper();
    auto found = m_warehouses.constFind(key);
    if (found == m_warehouses.constEnd())
        found = m_warehouses.insert(key, postingWarehouse(m_db, code));
    m_lastWarehouse = {code, *found};
    return *found;
}

// An event with what places it: its line, document, item, dates and
// warehouse; the loader adds the rule and the amounts.
Event RangePass::placed(const Reader &rs, const PlaceColumns &c, int table)
{
    Event e;
    e.date = rs.stamp(c.date);
    e.month = monthOf(e.date);
    e.entry = rs.stamp(c.entry);
    e.source = table;
    e.table = table;
    e.rowKey = rs.rowKey(c.rowKey);
    e.place = placeOf(e.rowKey);
    e.number = rs.text(c.number);
    e.urut = rs.integer(c.urut);
    e.item = rs.text(c.item);
    e.warehouse = warehouse(rs.text(c.warehouse));
    e.oldWarehouse = rs.text(c.postedWarehouse);
    e.oldMonth = int(rs.integer(c.postedMonth));
    e.oldYear = int(rs.integer(c.postedYear));
    return e;
}

// A loader's statement: what places each line (PlaceColumns) and `columns`
// of the lines in `lines` (alias l) joined to their headers (alias h), over
// the range's dates (:0 and :1).
QString RangePass::placedLinesSql(const QString &item, const QString &lines, const QString &header,
                                  const QString &columns, const QString &joins) const
{
    return QStringLiteral("select %1 as rowkey, l.NOBUKTI, l.URUT, l.%2 as item, %3, "
                          "%4 as TGLINPUT, %5 as TANGGAL, h.KODEGDG from %6 l join %7 h "
                          "on h.NOBUKTI=l.NOBUKTI%8 where h.TANGGAL>=:0 and h.TANGGAL<:1")
        .arg(rowKeySql(), item, columns, stampSql(QStringLiteral("l.TGLINPUT")),
             stampSql(QStringLiteral("h.TANGGAL")), lines, header, joins);
}

int RangePass::addTable(const QString &table, Record record)
{
    m_tables.push_back({table, record});
    return int(m_tables.size()) - 1;
}

// Purchases, purchase returns, sales and sales returns of the kind.
void RangePass::loadTrade()
{
    struct TradeSource
    {
        Rule rule;
        Movement movement;
        const char *header;
        const char *lines;
        const char *item;
        bool kindOnLine; // false: base goods only, whatever the line says
    };
    static const TradeSource sources[] = {
        {Rule::Purchase, Movement::Purchase, "dbBeli", "dbBelidet", "KODEBRG", true},
        {Rule::Outflow, Movement::PurchaseReturn, "dbRBeli", "dbRBelidet", "KODEBRG", false},
        {Rule::Outflow, Movement::Sale, "dbJual", "dbJualdet", "KODEBRGJADI", true},
        {Rule::SalesReturn, Movement::SalesReturn, "dbRJual", "dbRJualdet", "KODEBRGJADI", true},
    };
    if (!m_info.onTradeLines)
        return;
    for (const TradeSource &s : sources) {
        if (!s.kindOnLine && m_kind != GoodsKind::Dasar)
            continue;
        QVariantList args = monthArgs();
        QString kindFilter;
        if (s.kindOnLine) {
            args.append(name(m_info.text));
            kindFilter = m_kind == GoodsKind::Dasar
                             ? QStringLiteral(" and (l.JENISBRG=:2 or coalesce(l.JENISBRG,'')='')")
                             : QStringLiteral(" and l.JENISBRG=:2");
        }
        const QString filter = kindFilter + itemFilter(QStringLiteral("l.") + name(s.item), args);
        Reader rs(
            m_db,
            placedLinesSql(name(s.item), name(s.lines), name(s.header),
                           QStringLiteral("l.QNT, l.ISI, l.HARGA, l.DISCRP, l.HPP, l.STOKQNT, "
                                          "l.STOKNILAI, l.STOKGDG, l.STOKBULAN, l.STOKTAHUN, "
                                          "h.DISC, h.PPN, h.KURS, h.NOPNJ")) +
                filter,
            args, m_item.isEmpty());
        const PlaceColumns place(rs, "item");
        const int cQnt = rs.column("QNT"), cIsi = rs.column("ISI"), cHarga = rs.column("HARGA"),
                  cDisc = rs.column("DISCRP"), cHpp = rs.column("HPP"),
                  cStokQnt = rs.column("STOKQNT"), cStokNilai = rs.column("STOKNILAI"),
                  cHDisc = rs.column("DISC"), cPpn = rs.column("PPN"), cKurs = rs.column("KURS"),
                  cSale = rs.column("NOPNJ");
        const int table = addTable(name(s.lines), Record::Trade);
        const int slot = slotOf(s.movement);
        while (rs.next()) {
            Event e = placed(rs, place, table);
            e.rule = s.rule;
            e.slot = slot;
            const Fixed4 qnt = rs.amount(cQnt);
            e.pieces = qnt * rs.amount(cIsi);
            if (s.rule == Rule::Purchase)
                e.value = purchaseLineCost(qnt, rs.amount(cHarga), rs.amount(cDisc),
                                           {rs.amount(cHDisc), rs.text(cPpn), rs.amount(cKurs)});
            if (s.rule == Rule::SalesReturn)
                e.sale = rs.text(cSale).trimmed();
            e.oldHpp = rs.amount(cHpp);
            e.oldQnt = rs.amount(cStokQnt);
            e.oldValue = rs.amount(cStokNilai);
            m_events.push_back(std::move(e));
        }
    }
}

// The sale lines the month's returns name, with their HPP as it stands.
void RangePass::loadSaleLines()
{
    if (!m_info.onTradeLines)
        return;
    QVariantList args = monthArgs();
    args.append(name(m_info.text));
    const QString kindFilter =
        m_kind == GoodsKind::Dasar
            ? QStringLiteral(" and (s.JENISBRG=:2 or coalesce(s.JENISBRG,'')='')")
            : QStringLiteral(" and s.JENISBRG=:2");
    Reader rs(
        m_db,
        QStringLiteral("select s.NOBUKTI, s.URUT, s.KODEBRGJADI, s.HPP from dbJualdet s "
                       "where s.NOBUKTI in (select h.NOPNJ from dbRJual h where h.TANGGAL>=:0 "
                       "and h.TANGGAL<:1)") +
            kindFilter + itemFilter(QStringLiteral("s.KODEBRGJADI"), args),
        args, m_item.isEmpty());
    const int cNumber = rs.column("NOBUKTI"), cUrut = rs.column("URUT"),
              cItem = rs.column("KODEBRGJADI"), cHpp = rs.column("HPP");
    while (rs.next()) {
        const QString key = rs.text(cNumber).toUpper() + u'\n' + rs.text(cItem).toUpper();
        const qint64 urut = rs.integer(cUrut);
        auto found = m_sales.find(key);
        if (found == m_sales.end() || urut < found->urut)
            m_sales.insert(key, {urut, rs.amount(cHpp)});
    }
}

void RangePass::loadCorrections()
{
    const QString lines = name(m_info.correction);
    QVariantList args = monthArgs();
    const QString filter = itemFilter(QStringLiteral("l.") + name(m_info.stockCode), args);
    Reader rs(
        m_db,
        placedLinesSql(name(m_info.stockCode), lines, headerOf(m_info.correction),
                       QStringLiteral("l.QntIn, l.QntOut, l.ISI, l.HPP, l.STOKQNTIN, "
                                      "l.STOKNILAIIN, l.STOKQNTOUT, l.STOKNILAIOUT, l.STOKGDG, "
                                      "l.STOKBULAN, l.STOKTAHUN")) +
            filter,
        args, m_item.isEmpty());
    const PlaceColumns place(rs, "item");
    const int cIn = rs.column("QntIn"), cOut = rs.column("QntOut"), cIsi = rs.column("ISI"),
              cHpp = rs.column("HPP"), cQntIn = rs.column("STOKQNTIN"),
              cNilaiIn = rs.column("STOKNILAIIN"), cQntOut = rs.column("STOKQNTOUT"),
              cNilaiOut = rs.column("STOKNILAIOUT");
    const int table = addTable(lines, Record::Correction);
    while (rs.next()) {
        Event e = placed(rs, place, table);
        e.rule = Rule::Correction;
        e.slot = slotOf(Movement::AdjustmentIn);
        const Fixed4 isi = rs.amount(cIsi);
        e.pieces = rs.amount(cIn) * isi;
        e.piecesOut = rs.amount(cOut) * isi;
        e.oldHpp = rs.amount(cHpp);
        e.oldQnt = rs.amount(cQntIn);
        e.oldValue = rs.amount(cNilaiIn);
        e.oldQntOut = rs.amount(cQntOut);
        e.oldValueOut = rs.amount(cNilaiOut);
        m_events.push_back(std::move(e));
    }
}

// Production lines of the kind, at the value of what each consumed.
void RangePass::loadProduction()
{
    if (!m_info.production)
        return;
    const QString lines = name(m_info.production);
    QVariantList args = monthArgs();
    args.append(name(m_info.text));
    const QString filter = itemFilter(QStringLiteral("l.") + name(m_info.stockCode), args);
    Reader rs(
        m_db,
        placedLinesSql(name(m_info.stockCode), lines, headerOf(m_info.production),
                       QStringLiteral("l.QNT, l.ISI, l.HPP, l.STOKQNT, l.STOKNILAI, l.STOKGDG, "
                                      "l.STOKBULAN, l.STOKTAHUN, m.material"),
                       // One pass over the consumption instead of a look-up per line
                       // (on PostgreSQL two fifths of reading the production).
                       QStringLiteral(" left join (select p.NOBUKTI, p.URUT, sum(p.NILAI) as "
                                      "material from dbPrdPakai p where p.JENISPRD=:2 group by "
                                      "p.NOBUKTI, p.URUT) m on m.NOBUKTI=l.NOBUKTI and "
                                      "m.URUT=l.URUT")) +
            filter,
        args, m_item.isEmpty());
    const PlaceColumns place(rs, "item");
    const int cQnt = rs.column("QNT"), cIsi = rs.column("ISI"), cHpp = rs.column("HPP"),
              cStokQnt = rs.column("STOKQNT"), cStokNilai = rs.column("STOKNILAI"),
              cMaterial = rs.column("material");
    const int table = addTable(lines, Record::Trade);
    while (rs.next()) {
        Event e = placed(rs, place, table);
        e.rule = Rule::Production;
        e.slot = slotOf(Movement::Production);
        e.pieces = rs.amount(cQnt) * rs.amount(cIsi);
        e.value = rs.amount(cMaterial);
        e.oldHpp = rs.amount(cHpp);
        e.oldQnt = rs.amount(cStokQnt);
        e.oldValue = rs.amount(cStokNilai);
        m_events.push_back(std::move(e));
    }
}

// Goods of the kind consumed by the month's production of any kind.
void RangePass::loadConsumption()
{
    for (const BillOfMaterials &bom : billsOfMaterials()) {
        // The texts the consumption rows may name this kind by.
        QStringList texts{name(m_info.text)};
        for (const ComponentKind &c : bom.components) {
            if (c.kind == m_kind && !texts.contains(c.text, Qt::CaseInsensitive))
                texts.append(c.text);
        }
        const GoodsKindInfo &made = goodsKind(bom.owner);
        QVariantList args = monthArgs();
        args.append(name(made.text));
        QStringList placeholders;
        for (const QString &t : texts) {
            args.append(t);
            placeholders.append(QStringLiteral(":%1").arg(args.size() - 1));
        }
        const QString filter = itemFilter(QStringLiteral("p.KODEBRG"), args);
        Reader rs(
            m_db,
            QStringLiteral(
                "select %4 as rowkey, p.JENISPRD, p.JENISBRG, p.NOBUKTI, p.URUT, p.KODEBRG, p.QNT, "
                "p.NILAI, p.STOKGDG, p.STOKBULAN, p.STOKTAHUN, %5 as TGLINPUT, %6 as TANGGAL, "
                "h.KODEGDG from dbPrdPakai p join %1 h on h.NOBUKTI=p.NOBUKTI "
                "left join %2 l on l.NOBUKTI=p.NOBUKTI and l.URUT=p.URUT "
                "where h.TANGGAL>=:0 and h.TANGGAL<:1 and p.JENISPRD=:2 "
                "and p.JENISBRG in (%3)")
                    .arg(headerOf(made.production), name(made.production), placeholders.join(u", "),
                         rowKeySql(QStringLiteral("p")))
                    .arg(stampSql(QStringLiteral("l.TGLINPUT")),
                         stampSql(QStringLiteral("h.TANGGAL"))) +
                filter,
            args, m_item.isEmpty());
        const PlaceColumns place(rs, "KODEBRG");
        const int cQnt = rs.column("QNT"), cNilai = rs.column("NILAI");
        const int table = addTable(QStringLiteral("dbPrdPakai"), Record::Consumption);
        while (rs.next()) {
            Event e = placed(rs, place, table);
            e.rule = Rule::Consumption;
            e.slot = slotOf(Movement::Material);
            e.pieces = rs.amount(cQnt);
            e.oldValue = rs.amount(cNilai);
            e.oldQnt = e.pieces.rounded(2);
            m_events.push_back(std::move(e));
        }
    }
}

// The range's stock rows and the year's totals before the range.
void RangePass::loadRows()
{
    const QString stock = name(m_info.stock), code = name(m_info.stockCode);
    {
        QVariantList args{m_year, m_first, m_last};
        Reader rs(
            m_db,
            QStringLiteral("select s.*, %2 as rowkey from %1 s where s.TAHUN=:0 and s.BULAN>=:1 "
                           "and s.BULAN<=:2")
                    .arg(stock, rowKeySql(QStringLiteral("s"))) +
                itemFilter(QStringLiteral("s.") + code, args),
            args, m_item.isEmpty());
        const int cItem = rs.column(m_info.stockCode), cGdg = rs.column("KODEGDG"),
                  cMonth = rs.column("BULAN"), cRata = rs.column("HRGRATA"),
                  cRowKey = rs.column("rowkey");
        std::vector<std::pair<int, int>> slotColumns;
        std::vector<std::tuple<int, int, int>> keptColumns; // quantity, value, sign
        for (const MovementColumns &m : movements()) {
            const int slot = slotOf(m.movement);
            if (slot >= 0)
                slotColumns.emplace_back(rs.column(m.quantity), rs.column(m.value));
            else
                keptColumns.emplace_back(rs.column(m.quantity), rs.column(m.value), m.sign);
        }
        while (rs.next()) {
            const QString item = rs.text(cItem);
            const QString wh = rs.text(cGdg);
            RowState &r =
                m_items[item.toUpper()].months[int(rs.integer(cMonth))].rows[wh.toUpper()];
            r.item = item;
            r.warehouse = wh;
            r.stored = true;
            r.rowKey = rs.rowKey(cRowKey);
            r.place = placeOf(r.rowKey);
            for (int s = 0; s < kSlots; ++s) {
                r.oldQnt[size_t(s)] = rs.amount(slotColumns[size_t(s)].first);
                r.oldValue[size_t(s)] = rs.amount(slotColumns[size_t(s)].second);
            }
            for (const auto &[q, v, sign] : keptColumns) {
                r.kept.quantity += sign > 0 ? rs.amount(q) : -rs.amount(q);
                r.kept.value += sign > 0 ? rs.amount(v) : -rs.amount(v);
            }
            r.oldRata = rs.amount(cRata);
        }
    }
    QVariantList args{m_year, m_first};
    Reader rs(m_db,
              QStringLiteral("select s.%1 as item, sum(%2) as qnt, sum(%3) as nilai from %4 s "
                             "where s.TAHUN=:0 and s.BULAN<:1")
                      .arg(code, stockBalance(QStringLiteral("s")),
                           valueBalance(QStringLiteral("s")), stock) +
                  itemFilter(QStringLiteral("s.") + code, args) +
                  QStringLiteral(" group by s.%1").arg(code),
              args, m_item.isEmpty());
    const int cItem = rs.column("item"), cQnt = rs.column("qnt"), cValue = rs.column("nilai");
    while (rs.next()) {
        const QString key = rs.text(cItem).toUpper();
        // Only items with something to do in the range.
        auto found = m_items.find(key);
        if (found != m_items.end())
            found->second.before = {rs.amount(cQnt), rs.amount(cValue)};
    }
}

void RangePass::loadMasters()
{
    QVariantList args;
    const QString code = name(m_info.code);
    Reader rs(m_db,
              QStringLiteral("select m.%1 as item, m.HRGAVG, m.TGLAVG, m.BULANAVG, m.TAHUNAVG, "
                             "m.HRGBELI_1, %3 as rowkey from %2 m where 1=1")
                      .arg(code, name(m_info.master), rowKeySql(QStringLiteral("m"))) +
                  itemFilter(QStringLiteral("m.") + code, args),
              args, m_item.isEmpty());
    const int cItem = rs.column("item"), cAvg = rs.column("HRGAVG"), cDate = rs.column("TGLAVG"),
              cMonth = rs.column("BULANAVG"), cYear = rs.column("TAHUNAVG"),
              cBuy = rs.column("HRGBELI_1"), cRowKey = rs.column("rowkey");
    while (rs.next()) {
        Master m;
        m.code = rs.text(cItem);
        m.average = rs.amount(cAvg);
        m.setAt = qint64(rs.integer(cYear)) * 100 + rs.integer(cMonth);
        m.dateSet = rs.stamp(cDate);
        m.buyPrice = rs.amount(cBuy);
        m.rowKey = rs.rowKey(cRowKey);
        m.place = placeOf(m.rowKey);
        m_masters.insert(rs.text(cItem).toUpper(), m);
    }
    const Period previous = m_first == 1 ? Period{12, m_year - 1} : Period{m_first - 1, m_year};
    args = {previous.year, previous.month};
    const QString stockCode = name(m_info.stockCode);
    Reader rata(m_db,
                QStringLiteral("select s.%1 as item, max(s.HRGRATA) as rata from %2 s "
                               "where s.TAHUN=:0 and s.BULAN=:1")
                        .arg(stockCode, name(m_info.stock)) +
                    itemFilter(QStringLiteral("s.") + stockCode, args) +
                    QStringLiteral(" group by s.%1").arg(stockCode),
                args, m_item.isEmpty());
    const int rItem = rata.column("item"), rRata = rata.column("rata");
    while (rata.next())
        m_previousRata.insert(rata.text(rItem).toUpper(), rata.amount(rRata));
}

// The average the item enters a month with: the master's when nothing set
// it since the month began; otherwise the month-end average the last
// recalculated month before this one left on its rows. Unknown when no
// earlier month left one (or left 0, as rows the posting made do).
std::optional<Fixed4> RangePass::startAverage(const QString &key, const ItemState &state, int month)
{
    if (state.master && state.master->setAt < periodStamp({month, m_year}))
        return state.master->average;
    if (state.lastAverage)
        return *state.lastAverage;
    Fixed4 rata;
    const auto previous = m_previousRata.constFind(key);
    if (month == m_first && previous != m_previousRata.constEnd()) {
        rata = *previous;
    } else {
        const RowSet rs = m_db.query(
            QStringLiteral("select HRGRATA from %1 where %2=:0 and (TAHUN<:1 or (TAHUN=:1 and "
                           "BULAN<:2)) order by TAHUN desc, BULAN desc limit 1")
                .arg(name(m_info.stock), name(m_info.stockCode)),
            {key, m_year, month});
        if (!rs.isEmpty())
            rata = rs.fixed(0, u"HRGRATA");
    }
    if (rata.isZero())
        return std::nullopt;
    return rata;
}

// The item's lines in date and entry order, valued by the posting rule,
// month by month.
void RangePass::replay(const QString &key, ItemState &state)
{
    std::vector<int> &order = state.events;
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const Event &x = m_events[size_t(a)], &y = m_events[size_t(b)];
        return std::tie(x.date, x.entry, x.source, x.number, x.urut) <
               std::tie(y.date, y.entry, y.source, y.number, y.urut);
    });
    const auto master = m_masters.constFind(key);
    if (master != m_masters.constEnd())
        state.master = *master;
    const Fixed4 buyPrice = state.master ? state.master->buyPrice : Fixed4();
    StockAmount before = state.before;
    auto next = order.cbegin();
    for (auto &[month, monthState] : state.months) {
        std::map<QString, RowState> &rows = monthState.rows;
        StockAmount stock = before;
        for (const auto &[wh, row] : rows) {
            stock.quantity += row.kept.quantity;
            stock.value += row.kept.value;
        }
        // With no average known from before, the opening stock's own is the
        // one its pieces carry (an opening typed in, or last year's closing).
        const std::optional<Fixed4> known = startAverage(key, state, month);
        Fixed4 average = known                       ? *known
                         : stock.quantity > Fixed4() ? (stock.value / stock.quantity).rounded(2)
                                                     : Fixed4();
        qint64 dateSet = 0;

        // Posts into the row of the line's warehouse, as the stock rows hold it.
        const auto post = [&rows](const Event &e, int slot, Fixed4 quantity, Fixed4 value) {
            RowState &r = rows[e.warehouse.toUpper()];
            if (r.item.isEmpty()) {
                r.item = e.item;
                r.warehouse = e.warehouse;
            }
            r.qnt[size_t(slot)] += quantity;
            r.value[size_t(slot)] += value;
        };
        const auto inflow = [&](Event &e, int slot, Fixed4 pieces, Fixed4 value) {
            average = movingAverage(stock, {pieces, value}, average);
            if (pieces > Fixed4())
                dateSet = e.date;
            stock.quantity += pieces.rounded(2);
            stock.value += value.rounded(2);
            post(e, slot, pieces.rounded(2), value.rounded(2));
        };
        const auto outflow = [&](Event &e, int slot, Fixed4 pieces) {
            const Fixed4 value = (pieces * average).rounded(2);
            stock.quantity -= pieces.rounded(2);
            stock.value -= value;
            post(e, slot, pieces.rounded(2), value);
            return value;
        };

        for (; next != order.cend() && m_events[size_t(*next)].month == month; ++next) {
            Event &e = m_events[size_t(*next)];
            e.qnt = e.pieces.rounded(2);
            switch (e.rule) {
            case Rule::Purchase:
            case Rule::Production:
                e.valueIn = e.value.rounded(2);
                e.hpp = e.pieces > Fixed4() ? (e.value / e.pieces).rounded(2) : Fixed4();
                inflow(e, e.slot, e.pieces, e.valueIn);
                break;
            case Rule::Outflow:
            case Rule::Consumption: {
                e.hpp = average;
                e.valueIn = outflow(e, e.slot, e.pieces);
                if (e.rule == Rule::Outflow && e.slot == slotOf(Movement::Sale)) {
                    const QString sale = e.number.toUpper() + u'\n' + e.item.toUpper();
                    auto found = m_sales.find(sale);
                    if (found != m_sales.end() && e.urut <= found->urut)
                        *found = {e.urut, e.hpp};
                }
                break;
            }
            case Rule::SalesReturn: {
                const auto found = m_sales.constFind(e.sale.toUpper() + u'\n' + e.item.toUpper());
                e.hpp = !e.sale.isEmpty() && found != m_sales.constEnd() ? found->hpp : average;
                e.valueIn = (e.pieces * e.hpp).rounded(2);
                inflow(e, e.slot, e.pieces, e.valueIn);
                break;
            }
            case Rule::Correction: {
                const Fixed4 price = average.isZero() ? buyPrice : average;
                e.valueIn = (e.pieces * price).rounded(2);
                if (!e.pieces.isZero())
                    inflow(e, slotOf(Movement::AdjustmentIn), e.pieces, e.valueIn);
                e.qntOut = e.piecesOut.rounded(2);
                e.valueOut = e.piecesOut.isZero()
                                 ? Fixed4()
                                 : outflow(e, slotOf(Movement::AdjustmentOut), e.piecesOut);
                // A line of 0 and 0 posts nothing and keeps HPP 0, as the procedure saves it.
                e.hpp = !e.piecesOut.isZero() ? average : e.pieces.isZero() ? Fixed4() : price;
                break;
            }
            }
        }
        monthState.average = average;
        state.lastAverage = average;
        // The master takes the month-end average when an inflow of the month set it.
        if (dateSet != 0 && state.master) {
            const QDate date = dateOf(dateSet);
            state.master->average = average;
            state.master->dateSet = dateSet;
            state.master->setAt = periodStamp({date.month(), date.year()});
        }
        // The next month starts from the whole of this month's rows.
        for (const auto &[wh, row] : rows) {
            before.quantity += row.kept.quantity;
            before.value += row.kept.value;
            for (int s = 0; s < kSlots; ++s) {
                const bool in = movementColumns(kDocumentMovements[s]).sign > 0;
                before.quantity += in ? row.qnt[size_t(s)] : -row.qnt[size_t(s)];
                before.value += in ? row.value[size_t(s)] : -row.value[size_t(s)];
            }
        }
    }
}

void RangePass::write()
{
    // Lines: only those whose values or posting record change.
    const bool sqlite = m_db.backend() == Backend::SQLite;
    const char *rowKey = sqlite ? "rowid" : "ctid";
    std::optional<PgPipe> pipe;
    if (!sqlite && m_item.isEmpty())
        pipe.emplace(postgresOf(m_db));
    PgPipe *const batches = pipe ? &*pipe : nullptr;
    // In each table's storage order: the writes then walk it once instead
    // of jumping about it item by item.
    std::vector<int> order(m_events.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const Event &x = m_events[size_t(a)], &y = m_events[size_t(b)];
        return std::tie(x.table, x.place) < std::tie(y.table, y.place);
    });
    std::vector<std::vector<const Event *>> changedLines(m_tables.size());
    for (const int index : order) {
        const Event &e = m_events[size_t(index)];
        const bool samePlace = e.oldWarehouse.compare(e.warehouse, Qt::CaseInsensitive) == 0 &&
                               e.oldMonth == e.month && e.oldYear == m_year;
        const Record record = m_tables[size_t(e.table)].record;
        const bool same = samePlace && e.oldValue == e.valueIn &&
                          (record == Record::Consumption ||
                           (e.oldHpp == e.hpp && e.oldQnt == e.qnt &&
                            (record == Record::Trade ||
                             (e.oldQntOut == e.qntOut && e.oldValueOut == e.valueOut))));
        if (!same)
            changedLines[size_t(e.table)].push_back(&e);
    }
    for (size_t t = 0; t < m_tables.size(); ++t) {
        const std::vector<const Event *> &lines = changedLines[t];
        const Record record = m_tables[t].record;
        if (sqlite && LinePatch::dense(lines)) {
            LinePatch(sqliteOf(m_db), m_tables[t].table, record, m_year, lines).run();
            continue;
        }
        const std::vector<LineColumn> &columns = lineColumns(record);
        BatchWriter::Columns sets;
        for (const LineColumn &c : columns)
            sets.emplace_back(QLatin1String(c.name), c.type);
        BatchWriter w(m_db, batches, m_tables[t].table,
                      {{QString::fromLatin1(rowKey), Type::RowKey}}, sets);
        for (const Event *e : lines) {
            QVariantList row{e->rowKey};
            for (const LineColumn &c : columns) {
                const LineValue v = c.value(*e, m_year);
                if (const Fixed4 *amount = std::get_if<Fixed4>(&v))
                    row.append(QVariant::fromValue(*amount));
                else if (const int *number = std::get_if<int>(&v))
                    row.append(*number);
                else
                    row.append(*std::get<const QString *>(v));
            }
            w.add(row);
        }
        w.flush();
    }

    // Stock rows: every document movement set, and the month-end average.
    const auto money = [](Fixed4 v) { return QVariant::fromValue(v); };
    BatchWriter::Columns sets;
    for (const Movement m : kDocumentMovements) {
        for (const char *c : {movementColumns(m).quantity, movementColumns(m).value})
            sets.emplace_back(name(c), Type::Decimal);
    }
    sets.emplace_back(QStringLiteral("HRGRATA"), Type::Decimal);
    // Rows read are updated where they were read (on PostgreSQL an update
    // on the row's own page, without index entries); the others are new,
    // inserted in key order without the look-up an upsert makes first.
    const QString stock = name(m_info.stock);
    BatchWriter updates(m_db, batches, stock, {{QString::fromLatin1(rowKey), Type::RowKey}}, sets);
    BatchWriter::Columns keyed{{name(m_info.stockCode), Type::Text},
                               {QStringLiteral("KODEGDG"), Type::Text},
                               {QStringLiteral("TAHUN"), Type::Integer},
                               {QStringLiteral("BULAN"), Type::Integer}};
    keyed.insert(keyed.end(), sets.begin(), sets.end());
    BatchWriter inserts(m_db, batches, stock, {}, keyed, true);
    const auto movementValues = [&money](QVariantList values, const RowState &r, Fixed4 average) {
        for (int s = 0; s < kSlots; ++s) {
            values.append(money(r.qnt[size_t(s)]));
            values.append(money(r.value[size_t(s)]));
        }
        values.append(money(average));
        return values;
    };
    std::vector<std::pair<const RowState *, Fixed4>> changed;
    for (const auto &[key, state] : m_items) {
        // The key's order: warehouse, then month.
        std::vector<std::tuple<QString, int, const RowState *, Fixed4>> added;
        for (const auto &[month, monthState] : state.months) {
            for (const auto &[wh, r] : monthState.rows) {
                if (!r.stored)
                    added.emplace_back(wh, month, &r, monthState.average);
                else if (r.oldQnt != r.qnt || r.oldValue != r.value ||
                         r.oldRata != monthState.average)
                    changed.emplace_back(&r, monthState.average);
            }
        }
        std::sort(added.begin(), added.end(), [](const auto &x, const auto &y) {
            return std::tie(std::get<0>(x), std::get<1>(x)) <
                   std::tie(std::get<0>(y), std::get<1>(y));
        });
        for (const auto &[wh, month, r, average] : added)
            inserts.add(movementValues({r->item, r->warehouse, m_year, month}, *r, average));
    }
    inserts.flush();
    std::sort(changed.begin(), changed.end(),
              [](const auto &x, const auto &y) { return x.first->place < y.first->place; });
    for (const auto &[r, average] : changed)
        updates.add(movementValues({r->rowKey}, *r, average));
    updates.flush();

    // The masters of the items an inflow of the range set, where they were read.
    auto masters = lineWriter(m_db, batches, name(m_info.master), {{rowKey, Type::RowKey}},
                              {{"HRGAVG", Type::Decimal},
                               {"TGLAVG", Type::DateTime},
                               {"BULANAVG", Type::Integer},
                               {"TAHUNAVG", Type::Integer}});
    std::vector<const Master *> set;
    for (const auto &[key, state] : m_items) {
        const auto master = m_masters.constFind(key);
        if (!state.master || master == m_masters.constEnd())
            continue;
        const Master &now = *state.master;
        if (master->average != now.average || master->dateSet != now.dateSet ||
            master->setAt != now.setAt)
            set.push_back(&now);
    }
    std::sort(set.begin(), set.end(),
              [](const Master *x, const Master *y) { return x->place < y->place; });
    for (const Master *now : set) {
        const QDate date = dateOf(now->dateSet);
        masters->add({now->rowKey, money(now->average), QDateTime(date, QTime(0, 0)), date.month(),
                      date.year()});
    }
    masters->flush();
    if (pipe)
        pipe->finish();
}

int RangePass::run(const RecalcProgress &progress)
{
    loadTrade();
    loadSaleLines();
    loadCorrections();
    loadProduction();
    loadConsumption();
    // Codes as the lines spell them, each upper-cased and looked up once.
    QHash<QString, ItemState *> spelt;
    for (size_t i = 0; i < m_events.size(); ++i) {
        const Event &e = m_events[i];
        ItemState *&state = spelt[e.item];
        if (!state)
            state = &m_items[e.item.toUpper()];
        state->events.push_back(int(i));
        state->months[e.month];
    }
    loadRows();
    loadMasters();
    const int total = int(m_items.size());
    int done = 0;
    for (auto &[key, state] : m_items) {
        replay(key, state);
        if (progress)
            progress(++done, total);
    }

    write();
    return total;
}

// A month-1 row takes last year's closing per warehouse as its opening when
// last year has rows there; it is made when missing (from the latest earlier
// year, as a posting opens the year), so the year's balance counts what the
// item had.
void carryOpening(Database &db, GoodsKind kind, Period period, const QString &item)
{
    if (period.month != 1)
        return;
    const GoodsKindInfo &k = goodsKind(kind);
    const QString stock = name(k.stock), code = name(k.stockCode);
    QVariantList args{period.year, period.year - 1};
    if (!item.isEmpty())
        args.append(item);
    openYear(db, kind, period.year, item);
    const QString closing =
        QStringLiteral("(select coalesce(sum(%1), 0) from %2 p where p.%3=%2.%3 "
                       "and p.KODEGDG=%2.KODEGDG and p.TAHUN=:1)");
    db.exec(QStringLiteral("update %1 set QNTAWL=%2, HRGAWL=%3 where TAHUN=:0 and BULAN=1%4 and "
                           "exists (select 1 from %1 p where p.%5=%1.%5 and "
                           "p.KODEGDG=%1.KODEGDG and p.TAHUN=:1)")
                .arg(stock, closing.arg(stockBalance(QStringLiteral("p")), stock, code),
                     closing.arg(valueBalance(QStringLiteral("p")), stock, code),
                     item.isEmpty() ? QString() : QStringLiteral(" and %1=:2").arg(code), code),
            args);
}

Period periodArgument(ProcedureCall &c)
{
    const qint64 month = c.integer(u"bulan"), year = c.integer(u"tahun");
    if (c.isNull(u"bulan") || month < 1 || month > 12)
        throw DatabaseError(QStringLiteral("Bulan %1 tidak sah").arg(c.text(u"bulan")));
    if (c.isNull(u"tahun") || year < 1 || year > 9999)
        throw DatabaseError(QStringLiteral("Tahun %1 tidak sah").arg(c.text(u"tahun")));
    return {int(month), int(year)};
}

GoodsKind kindArgument(ProcedureCall &c)
{
    const auto kind = c.isNull(u"tipebrg") ? std::nullopt : recalcKindOf(c.integer(u"tipebrg"));
    if (!kind)
        throw DatabaseError(QStringLiteral("Tipe barang %1 tidak dikenal").arg(c.text(u"tipebrg")));
    return *kind;
}

} // namespace

std::vector<Period> recalcMonths(Period from, Period to)
{
    std::vector<Period> months;
    for (Period p = from; periodStamp(p) <= periodStamp(to);) {
        months.push_back(p);
        p = p.month == 12 ? Period{1, p.year + 1} : Period{p.month + 1, p.year};
    }
    return months;
}

const std::vector<GoodsKind> &recalcKinds()
{
    static const std::vector<GoodsKind> kinds = {GoodsKind::Dasar, GoodsKind::Rakit1,
                                                 GoodsKind::Rakit2, GoodsKind::Jadi};
    return kinds;
}

int recalcKindNumber(GoodsKind kind)
{
    switch (kind) {
    case GoodsKind::Dasar:
        return 0;
    case GoodsKind::Rakit1:
        return 1;
    case GoodsKind::Rakit2:
        return 2;
    case GoodsKind::Jadi:
        return 3;
    }
    return -1;
}

std::optional<GoodsKind> recalcKindOf(qint64 number)
{
    for (const GoodsKind k : recalcKinds()) {
        if (recalcKindNumber(k) == number)
            return k;
    }
    return std::nullopt;
}

void prepareRecalc(Database &db, GoodsKind kind, Period period, const QString &item)
{
    carryOpening(db, kind, period, item);
    const GoodsKindInfo &k = goodsKind(kind);
    QStringList zero;
    for (const Movement m : kDocumentMovements) {
        zero.append(QStringLiteral("%1=0").arg(name(movementColumns(m).quantity)));
        zero.append(QStringLiteral("%1=0").arg(name(movementColumns(m).value)));
    }
    QVariantList args{period.year, period.month};
    QString only;
    if (!item.isEmpty()) {
        args.append(item);
        only = QStringLiteral(" and %1=:2").arg(name(k.stockCode));
    }
    db.exec(QStringLiteral("update %1 set %2 where TAHUN=:0 and BULAN=:1%3")
                .arg(name(k.stock), zero.join(u", "), only),
            args);
}

int recalcItems(Database &db, GoodsKind kind, Period period, const QString &item,
                const RecalcProgress &progress)
{
    return RangePass(db, kind, period, period, item).run(progress);
}

std::vector<RecalcStep> recalcSteps(Period from, Period to)
{
    std::vector<RecalcStep> steps;
    for (const GoodsKind kind : recalcKinds()) {
        for (Period first = from; periodStamp(first) <= periodStamp(to);
             first = {1, first.year + 1}) {
            const Period last = first.year < to.year ? Period{12, first.year} : to;
            steps.push_back({kind, first, last});
        }
    }
    return steps;
}

int recalcStep(Database &db, const RecalcStep &step, const RecalcProgress &progress)
{
    Database::Transaction tx(db);
    // Every stored row of the months belongs to an item the pass does and is
    // written whole, so zeroing the movements first would change nothing.
    carryOpening(db, step.kind, step.from, {});
    const int items = RangePass(db, step.kind, step.from, step.to, {}).run(progress);
    tx.commit();
    return items;
}

int recalcMonthKind(Database &db, GoodsKind kind, Period period, const RecalcProgress &progress)
{
    return recalcStep(db, {kind, period, period}, progress);
}

void registerRecalc()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_proseshitungulangprep", [](ProcedureCall &c) {
        prepareRecalc(c.db(), kindArgument(c), periodArgument(c));
        return RowSet();
    });
    registry.setBody(u"sp_proseshitungulang", [](ProcedureCall &c) {
        const Period period = periodArgument(c);
        const GoodsKind kind = kindArgument(c);
        const QString item = codeArgument(c.value(u"kodebrg"));
        lockGoods(c.db(), kind, item);
        recalcItems(c.db(), kind, period, item);
        return RowSet();
    });
}

} // namespace stok::server
