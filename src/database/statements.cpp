/*
 * Runs SQL directly on the native handles beneath Qt's SQLite and PostgreSQL drivers. Values are
 * read, and errors worded, the way those drivers do it. The Statements classes run one statement
 * into a StatementResult of column names, rows and a changed count, and can keep prepared
 * statements in a least-recently-used cache keyed by SQL text. PostgresStatements can also send a
 * batch in one pipeline. The RowReader classes stream a query row by row into one reused row list,
 * and text equal to the row before is not decoded again. Every object holds only a raw pointer to
 * the connection, found through QSqlDriver::handle().
 */
#include "database/statements.h"

#include "database/databaseerror.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QTime>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

namespace stok {

namespace {

// As Qt's drivers see it: a null string, byte array or date is SQL's null too.
bool isNull(const QVariant &v)
{
    // An invalid QVariant, or one whose own null flag is set, counts as null before any type is
    // checked.
    if (!v.isValid() || v.isNull())
        return true;
    // Only these five types are checked for a null payload; an empty but non-null string is bound
    // as empty text.
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime *>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime *>(v.constData())->isNull();
    default:
        return false;
    }
}

// Kept statements by text, the least recently used dropped first.
template <typename Handle> class Kept
{
public:
    // A hit counts as a use, which moves the entry further from being dropped.
    Handle *find(const QString &sql)
    {
        const auto it = m_map.find(sql);
        if (it == m_map.end())
            return nullptr;
        it->second.lastUse = ++m_uses;
        return &it->second.handle;
    }

    // Makes room for one more, handing the dropped one to `drop`.
    template <typename Drop> void keep(const QString &sql, Handle handle, int size, Drop drop)
    {
        // Finding the oldest entry takes one pass over the map. Callers only keep statements when
        // the cache size is above 0.
        if (m_map.size() >= size_t(size)) {
            auto oldest = m_map.begin();
            for (auto i = m_map.begin(); i != m_map.end(); ++i) {
                if (i->second.lastUse < oldest->second.lastUse)
                    oldest = i;
            }
            drop(oldest->second.handle);
            m_map.erase(oldest);
        }
        // Callers keep a text only after find() missed it, so this assignment never replaces a
        // live handle.
        m_map[sql] = {std::move(handle), ++m_uses};
    }

    template <typename Drop> void clear(Drop drop)
    {
        // Each handle goes to drop, so the caller decides whether it is finalized or only
        // forgotten.
        for (auto &entry : m_map)
            drop(entry.second.handle);
        m_map.clear();
    }

private:
    struct Entry
    {
        Handle handle;
        // The value of m_uses at the entry's last find or keep; the smallest value marks the least
        // recent entry.
        quint64 lastUse = 0;
    };
    std::unordered_map<QString, Entry> m_map;
    quint64 m_uses = 0;
};

int bindText(sqlite3_stmt *st, int index, const QString &text)
{
    // The length is in bytes, two for each UTF-16 unit. TRANSIENT is used because callers pass a
    // temporary string.
    return sqlite3_bind_text16(st, index, text.utf16(), int(text.size() * sizeof(QChar)),
                               SQLITE_TRANSIENT);
}

// As Qt's SQLite driver binds: text and blobs as they are, whole numbers
// as integers, anything else as its text.
int bindValue(sqlite3_stmt *st, int index, const QVariant &value)
{
    if (isNull(value))
        return sqlite3_bind_null(st, index);
    // userType, not a toX conversion, chooses the binding, so a string that holds digits stays
    // text.
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        // SQLITE_STATIC binds without a copy, so the QVariant must outlive the binding. run
        // ensures this by resetting or finalizing before it returns; SqliteRowReader ensures it by
        // holding m_values.
        return sqlite3_bind_blob(st, index, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        // A bool is bound as 0 or 1.
        return sqlite3_bind_int(st, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(st, index, value.toDouble());
    // UInt goes through int64 because its high values do not fit a 32-bit signed int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, index, value.toLongLong());
    case QMetaType::QString: {
        const auto *text = static_cast<const QString *>(value.constData());
        return sqlite3_bind_text16(st, index, text->utf16(), int(text->size() * sizeof(QChar)),
                                   SQLITE_STATIC);
    }
    case QMetaType::QDateTime:
        // The ISO form keeps the milliseconds.
        return bindText(st, index, value.toDateTime().toString(Qt::ISODateWithMs));
    default:
        // Dates, times, ULongLong and any other type are bound as their QVariant text.
        return bindText(st, index, value.toString());
    }
}

QVariant column(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        // An integer always comes back as qlonglong, whatever type the column was declared with.
        return qlonglong(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, i);
    case SQLITE_NULL:
        // A null carries the QString type, so callers that convert it get a null string.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)),
                          sqlite3_column_bytes(st, i));
    default: // UTF-8 as stored: asking SQLite for UTF-16 converts it twice
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
}

// Runs statements on a sqlite3 handle one at a time; only statements with parameters are kept in
// m_kept.
class SqliteStatements final : public Statements
{
public:
    SqliteStatements(sqlite3 *db, int cacheSize)
        : m_db(db)
    {
        m_cacheSize = cacheSize;
    }
    // Kept statements have to be finalized before the connection can close.
    ~SqliteStatements() override { clear(); }

