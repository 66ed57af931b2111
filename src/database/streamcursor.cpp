/*
 * Reads one statement's rows one at a time, straight through SQLite's or libpq's own API, with
 * typed accessors for text, amounts, integers, stamps and row keys. The constructor picks one of
 * three modes. A PostgreSQL read of few rows is read whole through Database::query into a RowSet.
 * Any other PostgreSQL read declares a named cursor in the caller's open transaction and fetches
 * kFetch rows per round trip. On SQLite the statement is prepared, bound and stepped. Every
 * accessor branches on the same test (inRows(), m_conn, m_statement) and reads the row next() last
 * moved to, so values are valid only after next() returned true. The destructor finalizes the
 * statement, frees the last fetch and closes the cursor while its transaction is still open.
 */
#include "database/streamcursor.h"

#include "database/database.h"
#include "database/databaseerror.h"
#include "database/statements.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace stok {

namespace {

// Rows asked for per FETCH; next() takes a fetch shorter than this as the cursor's last, which
// saves one empty round trip at the end.
constexpr int kFetch = 4096;

// SQLite hands amounts back as doubles. The columns hold at most four
// decimals, so the nearest ten-thousandth, rounded as Fixed4 rounds, is what
// fromVariant's round trip through decimal text gives, at a fraction of its
// cost (that text was a tenth of a SQLite recalculation).
Fixed4 amountOf(double d)
{
    // Below 1e11 the scaled value still fits comfortably in the long long that llround returns. So
    // 3.1, read back as 3.0999999…, lands on exactly 3.1000 before rounded(2). Infinities, NaN and
    // huge values take the slower fromDouble path.
    if (std::isfinite(d) && std::abs(d) < 1e11)
        return Fixed4::fromRaw(std::llround(d * double(Fixed4::Scale))).rounded(2);
    return Fixed4::fromDouble(d, 2);
}

// An amount as PostgreSQL writes a decimal ("-12.5", "3.00"), to two
// decimals as the columns hold them; nothing for any other text.
std::optional<Fixed4> decimalText(const char *s, int size)
{
    // Traced for "-12.5": the sign is stripped, from_chars reads 12 and stops at '.', one fraction
    // digit gives 5, padding to four decimals gives 5000, and the raw value 12 * Scale + 5000 is
    // negated. Empty text, an exponent, a third decimal or any trailing character yields nullopt,
    // and the caller then falls back to Fixed4::fromVariant.
    const char *end = s + size;
    const bool negative = s < end && *s == '-';
    s += negative ? 1 : 0;
    std::int64_t whole = 0;
    const auto [afterWhole, ec] = std::from_chars(s, end, whole);
    // Capping the whole part at 1e12 keeps whole * Scale far from overflowing int64.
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
    // Pads the fraction to four digits, so "3.00" and "3" both give fraction 0, and ".5" read as 1
    // digit gives 5000.
    for (int d = decimals; d < 4; ++d)
        fraction *= 10;
    const std::int64_t raw = whole * Fixed4::Scale + fraction;
    return Fixed4::fromRaw(negative ? -raw : raw);
}

// Packs any stored value into the yyyyMMddhhmmss number. Null gives 0. Text is tried through
// stampOfText first, and only text that fails it, or a non-text value, goes through
// sqlvalue::toDateTime. An invalid result also gives 0.
qint64 stampOf(const QVariant &v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        const QByteArray text = v.toString().toLatin1();
        const qint64 s = stampOfText(text.constData(), text.size());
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

// The error every column lookup throws when the name is not in the result.
DatabaseError noColumn(const char *name)
{
    return DatabaseError(
        QStringLiteral("no column %1 in the result").arg(QString::fromLatin1(name)));
}

} // namespace

// Non-text keys are SQLite rowids and are returned as they are. A ctid text such as "(12,7)" has
// its comma at index 3: mid(1, 2) gives "12" and mid(4) chopped gives "7", so the result is 12 *
// 65536 + 7 = 786439.
qint64 rowKeyPlace(const QVariant &rowKey)
{
    if (rowKey.typeId() != QMetaType::QString)
        return rowKey.toLongLong();
    const QString text = rowKey.toString();
    const qsizetype comma = text.indexOf(u',');
    return text.mid(1, comma - 1).toLongLong() * 65536 +
           text.mid(comma + 1).chopped(1).toLongLong();
}

qint64 stampOfText(const char *s, qsizetype size)
{
    // Reads `length` digits at `from` and returns -1 on any non-digit, so one bad character fails
    // the whole text through the check below.
    const auto number = [s](int from, int length) -> qint64 {
        qint64 n = 0;
        for (int i = from; i < from + length; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return -1;
            n = n * 10 + (s[i] - '0');
        }
        return n;
    };
    // Only the two date dashes are checked. Text of 19 or more characters also has its time read
    // at the fixed offsets 11, 14 and 17, while shorter text counts as midnight.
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

StreamCursor::StreamCursor(Database &db, const QString &sql, const QVariantList &args,
                           StreamRows rows)
{
    // With few rows on PostgreSQL, the rows are read at once. m_statement and m_conn stay null,
    // which is what inRows() tests.
    if (db.backend() != Backend::SQLite && rows == StreamRows::Few) {
        m_rows = db.query(sql, args);
        return;
    }
    if (db.backend() != Backend::SQLite) {
        m_conn = postgresHandle(db.handle());
        if (!m_conn)
            throw DatabaseError(QStringLiteral("no PostgreSQL connection"));
        // The cursor is declared without WITH HOLD, so it lives only inside a transaction. Without
        // an open one, DECLARE would fail, so the constructor refuses first with a clearer error.
        if (PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
            throw DatabaseError(QStringLiteral("a cursor reads inside a transaction"));
        // The process-wide atomic counter gives each cursor a distinct name, even when several
        // cursors are opened at once or from different threads.
        static std::atomic<quint64> cursors = 0;
        m_cursor = "stok_stream_" + QByteArray::number(++cursors);
        // Planned for all its rows: planned for the first tenth, as PostgreSQL
        // plans a cursor by default, a join was read through an index row by row.
        db.exec(QStringLiteral("set local cursor_tuple_fraction = 1"));
        // The caller's SQL is pasted after FOR, while its arguments are still bound by
        // Database::exec.
        db.exec(QStringLiteral("declare %1 no scroll cursor for %2")
                    .arg(QString::fromLatin1(m_cursor), sql),
                args);
        // The first fetch leaves m_row at -1, so the first next() moves to row 0 of this batch.
        fetch();
        return;
    }
    m_handle = sqliteHandle(db.handle());
    if (!m_handle)
        throw DatabaseError(QStringLiteral("no SQLite handle"));
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        failSqlite();
    // Arguments are matched to parameters named ":0", ":1", … by their index, and an index the
    // statement does not name is skipped. Null, int and long long values bind natively. A
    // QDateTime binds as "yyyy-MM-dd HH:mm:ss" text, the same shape stampOfText reads back. Every
    // other value binds as its text.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const int at =
            sqlite3_bind_parameter_index(m_statement, (":" + QByteArray::number(i)).constData());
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
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since `value` goes out of scope at the
            // end of this iteration.
            rc = sqlite3_bind_text(m_statement, at, value.constData(), int(value.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            // No destructor runs for a cursor that was never made.
            const DatabaseError e(QString::fromUtf8(sqlite3_errmsg(m_handle)));
            sqlite3_finalize(m_statement);
            throw e;
        }
    }
}

// sqlite3_finalize and PQclear both accept null, so the same lines serve all three modes.
StreamCursor::~StreamCursor()
{
    sqlite3_finalize(m_statement);
    PQclear(m_result);
    // A cursor only exists while its transaction does. Once the caller has committed or rolled
    // back, a CLOSE would fail, so it is sent only while the transaction is still open.
    if (m_conn && PQtransactionStatus(m_conn) == PQTRANS_INTRANS)
        PQclear(PQexec(m_conn, ("close " + m_cursor).constData()));
}

bool StreamCursor::next()
{
    if (inRows())
        return ++m_row < m_rows.size();
    // When the batch is used up, a batch shorter than kFetch was the cursor's last. A full one
    // triggers another FETCH, which may come back empty.
    if (m_conn) {
        if (++m_row < PQntuples(m_result))
            return true;
        if (PQntuples(m_result) < kFetch)
            return false;
        fetch();
        m_row = 0;
        return PQntuples(m_result) > 0;
    }
    // SQLite steps lazily, so an error met mid-read is thrown here rather than at construction.
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        failSqlite();
    return false;
}

// Looks up a column by name with a linear scan. On the library paths the comparison ignores case
// (qstricmp); in rows mode the matching is left to RowSet's indexOf.
int StreamCursor::column(const char *name) const
{
    if (inRows()) {
        const int i = m_rows.indexOf(QString::fromLatin1(name));
        if (i < 0)
            throw noColumn(name);
        return i;
    }
    const int count = m_conn ? PQnfields(m_result) : sqlite3_column_count(m_statement);
    for (int i = 0; i < count; ++i) {
        const char *field = m_conn ? PQfname(m_result, i) : sqlite3_column_name(m_statement, i);
        if (qstricmp(field, name) == 0)
            return i;
    }
    throw noColumn(name);
}

// PostgreSQL values are libpq text. SQLite integers are written in decimal, and floats go through
// Fixed4 before toString so that no binary noise is shown. Other SQLite values are read as UTF-8
// through the per-column cache.
QString StreamCursor::text(int c) const
{
    if (inRows())
        return sqlvalue::toText(value(c));
    if (m_conn)
        return PQgetisnull(m_result, m_row, c)
                   ? QString()
                   : repeated(c, PQgetvalue(m_result, m_row, c), PQgetlength(m_result, m_row, c));
    switch (sqlite3_column_type(m_statement, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_statement, c));
    case SQLITE_FLOAT:
        return Fixed4::fromDouble(sqlite3_column_double(m_statement, c)).toString();
    default:
        return repeated(c, reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c)),
                        sqlite3_column_bytes(m_statement, c));
    }
}

