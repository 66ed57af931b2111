#include "database/rowset.h"

#include "database/databaseerror.h"

#include <QRegularExpression>

namespace stok {

RowSet::RowSet(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
{}

int RowSet::indexOf(QStringView column) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (QStringView(m_columns[i]).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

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
    return dateTime(row, column).date();
}

QDateTime RowSet::dateTime(qsizetype row, QStringView column) const
{
    return sqlvalue::toDateTime(value(row, column));
}

namespace sqlvalue {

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
        // A whole date, or a date and a time of day; nothing else.
        static const QRegularExpression form(QStringLiteral(
            "^(\\d{4}-\\d{2}-\\d{2})(?:[ T](\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d{1,6})?)?))?$"));
        const QRegularExpressionMatch m = form.match(v.toString().trimmed());
        if (!m.hasMatch())
            return {};
        const QDate date = QDate::fromString(m.captured(1), Qt::ISODate);
        if (!date.isValid())
            return {};
        if (m.captured(2).isEmpty())
            return date.startOfDay();
        const QTime time = QTime::fromString(m.captured(2), Qt::ISODateWithMs);
        return time.isValid() ? QDateTime(date, time) : QDateTime();
    }
    }
}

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