    void clear() override
    {
        m_kept.clear([](sqlite3_stmt *s) { sqlite3_finalize(s); });
    }

    bool run(const QString &sql, const QVariantList &values, bool keep, StatementResult &out,
             QSqlError &error) override
    {
        // A statement without values is prepared and finalized on every run, even when keep is
        // asked for.
        const bool keeping = keep && m_cacheSize > 0 && !values.isEmpty();
        sqlite3_stmt *st = nullptr;
        if (keeping) {
            if (sqlite3_stmt **found = m_kept.find(sql))
                st = *found;
        }
        if (!st) {
            // On a miss the statement is prepared, as persistent if it will be kept.
            if (!prepare(sql, keeping, st, error))
                return false;
            // SQLite succeeds with a null statement for text that is only whitespace or comments.
            if (!st)
                return true; // nothing but blanks or comments
            if (keeping)
                m_kept.keep(sql, st, m_cacheSize, [](sqlite3_stmt *s) { sqlite3_finalize(s); });
        }
        // The guard runs on every return below. A kept statement is reset and its bindings cleared
        // for its next run; any other statement is finalized.
        const auto done = qScopeGuard([st, keeping] {
            if (keeping) {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            } else {
                sqlite3_finalize(st);
            }
        });
        // The value count must match the placeholders exactly. For example, "a = ? AND b = ?" with
        // one value fails here before anything is bound.
        if (sqlite3_bind_parameter_count(st) != values.size()) {
            error = QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                              QSqlError::StatementError);
            return false;
        }
        for (int i = 0; i < values.size(); ++i) {
            const int rc = bindValue(st, i + 1, values[i]);
            if (rc != SQLITE_OK) {
                error = failure(QStringLiteral("Unable to bind parameters"));
                return false;
            }
        }
        const int count = sqlite3_column_count(st);
        out.columns.reserve(count);
        // Double quotes are removed from column names, so a quoted alias reads as the bare name.
        for (int i = 0; i < count; ++i)
            out.columns.append(
                QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(st, i)))
                    .remove(u'"'));
        // All rows are read before returning. A step error part-way leaves out partly filled and
        // returns false.
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW) {
                error = failure(QStringLiteral("Unable to fetch row"));
                return false;
            }
            QVariantList row;
            row.reserve(count);
            for (int i = 0; i < count; ++i)
                row.append(column(st, i));
            out.rows.append(std::move(row));
        }
        // sqlite3_changes reports the last INSERT, UPDATE or DELETE on the connection, so after a
        // SELECT it still gives that earlier statement's count.
        out.changed = sqlite3_changes(m_db);
        return true;
    }

