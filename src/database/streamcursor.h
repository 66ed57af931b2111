#pragma once

#include "core/fixed4.h"
#include "database/rowset.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace stok {

class Database;

// How many rows a stream expects: Few are read at once through the layer's
// kept statements on PostgreSQL, where a cursor costs three round trips more.
enum class StreamRows { Many, Few };

// One statement's rows, one at a time, read by column position with typed
// accessors straight from the backend's own library: a QVariant per value
// (RowSet, Qt's drivers) costs more than the database's own work on a read
// of a whole table. Opened through Database::stream().
//
// On SQLite the rows come from SQLite's statement as it steps. On
// PostgreSQL a read of many rows goes through a cursor of the caller's
// transaction, some thousand rows a fetch, each value taken from libpq's
// text; between fetches the connection is free for the caller's own
// statements. Every accessor throws DatabaseError.
class StreamCursor final
{
public:
    ~StreamCursor();
    StreamCursor(const StreamCursor &) = delete;
    StreamCursor &operator=(const StreamCursor &) = delete;

    // Moves to the next row; false after the last.
    bool next();
    // The position of a column, by name without regard to case.
    int column(const char *name) const;

    // Null reads as an empty text, 0, or no stamp.
    QString text(int c) const;
    // An amount column (decimal(18,2)) exactly to the cent on both backends.
    Fixed4 amount(int c) const;
    qint64 integer(int c) const;
    // yyyyMMddhhmmss of a stored date and time, 0 for none: sorts as the
    // dates do. Read fastest from the text Database::stampSql() selects.
    qint64 stamp(int c) const;
    // Where the row is stored, as Database::rowKeySql() selects it: SQLite's
    // rowid as a number, PostgreSQL's ctid as its text "(page,item)".
    QVariant rowKey(int c) const;

private:
    friend class Database;
    StreamCursor(Database &db, const QString &sql, const QVariantList &args, StreamRows rows);

    void fetch();
    // The rows were read at once: neither SQLite's statement nor a cursor.
    bool inRows() const { return !m_statement && !m_conn; }
    const QVariant &value(int c) const { return m_rows.rows().at(m_row).at(c); }
    [[noreturn]] void failSqlite() const;
    QString repeated(int c, const char *utf8, int size) const;

    struct LastText
    {
        QByteArray utf8;
        QString text;
        bool set = false;
    };

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    pg_conn *m_conn = nullptr;
    QByteArray m_cursor;
    pg_result *m_result = nullptr; // the rows of the last fetch
    RowSet m_rows;                 // or all rows, read at once
    int m_row = -1;
    mutable std::vector<LastText> m_lastTexts; // by column
};

// A row key as one number that sorts as the rows are stored: the rowid, or
// the ctid's page * 65536 + item.
qint64 rowKeyPlace(const QVariant &rowKey);

// yyyyMMddhhmmss of "yyyy-MM-dd[ hh:mm:ss]"; -1 when the text is not that.
qint64 stampOfText(const char *text, qsizetype size);

} // namespace stok