// Document numbers, warehouses and names repeat from row to row: the same
// text as the column's last one is handed on as that string, neither
// converted nor allocated again.
QString StreamCursor::repeated(int c, const char *utf8, int size) const
{
    // The cache grows to cover column c on first use. Each entry keeps that column's last bytes
    // and their QString.
    if (size_t(c) >= m_lastTexts.size())
        m_lastTexts.resize(size_t(c) + 1);
    LastText &last = m_lastTexts[size_t(c)];
    if (!last.set || last.utf8.size() != size ||
        std::memcmp(last.utf8.constData(), utf8, size_t(size)) != 0) {
        last.set = true;
        last.utf8.resize(size);
        std::memcpy(last.utf8.data(), utf8, size_t(size));
        last.text = QString::fromUtf8(utf8, size);
    }
    // A match hands back the cached QString itself, which Qt shares rather than copies, so a
    // repeated value costs one memcmp.
    return last.text;
}

Fixed4 StreamCursor::amount(int c) const
{
    if (inRows()) {
        const QVariant &v = value(c);
        // Doubles take amountOf's fast rounding; any other variant is parsed to two decimals by
        // Fixed4.
        return v.typeId() == QMetaType::Double ? amountOf(v.toDouble()) : Fixed4::fromVariant(v, 2);
    }
    if (m_conn) {
        if (PQgetisnull(m_result, m_row, c))
            return {};
        // Most PostgreSQL decimals parse exactly here. Text the fast parser rejects, such as three
        // decimals or an exponent, goes through the general Fixed4 conversion.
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
        // A whole number stored as INTEGER has no fraction to round, so no decimals argument is
        // passed.
        return Fixed4::fromVariant(sqlite3_column_int64(m_statement, c));
    default:
        return Fixed4::fromVariant(text(c), 2);
    }
}