private:
    bool prepare(const QString &sql, bool persistent, sqlite3_stmt *&st, QSqlError &error)
    {
        const void *tail = nullptr;
        // The size is in bytes; tail is set to point just past the first statement.
        const int rc = sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * sizeof(QChar)),
                                            persistent ? SQLITE_PREPARE_PERSISTENT : 0, &st, &tail);
        if (rc != SQLITE_OK) {
            error = failure(QStringLiteral("Unable to execute statement"));
            sqlite3_finalize(st);
            st = nullptr;
            return false;
        }
        // tail is a UTF-16 pointer into sql's own buffer, so the difference counts the QChars that
        // were consumed.
        const qsizetype used = static_cast<const QChar *>(tail) - sql.constData();
        // Anything but blanks after the first statement is refused: "SELECT 1; SELECT 2" fails,
        // while "SELECT 1;" followed by spaces runs.
        if (tail && !QStringView(sql).mid(used).trimmed().isEmpty()) {
            error = QSqlError(QStringLiteral("Unable to execute multiple statements at a time"),
                              QString(), QSqlError::StatementError, QString::number(SQLITE_MISUSE));
            sqlite3_finalize(st);
            st = nullptr;
            return false;
        }
        return true;
    }

    QSqlError failure(const QString &what) const
    {
        // Reads the connection's latest error, so it has to be called before any other SQLite call
        // on m_db.
        return QSqlError(what, QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(m_db))),
                         QSqlError::StatementError,
                         QString::number(sqlite3_extended_errcode(m_db)));
    }

    sqlite3 *m_db;
    Kept<sqlite3_stmt *> m_kept;
};

// PostgreSQL's type numbers of the values read into something else than text.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

