#pragma once

#include "core/fixed4.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace stok {

// The rows a statement or a procedure returned, read by column name without
// regard to case (PostgreSQL reports names in lower case).
class RowSet final
{
public:
    RowSet() = default;
    RowSet(QStringList columns, QList<QVariantList> rows);

    const QStringList &columns() const { return m_columns; }
    const QList<QVariantList> &rows() const { return m_rows; }
    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // -1 when the set has no such column.
    int indexOf(QStringView column) const;
    bool hasColumn(QStringView column) const { return indexOf(column) >= 0; }

    // Throws DatabaseError for an unknown column or row.
    QVariant value(qsizetype row, QStringView column) const;
    QString text(qsizetype row, QStringView column) const;
    qint64 integer(qsizetype row, QStringView column) const;
    // Amount columns are decimal(18,2): read rounded to `scale` decimals.
    Fixed4 fixed(qsizetype row, QStringView column, int scale = 2) const;
    QDate date(qsizetype row, QStringView column) const;
    QDateTime dateTime(qsizetype row, QStringView column) const;

    void append(QVariantList row) { m_rows.append(std::move(row)); }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

// Converting the values both backends return.
namespace sqlvalue {
QDateTime toDateTime(const QVariant &v);
// The date part alone, without building a date-time (no time zone look-up).
QDate toDate(const QVariant &v);
QString toText(const QVariant &v);
} // namespace sqlvalue

} // namespace stok
