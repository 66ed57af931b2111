/*
 * Holds a result as column names plus rows of QVariant values. Its typed readers find a column by
 * case-insensitive name, check the row, and convert the value. The sqlvalue helpers do the
 * conversions both backends need, turning doubles, date-times, bools and text in a fixed date
 * format into dates, date-times and text. Date text is parsed by hand, field by field, rather than
 * through a general parser.
 */
#include "database/rowset.h"

#include "database/databaseerror.h"

namespace stok {

RowSet::RowSet(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
{}

// A linear scan on every read. When two columns differ only in case, the first one wins.
int RowSet::indexOf(QStringView column) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (QStringView(m_columns[i]).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The column is checked before the row, so a wrong name is reported even when the row is out of
// range.
QVariant RowSet::value(qsizetype row, QStringView column) const
{
    const int c = indexOf(column);
    if (c < 0)
        throw DatabaseError(QStringLiteral("no column %1 in the result").arg(column));
    if (row < 0 || row >= m_rows.size())
        throw DatabaseError(QStringLiteral("no row %1 in the result").arg(row));
    return m_rows[row][c];
}

QString RowSet::text(qsizetype row, QStringView column) const
{
    return sqlvalue::toText(value(row, column));
}

// Text goes through Fixed4::parse, and text that does not parse reads as 0. A null falls through
// to toLongLong, which also gives 0.
qint64 RowSet::integer(qsizetype row, QStringView column) const
{
    const QVariant v = value(row, column);
    if (v.typeId() == QMetaType::Double)
        return Fixed4::fromDouble(v.toDouble(), 0).toInteger();
    if (v.typeId() == QMetaType::QString) {
        const auto f = Fixed4::parse(v.toString());
        return f ? f->toInteger() : 0;
    }
    return v.toLongLong();
}

Fixed4 RowSet::fixed(qsizetype row, QStringView column, int scale) const
{
    return Fixed4::fromVariant(value(row, column), scale);
}

QDate RowSet::date(qsizetype row, QStringView column) const
{
    return sqlvalue::toDate(value(row, column));
}

QDateTime RowSet::dateTime(qsizetype row, QStringView column) const
{
    return sqlvalue::toDateTime(value(row, column));
}

namespace sqlvalue {

namespace {

// Digits at [from, from + count) of the text, or -1 when one is not a digit.
int digits(QStringView text, qsizetype from, qsizetype count)
{
    // Reading "0705" from 0 with count 4 gives 705. Any non-digit gives -1, which callers treat as
    // failure; counts are at most 6, so the value cannot overflow an int.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd", optionally followed by " " or "T" and "HH:mm", ":ss" and up
// to six decimals of a second; nothing else. Read by hand: a date is read
// for every row of a document and of a report.
bool parseDateTime(QStringView text, QDate &date, QTime &time)
{
    text = text.trimmed();
    // Needs at least "yyyy-MM-dd", with dashes at positions 4 and 7.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    const int y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return false;
    // QDate is invalid for month 13, or for day 31 in a 30-day month, so such text is refused.
    date = QDate(y, mo, d);
    if (!date.isValid())
        return false;
    // The time is reset to a null QTime, so a date-only text reports an invalid time, which
    // toDateTime takes as the start of the day.
    time = QTime();
    if (text.size() == 10)
        return true;
    // The separator may be a space or a "T"; "HH:mm" needs 16 characters in all.
    if ((text[10] != u' ' && text[10] != u'T') || text.size() < 16 || text[13] != u':')
        return false;
    const int h = digits(text, 11, 2), mi = digits(text, 14, 2);
    int sec = 0, ms = 0;
    if (h < 0 || mi < 0)
        return false;
    if (text.size() > 16) {
        if (text[16] != u':' || text.size() < 19 || (sec = digits(text, 17, 2)) < 0)
            return false;
        if (text.size() > 19) {
            // places is the number of digits after the point at index 19; 1 to 6 are allowed.
            const qsizetype places = text.size() - 20;
            if (text[19] != u'.' || places < 1 || places > 6)
                return false;
            const int fraction = digits(text, 20, places);
            if (fraction < 0)
                return false;
            // The fraction is scaled to milliseconds by truncating, not rounding: ".5" gives 500,
            // and ".123456" gives 123.
            ms = fraction;
            for (qsizetype p = places; p < 3; ++p)
                ms *= 10;
            for (qsizetype p = places; p > 3; --p)
                ms /= 10;
        }
    }
    time = QTime(h, mi, sec, ms);
    // QTime rejects, for example, hour 24 or minute 60, so the whole text fails.
    return time.isValid();
}

} // namespace

// A QDate becomes the start of that day in local time; text that does not parse gives an invalid
// QDateTime rather than throwing.
QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    default: {
        QDate date;
        QTime time;
        if (!parseDateTime(v.toString(), date, time))
            return {};
        return time.isValid() ? QDateTime(date, time) : date.startOfDay();
    }
    }
}

QDate toDate(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QDate:
        return v.toDate();
    default: {
        QDate date;
        QTime time;
        return parseDateTime(v.toString(), date, time) ? date : QDate();
    }
    }
}

// Date-times are written to whole seconds, so milliseconds are lost; bools become "1" or "0", the
// same text that coerceOne's Bit case accepts.
QString toText(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return Fixed4::fromDouble(v.toDouble()).toString();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

} // namespace sqlvalue

} // namespace stok