// Gives the QVariant type used for a null in a column of that type, so a null int4 column still
// reads as a typed int.
QMetaType metaTypeOf(Oid type)
{
    switch (type) {
    case kBool:
        return QMetaType::fromType<bool>();
    case kInt8:
        return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
    case kOid:
        return QMetaType::fromType<int>();
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QMetaType::fromType<double>();
    case kDate:
        return QMetaType::fromType<QDate>();
    case kTime:
    case kTimeTz:
        return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz:
        return QMetaType::fromType<QDateTime>();
    case kBytea:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// A value as Qt's PostgreSQL driver reads it with exact numerics: decimals
// as their text, dates and times as Qt's types.
QVariant pgValue(const char *text, int length, Oid type)
{
    switch (type) {
    case kBool:
        // PostgreSQL's text output for a boolean is "t" or "f".
        return text[0] == 't';
    case kInt8:
        // strtoll stops at the first character it cannot read and gives 0 when it reads no digits
        // at all.
        return qlonglong(std::strtoll(text, nullptr, 10));
    case kInt2:
    case kInt4:
    case kOid:
        return int(std::strtol(text, nullptr, 10));
    case kNumeric:
        // Kept as text so that no digits are lost to a double; "12345678901234567.89" stays exact.
        return QString::fromLatin1(text, length);
    case kFloat4:
    case kFloat8:
        // fromRawData does not copy; the bytes are only read here, before the PGresult is cleared.
        return QByteArray::fromRawData(text, length).toDouble();
    case kDate:
        return QDate::fromString(QLatin1StringView(text, length), Qt::ISODate);
    case kTime:
    case kTimeTz:
        return QTime::fromString(QLatin1StringView(text, length), Qt::ISODate);
    case kTimestamp:
    case kTimestampTz: {
        QString value = QString::fromLatin1(text, length);
        // PostgreSQL puts a space between date and time at index 10, and ISO parsing wants a "T"
        // there.
        if (value.size() > 10 && value[10] == u' ')
            value[10] = u'T';
        // An offset of whole hours ("+07") is not one ISO 8601 reads.
        const qsizetype sign = value.size() - 3;
        // A value ending in "+07" has its sign three characters from the end and gets ":00", so it
        // reads as "+07:00". An offset such as "+05:30" has ":" at that place and is left alone.
        // Requiring sign > 10 keeps the date's own hyphens out of this check.
        if (sign > 10 && (value[sign] == u'+' || value[sign] == u'-'))
            value += QStringLiteral(":00");
        return QDateTime::fromString(value, Qt::ISODateWithMs);
    }
    case kBytea: {
        size_t size = 0;
        // In text format bytea arrives escaped. PQunescapeBytea decodes it into memory it
        // allocates, which is freed right after the copy.
        unsigned char *bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return out;
    }
    default:
        // Any other type is read as UTF-8 text.
        return QString::fromUtf8(text, length);
    }
}

// The values of one statement as libpq takes them: text, bytes as binary.
class PgParams
{
public:
    // Turns every value into its text or binary form and keeps the bytes in m_storage, so the
    // pointer arrays stay valid for as long as this object lives.
    explicit PgParams(const QVariantList &values)
    {
        const auto n = values.size();
        m_storage.reserve(n);
        m_values.resize(n);
        m_lengths.resize(n);
        m_formats.resize(n);
        for (qsizetype i = 0; i < n; ++i) {
            const QVariant &v = values[i];
            // A null pointer is libpq's SQL null. The empty array keeps m_storage at one entry per
            // parameter.
            if (isNull(v)) {
                m_storage.append(QByteArray());
                m_values[i] = nullptr;
                continue;
            }
            switch (v.userType()) {
            case QMetaType::QByteArray:
                m_storage.append(v.toByteArray());
                // Format 1 sends the bytes as binary, so they need no escaping; all other formats
                // stay 0, which means text.
                m_formats[i] = 1;
                break;
            case QMetaType::Bool:
                m_storage.append(v.toBool() ? QByteArrayLiteral("true")
                                            : QByteArrayLiteral("false"));
                break;
            case QMetaType::Double:
                // 17 significant digits bring any double back exactly; 0.1 is sent as
                // 0.10000000000000001.
                m_storage.append(QByteArray::number(v.toDouble(), 'g', 17));
                break;
            case QMetaType::QString:
                m_storage.append(static_cast<const QString *>(v.constData())->toUtf8());
                break;
            default:
                // Ints, dates and other types go as their QVariant text, which the server parses
                // by the type it infers for the placeholder.
                m_storage.append(v.toString().toUtf8());
                break;
            }
            m_values[i] = m_storage.last().constData();
            // libpq uses the lengths only for binary parameters; text parameters are read up to
            // their terminating NUL.
            m_lengths[i] = int(m_storage.last().size());
        }
    }

    int count() const { return int(m_values.size()); }
    const char *const *values() const { return m_values.data(); }
    const int *lengths() const { return m_lengths.data(); }
    const int *formats() const { return m_formats.data(); }

private:
    QList<QByteArray> m_storage;
    std::vector<const char *> m_values;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

// Runs statements on a PGconn. Kept statements are prepared on the server under the names stok_N,
// and batches are sent in pipeline mode.
class PostgresStatements final : public Statements
{
public:
    PostgresStatements(PGconn *connection, int cacheSize)
        : m_conn(connection)
    {
        m_cacheSize = cacheSize;
    }

    // The server drops the statements with the connection; a kept one is
    // deallocated only when the cache makes room.
    void clear() override
    {
        m_kept.clear([](const QByteArray &) {});
    }

    bool run(const QString &sql, const QVariantList &values, bool keep, StatementResult &out,
             QSqlError &error) override
    {
        // Has to come before sending, because libpq refuses a new query while results remain
        // unread.
        dropLeftRows();
        PGresult *result = nullptr;
        if (values.isEmpty()) {
            // Without values PQexec runs the text as it is, which may hold several statements;
            // only the last one's result comes back.
            result = PQexec(m_conn, sql.toUtf8().constData());
        } else {
            const PgParams params(values);
            if (keep && m_cacheSize > 0) {
                // A kept statement's text is sent once, when it is prepared.
                const QByteArray *name = m_kept.find(sql);
                // A miss prepares the text now. If the prepare fails, false is returned with error
                // set and nothing is run.
                if (!name && !(name = prepare(sql, sql.toUtf8(), error)))
                    return false;
                result = PQexecPrepared(m_conn, name->constData(), params.count(), params.values(),
                                        params.lengths(), params.formats(), 0);
            } else {
                // A statement that is not kept goes through PQexecParams and is parsed afresh each
                // time; the parameter types are left to the server.
                result = PQexecParams(m_conn, sql.toUtf8().constData(), params.count(), nullptr,
                                      params.values(), params.lengths(), params.formats(), 0);
            }
        }
        // result can be null if the connection is lost; PQclear and PQresultStatus accept null,
        // and take then reports a failure.
        const auto done = qScopeGuard([result] { PQclear(result); });
        return take(result, out, error);
    }

    // Every statement goes out before the first result is read (libpq's
    // pipeline mode): one round trip for the batch.
    bool runBatch(const std::vector<BatchStatement> &batch, std::vector<StatementResult> &out,
                  QSqlError &error) override
    {
        const size_t n = batch.size();
        // A single statement, or a batch larger than the cache, goes the plain way, because every
        // statement has to stay prepared at once for its name to be sent.
        if (n < 2 || size_t(m_cacheSize) < n)
            return Statements::runBatch(batch, out, error);
        dropLeftRows();
        // Prepared beforehand: a kept statement is prepared once, and a full
        // cache deallocates in a round trip of its own.
        for (const BatchStatement &s : batch) {
            if (!m_kept.find(s.sql) && !prepare(s.sql, s.sql.toUtf8(), error))
                return false;
        }
        // These pointers into m_kept stay valid, since nothing is kept or dropped again until the
        // batch ends.
        std::vector<const QByteArray *> names;
        for (const BatchStatement &s : batch) {
            // A statement prepared for this batch may have pushed out an
            // earlier one of it.
            const QByteArray *name = m_kept.find(s.sql);
            // Falls back to one run per statement, and each run prepares again as needed.
            if (!name)
                return Statements::runBatch(batch, out, error);
            names.push_back(name);
        }
        // Every slot starts empty, so the results after a failure stay empty.
        out.assign(n, StatementResult());
        if (!PQenterPipelineMode(m_conn)) {
            error = failure(QStringLiteral("Unable to create query"), nullptr);
            return false;
        }
        // Leaves pipeline mode on every return path from here on.
        const auto leave = qScopeGuard([this] { PQexitPipelineMode(m_conn); });
        for (size_t i = 0; i < n; ++i) {
            const PgParams params(batch[i].values);
            // This only queues the statement; nothing is read until the sync.
            if (!PQsendQueryPrepared(m_conn, names[i]->constData(), params.count(), params.values(),
                                     params.lengths(), params.formats(), 0)) {
                error = failure(QStringLiteral("Unable to create query"), nullptr);
                return false;
            }
        }
        // The sync marks the end of the batch and flushes the queued statements to the server.
        if (!PQpipelineSync(m_conn)) {
            error = failure(QStringLiteral("Unable to create query"), nullptr);
            return false;
        }
        // After a failure the server skips the rest up to the sync; each
        // skipped statement still hands back a result, then the sync its own.
        bool ok = true;
        // One result is read per statement. After the first failure, take is skipped, so error
        // keeps that first failure.
        for (size_t i = 0; i < n; ++i) {
            PGresult *result = PQgetResult(m_conn);
            if (!result) {
                error = failure(QStringLiteral("Unable to create query"), nullptr);
                return false;
            }
            if (ok)
                ok = take(result, out[i], error);
            PQclear(result);
            // Each statement's results end with a null, and this loop reads up to it so that the
            // next PQgetResult starts the next statement.
            while (PGresult *rest = PQgetResult(m_conn))
                PQclear(rest);
        }
        // The batch ends with the sync's own result. If every statement succeeded but that result
        // is missing, the batch counts as a failure.
        PGresult *sync = PQgetResult(m_conn);
        const bool synced = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
        if (ok && !synced) {
            error = failure(QStringLiteral("Unable to create query"), nullptr);
            return false;
        }
        return ok;
    }

private:
    // A cursor left mid-way gives up its rows, as when Qt's driver runs the
    // next statement.
    void dropLeftRows()
    {
        // PQTRANS_ACTIVE means a command is still in progress; reading results until null consumes
        // everything it has left.
        if (PQtransactionStatus(m_conn) == PQTRANS_ACTIVE) {
            while (PGresult *left = PQgetResult(m_conn))
                PQclear(left);
        }
    }

    // One statement's result into `out`, or its failure into `error`.
    bool take(PGresult *result, StatementResult &out, QSqlError &error) const
    {
        switch (PQresultStatus(result)) {
        case PGRES_TUPLES_OK:
            read(result, out);
            break;
        case PGRES_COMMAND_OK:
        case PGRES_EMPTY_QUERY:
            break;
        default:
            error = failure(QStringLiteral("Unable to create query"), result);
            return false;
        }
        // PQcmdTuples is empty for commands with no row count, and atoi turns that into 0; an
        // UPDATE of 3 rows gives 3.
        out.changed = std::atoi(PQcmdTuples(result));
        return true;
    }

    const QByteArray *prepare(const QString &sql, const QByteArray &text, QSqlError &error)
    {
        // The counter only grows, so a name is not reused within this object, even after its
        // statement is deallocated.
        const QByteArray name = QByteArrayLiteral("stok_") + QByteArray::number(++m_prepared);
        PGresult *result = PQprepare(m_conn, name.constData(), text.constData(), 0, nullptr);
        const auto done = qScopeGuard([result] { PQclear(result); });
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            error = failure(QStringLiteral("Unable to prepare statement"), result);
            return nullptr;
        }
        // Keeping may push out the least recent statement. It is deallocated on the server in a
        // round trip of its own, and that result is discarded unread.
        m_kept.keep(sql, name, m_cacheSize, [this](const QByteArray &dropped) {
            PQclear(PQexec(m_conn, ("deallocate " + dropped).constData()));
        });
        // Returns the pointer stored in the map rather than the local name, so it stays valid
        // after this function returns.
        return m_kept.find(sql);
    }

    static void read(PGresult *result, StatementResult &out)
    {
        const int columns = PQnfields(result);
        // max stops a negative field count from sizing the vector.
        std::vector<Oid> types(size_t(std::max(columns, 0)));
        out.columns.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            out.columns.append(QString::fromUtf8(PQfname(result, c)));
            types[size_t(c)] = PQftype(result, c);
        }
        const int rows = PQntuples(result);
        out.rows.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                const Oid type = types[size_t(c)];
                if (PQgetisnull(result, r, c))
                    row.append(QVariant(metaTypeOf(type), nullptr));
                else
                    row.append(pgValue(PQgetvalue(result, r, c), PQgetlength(result, r, c), type));
            }
            out.rows.append(std::move(row));
        }
    }

    // As Qt's driver words it: the server's message with its state.
    QSqlError failure(const QString &what, PGresult *result) const
    {
        // PQerrorMessage holds the connection's latest message, which after a failed command is
        // that command's error.
        QString message = QString::fromUtf8(PQerrorMessage(m_conn));
        QString state;
        if (result) {
            if (const char *s = PQresultErrorField(result, PG_DIAG_SQLSTATE))
                state = QString::fromLatin1(s);
            // The state is appended in parentheses, and the parentheses stay empty when the result
            // carries no state.
            message += QStringLiteral("(%1)").arg(state);
        }
        // A broken connection is reported as a connection error; everything else is reported as a
        // statement error.
        return QSqlError(QStringLiteral("QPSQL: ") + what, message,
                         PQstatus(m_conn) == CONNECTION_BAD ? QSqlError::ConnectionError
                                                            : QSqlError::StatementError,
                         state);
    }

    PGconn *m_conn;
    Kept<QByteArray> m_kept;
    quint64 m_prepared = 0;
};

