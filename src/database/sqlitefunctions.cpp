/*
 * Gives SQLite connections the SQL functions month, year, add_days and setnoppn, each a C callback
 * registered on the raw handle beneath a QSqlDatabase. Date arguments arrive as text and are read
 * by sqlvalue::toDateTime. A null, non-text or unreadable date makes the function return SQL null.
 * formatTaxInvoiceNumber does setnoppn's formatting and is also declared for C++ callers, so both
 * produce the same number text.
 */
#include "database/schema.h"

#include <QDateTime>
#include <QVariant>

#include <sqlite3.h>

#include "database/databaseerror.h"
#include "database/rowset.h"
#include "database/statements.h"

namespace stok {

namespace {

// Only text dates are read; an integer or real argument, like null, gives an invalid QDateTime,
// which the callers turn into SQL null.
QDateTime argDateTime(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_TEXT:
        return sqlvalue::toDateTime(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    default:
        return {};
    }
}

// Null becomes a null QString; the bytes are taken with their length, so a NUL inside the text
// does not cut it short.
QString argText(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The shared body of month() and year(): a date in the third month of its year gives 3 for month
// and the year's number for year.
void datePart(sqlite3_context *ctx, int, sqlite3_value **argv, bool month)
{
    const QDateTime dt = argDateTime(argv[0]);
    if (!dt.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, month ? dt.date().month() : dt.date().year());
}

void monthFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    datePart(ctx, argc, argv, true);
}

void yearFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    datePart(ctx, argc, argv, false);
}

void addDaysFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDateTime dt = argDateTime(argv[0]);
    // A null day count also gives null, instead of sqlite3_value_int64 reading it as 0.
    if (!dt.isValid() || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Adds whole days and keeps the time of day; a negative count goes back in time.
    resultText(
        ctx,
        dt.addDays(sqlite3_value_int64(argv[1])).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void setNoPpnFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A null front or back becomes empty text; a null number reads as 0 and so gives an empty
    // result.
    resultText(ctx, formatTaxInvoiceNumber(argText(argv[0]), argText(argv[1]),
                                           sqlite3_value_int64(argv[2])));
}

} // namespace

QString formatTaxInvoiceNumber(const QString &front, const QString &back, qint64 number)
{
    if (number < 1)
        return {};
    // The trimmed back part sets the width. Front "AB", back "0000" and number 42 give "AB0042". A
    // number longer than the width is not cut, and an empty back still pads to one digit.
    const qsizetype width = std::max<qsizetype>(back.trimmed().size(), 1);
    return front.trimmed() + QString::number(number).rightJustified(width, u'0');
}

void registerSqliteFunctions(QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        throw DatabaseError(QStringLiteral("no SQLite handle to register functions on"));
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments and use the functions in
    // indexes; each result here depends only on its arguments.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Fn
    {
        const char *name;
        int args;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    const Fn fns[] = {{"month", 1, monthFn},
                      {"year", 1, yearFn},
                      {"add_days", 2, addDaysFn},
                      {"setnoppn", 3, setNoPpnFn}};
    for (const Fn &f : fns) {
        // The argument count is fixed for each name, so a call with another count fails to
        // prepare. Registering the same name and count again replaces the earlier function.
        if (sqlite3_create_function_v2(handle, f.name, f.args, flags, nullptr, f.fn, nullptr,
                                       nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(
                QStringLiteral("cannot register SQL function %1").arg(QString::fromLatin1(f.name)));
    }
}

} // namespace stok
