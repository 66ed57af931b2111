#include "browse/browsemodel.h"

#include "core/fixed4.h"
#include "core/format.h"
#include "database/database.h"
#include "widgets/barrier.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace stok::browse {

BrowseModel::BrowseModel(Database &db, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
{}

void BrowseModel::setColumns(QList<BrowseColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void BrowseModel::open(const QString &sql, const QVariantList &values)
{
    beginResetModel();
    m_sql = sql;
    m_values = values;
    m_cursor = QSqlQuery();
    m_rows.clear();
    m_names.clear();
    m_decimal.clear();
    m_atEnd = false;
    m_current = -1;
    try {
        m_rows = readPage();
    } catch (...) {
        m_atEnd = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

QList<QVariantList> BrowseModel::readPage()
{
    const bool paged = m_db.backend() == Backend::PostgreSQL;
    if (!m_cursor.isActive()) {
        if (paged) {
            QVariantList values = m_values;
            const QString sql =
                m_sql +
                QStringLiteral(" limit :%1 offset :%2").arg(values.size()).arg(values.size() + 1);
            values << PageSize << int(m_rows.size());
            m_cursor = m_db.cursor(sql, values);
        } else {
            m_cursor = m_db.cursor(m_sql, m_values);
        }
        if (m_names.isEmpty()) {
            const QSqlRecord record = m_cursor.record();
            for (int i = 0; i < record.count(); ++i) {
                m_names.append(record.fieldName(i));
                m_decimal.append(record.field(i).metaType().id() == QMetaType::Double);
            }
        }
    }
    QList<QVariantList> page;
    const int count = int(m_names.size());
    while (page.size() < PageSize && m_cursor.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(m_cursor.value(i));
        page.append(std::move(row));
    }
    if (m_cursor.lastError().isValid()) {
        const QSqlError error = m_cursor.lastError();
        m_cursor = QSqlQuery();
        m_atEnd = true;
        throw DatabaseError(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
    if (page.size() < PageSize)
        m_atEnd = true;
    if (m_atEnd || paged)
        m_cursor = QSqlQuery();
    return page;
}

int BrowseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BrowseModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString BrowseModel::display(const QVariant &value, int column) const
{
    if (value.isNull())
        return {};
    const QString &format = m_columns[column].format;
    if (format.startsWith(u"dd"))
        return format::date(sqlvalue::toDateTime(value).date(), format);
    const bool decimal = value.typeId() == QMetaType::Double || m_decimal.value(column);
    if (!format.isEmpty())
        return format::number(Fixed4::fromVariant(value, 2), format);
    if (decimal)
        return format::number(Fixed4::fromVariant(value, 2), u"0");
    if (value.typeId() == QMetaType::QDateTime)
        return format::date(value.toDateTime().date(), u"dd/mm/yyyy");
    return value.toString();
}

QVariant BrowseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const QVariant &value = m_rows[index.row()].value(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return display(value, index.column());
    case Qt::TextAlignmentRole: {
        const int type = value.typeId();
        const bool number = type == QMetaType::Double || type == QMetaType::Int ||
                            type == QMetaType::LongLong || m_decimal.value(index.column());
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant BrowseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section == m_current ? QStringLiteral("\u25B6") : QString();
    return section < m_columns.size() ? m_columns[section].title : QString();
}

bool BrowseModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void BrowseModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    QList<QVariantList> page;
    // The grid asks from inside its event handling, where an exception must not go.
    try {
        page = readPage();
    } catch (const std::exception &e) {
        m_atEnd = true;
        Q_EMIT fetchFailed(errorText(&e, tr("Membaca daftar")));
        return;
    }
    if (page.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(page.size()) - 1);
    m_rows.append(std::move(page));
    endInsertRows();
}

int BrowseModel::columnIndex(QStringView name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (QStringView(m_names[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

RowSet BrowseModel::rowSet(int row) const
{
    QVariantList values =
        row >= 0 && row < m_rows.size() ? m_rows[row] : QVariantList(m_names.size(), QVariant());
    return RowSet(m_names, {std::move(values)});
}

void BrowseModel::setCurrentRow(int row)
{
    const int old = m_current;
    m_current = row;
    if (old >= 0 && old < m_rows.size())
        Q_EMIT headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < m_rows.size())
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

} // namespace stok::browse