// The texts of the row before, by column.
class RepeatedTexts
{
public:
    // Keeping the last bytes of each column lets a text that repeats in the next row skip the
    // UTF-8 decode and the new QString.
    explicit RepeatedTexts(int columns)
        : m_bytes(size_t(columns))
        , m_known(size_t(columns), false)
    {}

    // `slot` holds the column's value of the row before; it takes the text
    // unless it is that same text.
    void set(QVariant &slot, int column, const char *text, int length)
    {
        std::string &last = m_bytes[size_t(column)];
        // The raw bytes are compared with the row before. If a column held "Pcs" and holds "Pcs"
        // again, the slot keeps its QString untouched.
        if (m_known[size_t(column)] &&
            std::string_view(last) == std::string_view(text, size_t(length)))
            return;
        last.assign(text, size_t(length));
        m_known[size_t(column)] = true;
        slot = QString::fromUtf8(text, length);
    }
    // Called when a column's value is not text in this row. The slot now holds another value, so
    // the next text is always taken, even if its bytes equal the old ones.
    void forget(int column) { m_known[size_t(column)] = false; }

private:
    std::vector<std::string> m_bytes;
    std::vector<bool> m_known;
};

class SqliteRowReader final : public RowReader
{
public:
    SqliteRowReader(sqlite3 *db, const QString &sql, const QVariantList &values)
        : m_db(db)
        , m_values(values)
    {
        // No tail is asked for, so any text after the first statement is ignored.
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * sizeof(QChar)), &m_statement,
                                 nullptr) != SQLITE_OK)
            throw failure();
        for (int i = 0; i < m_values.size(); ++i) {
            if (bindValue(m_statement, i + 1, m_values[i]) != SQLITE_OK)
                throw failure();
        }
        m_count = sqlite3_column_count(m_statement);
        // m_row is sized once and reused: next() returns the same list every time, and the
        // following call overwrites it.
        m_row.resize(m_count);
        m_texts = std::make_unique<RepeatedTexts>(m_count);
        // A long report is sorted before its first row comes, while the
        // threads that lay it out wait: one helper thread of SQLite's sorts
        // the runs read so far beside the reading (a year of sale lines by
        // item: 3.8 s instead of 5.2 s in the shell).
        m_workers = sqlite3_limit(m_db, SQLITE_LIMIT_WORKER_THREADS, 1);
    }
    ~SqliteRowReader() override
    {
        sqlite3_finalize(m_statement);
        // The limit is restored only after finalizing, so it covers the statement's whole life.
        sqlite3_limit(m_db, SQLITE_LIMIT_WORKER_THREADS, m_workers);
    }
    SqliteRowReader(const SqliteRowReader &) = delete;
    SqliteRowReader &operator=(const SqliteRowReader &) = delete;

    const QVariantList *next() override
    {
        // A step error throws with SQLite's message; the statement stays prepared until the reader
        // is destroyed.
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_DONE)
            return nullptr;
        if (rc != SQLITE_ROW)
            throw failure();
        for (int i = 0; i < m_count; ++i) {
            // Text goes through RepeatedTexts. Any other type is converted afresh and clears the
            // column's remembered text.
            if (sqlite3_column_type(m_statement, i) == SQLITE_TEXT) {
                m_texts->set(m_row[i], i,
                             reinterpret_cast<const char *>(sqlite3_column_text(m_statement, i)),
                             sqlite3_column_bytes(m_statement, i));
            } else {
                m_row[i] = column(m_statement, i);
                m_texts->forget(i);
            }
        }
        // The pointer stays valid until the next call or until the reader is destroyed.
        return &m_row;
    }