qint64 StreamCursor::integer(int c) const
{
    // The direct int64 read applies only to SQLite's INTEGER storage class. Floats and text go
    // through Fixed4 at zero decimals and toInteger, whose rounding decides what a value such as
    // "12.6" becomes.
    if (m_statement && sqlite3_column_type(m_statement, c) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_statement, c);
    if (m_conn && PQgetisnull(m_result, m_row, c))
        return 0;
    return Fixed4::fromVariant(inRows() ? value(c) : QVariant(text(c)), 0).toInteger();
}

qint64 StreamCursor::stamp(int c) const
{
    if (inRows())
        return stampOf(value(c));
    // Null is tested first, because a null column would otherwise reach stampOfText as zero bytes.
    const bool null = m_conn ? bool(PQgetisnull(m_result, m_row, c))
                             : sqlite3_column_type(m_statement, c) == SQLITE_NULL;
    if (null)
        return 0;
    const qint64 s =
        m_conn ? stampOfText(PQgetvalue(m_result, m_row, c), PQgetlength(m_result, m_row, c))
               : stampOfText(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c)),
                             sqlite3_column_bytes(m_statement, c));
    // Text that is not in the stamp shape, such as a driver's other date format, still gets one
    // more try through stampOf's date conversion.
    return s >= 0 ? s : stampOf(text(c));
}

QVariant StreamCursor::rowKey(int c) const
{
    if (inRows())
        return value(c);
    // SQLite gives its rowid as a number; PostgreSQL gives the ctid text that rowKeyPlace parses.
    return m_statement ? QVariant(qlonglong(sqlite3_column_int64(m_statement, c)))
                       : QVariant(text(c));
}

void StreamCursor::fetch()
{
    // The previous batch is freed before the next FETCH replaces it.
    PQclear(m_result);
    m_result = PQexec(
        m_conn, ("fetch forward " + QByteArray::number(kFetch) + " from " + m_cursor).constData());
    if (PQresultStatus(m_result) != PGRES_TUPLES_OK) {
        const QString message = QString::fromUtf8(PQresultErrorMessage(m_result)).trimmed();
        // On failure m_result is freed and nulled before the throw, so the destructor does not
        // free it a second time. The message is trimmed of libpq's trailing newline.
        PQclear(m_result);
        m_result = nullptr;
        throw DatabaseError(message);
    }
}

// The cursor cannot be copied, so returning the constructed prvalue relies on C++17's guaranteed
// elision.
StreamCursor Database::stream(const QString &sql, const QVariantList &args, StreamRows rows)
{
    return StreamCursor(*this, sql, args, rows);
}

// PostgreSQL's driver would turn a timestamp into a QDateTime through the
// local time zone, a fifth of a recalculation's time; SQLite keeps the text.
QString Database::stampSql(const QString &column) const
{
    // On PostgreSQL the timestamp is selected as "YYYY-MM-DD HH24:MI:SS" text, the shape
    // stampOfText parses without any QDateTime. On SQLite the column is selected as stored.
    return backend() == Backend::SQLite
               ? column
               : QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(column);
}

// Always throws, with SQLite's message for the connection's most recent failure.
void StreamCursor::failSqlite() const
{
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

} // namespace stok