private:
    DatabaseError failure() const { return DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    QVariantList m_values; // bound without copies: kept as long as the statement
    int m_count = 0;
    int m_workers = 0; // the connection's own limit, given back at the end
    QVariantList m_row;
    std::unique_ptr<RepeatedTexts> m_texts;
};

class PgRowReader final : public RowReader
{
public:
    PgRowReader(PGconn *connection, const QString &sql, const QVariantList &values)
        : m_conn(connection)
    {
        // Finishes whatever an earlier query left unread, because libpq accepts no new query until
        // then.
        dropUnread(m_conn);
        const PgParams params(values);
        if (!PQsendQueryParams(m_conn, sql.toUtf8().constData(), params.count(), nullptr,
                               params.values(), params.lengths(), params.formats(), 0))
            throw DatabaseError(QString::fromUtf8(PQerrorMessage(m_conn)));
        // Set before single-row mode is asked for, so that stop() can cancel and drain the query
        // just sent.
        m_active = true;
        // Single-row mode has to be set right after sending, before any result is read.
        if (!PQsetSingleRowMode(m_conn)) {
            stop();
            throw DatabaseError(QStringLiteral("the server's rows cannot be read one at a time"));
        }
    }
    ~PgRowReader() override { stop(); }
    PgRowReader(const PgRowReader &) = delete;
    PgRowReader &operator=(const PgRowReader &) = delete;

    const QVariantList *next() override
    {
        // Once the end or an error has been reached, next() keeps returning null without touching
        // the connection.
        if (!m_active)
            return nullptr;
        PGresult *result = PQgetResult(m_conn);
        const auto done = qScopeGuard([result] { PQclear(result); });
        // A null result, meaning there are no more results, is handled like the final
        // PGRES_TUPLES_OK.
        switch (result ? PQresultStatus(result) : PGRES_TUPLES_OK) {
        case PGRES_SINGLE_TUPLE:
            read(result);
            return &m_row;
        case PGRES_TUPLES_OK: // the end, or another statement took the rest
            dropUnread(m_conn);
            m_active = false;
            return nullptr;
        default: {
            // Copied into a QString before the throw, because the guard frees result as the
            // exception leaves.
            const QString message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
            dropUnread(m_conn);
            m_active = false;
            throw DatabaseError(message);
        }
        }
    }

private:
    static void dropUnread(PGconn *connection)
    {
        if (PQtransactionStatus(connection) != PQTRANS_ACTIVE)
            return;
        while (PGresult *left = PQgetResult(connection))
            PQclear(left);
    }

    // A report closed part-way: the server need not send the rest.
    void stop()
    {
        if (!m_active)
            return;
        m_active = false;
        if (PQtransactionStatus(m_conn) == PQTRANS_ACTIVE) {
            // Asks the server to stop sending rows. The text written to reason is not used, and
            // the drain below reads whatever arrives until the query ends.
            if (PGcancel *cancel = PQgetCancel(m_conn)) {
                char reason[256];
                PQcancel(cancel, reason, int(sizeof reason));
                PQfreeCancel(cancel);
            }
        }
        dropUnread(m_conn);
    }

    void read(PGresult *result)
    {
        // Column types and the row size are taken from the first row; later rows reuse them.
        if (!m_texts) {
            const int columns = PQnfields(result);
            m_types.resize(size_t(columns));
            for (int c = 0; c < columns; ++c)
                m_types[size_t(c)] = PQftype(result, c);
            m_row.resize(columns);
            m_texts = std::make_unique<RepeatedTexts>(columns);
        }
        for (int c = 0; c < int(m_types.size()); ++c) {
            const Oid type = m_types[size_t(c)];
            if (PQgetisnull(result, 0, c)) {
                m_row[c] = QVariant(metaTypeOf(type), nullptr);
                m_texts->forget(c);
            } else if (metaTypeOf(type) == QMetaType::fromType<QString>()) {
                m_texts->set(m_row[c], c, PQgetvalue(result, 0, c), PQgetlength(result, 0, c));
            } else {
                m_row[c] = pgValue(PQgetvalue(result, 0, c), PQgetlength(result, 0, c), type);
                m_texts->forget(c);
            }
        }
    }

    PGconn *m_conn;
    bool m_active = false;
    std::vector<Oid> m_types;
    QVariantList m_row;
    std::unique_ptr<RepeatedTexts> m_texts;
};

} // namespace

// The plain way: runs each statement with keep on and stops at the first failure. Results before
// the failure stay filled, and those after it stay empty.
bool Statements::runBatch(const std::vector<BatchStatement> &batch,
                          std::vector<StatementResult> &out, QSqlError &error)
{
    out.assign(batch.size(), StatementResult());
    for (size_t i = 0; i < batch.size(); ++i) {
        if (!run(batch[i].sql, batch[i].values, true, out[i], error))
            return false;
    }
    return true;
}

namespace {

template <typename T> T *driverHandle(const QSqlDatabase &db, const char *typeName)
{
    // handle() wraps the native pointer in a QVariant named by its type; the name check keeps one
    // driver's handle from being cast to the other's type.
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), typeName) != 0)
        return nullptr;
    // data() points at the stored pointer, so one dereference gives the handle.
    return *static_cast<T *const *>(v.data());
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    return driverHandle<sqlite3>(db, "sqlite3*");
}

pg_conn *postgresHandle(const QSqlDatabase &db)
{
    return driverHandle<pg_conn>(db, "pg_conn*");
}

std::unique_ptr<Statements> sqliteStatements(const QSqlDatabase &db, int cacheSize)
{
    // Returns null instead of throwing when db is not an SQLite connection.
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        return nullptr;
    return std::make_unique<SqliteStatements>(handle, cacheSize);
}

std::unique_ptr<Statements> postgresStatements(const QSqlDatabase &db, int cacheSize)
{
    // Returns null instead of throwing when db is not a PostgreSQL connection.
    PGconn *handle = postgresHandle(db);
    if (!handle)
        return nullptr;
    return std::make_unique<PostgresStatements>(handle, cacheSize);
}

std::unique_ptr<RowReader> sqliteRows(const QSqlDatabase &db, const QString &sql,
                                      const QVariantList &values)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        throw DatabaseError(QStringLiteral("no SQLite handle to read with"));
    return std::make_unique<SqliteRowReader>(handle, sql, values);
}

std::unique_ptr<RowReader> postgresRows(const QSqlDatabase &db, const QString &sql,
                                        const QVariantList &values)
{
    PGconn *handle = postgresHandle(db);
    if (!handle)
        throw DatabaseError(QStringLiteral("no PostgreSQL connection to read with"));
    return std::make_unique<PgRowReader>(handle, sql, values);
}

} // namespace stok
