/*
 * Serves a browse list to a grid as a table that fills as it scrolls: open resets everything and
 * reads the first page through a data::BrowseRows reader, and fetchMore appends later pages until
 * the reader reports its end. Column names and decimal flags come from the reader once per open
 * and are shared by display, alignment, columnIndex and rowSet. The shown columns come from
 * setColumns and may be fewer than the statement's columns, which every row still carries in full.
 */
#include "browse/browsemodel.h"

#include "core/fixed4.h"
#include "core/format.h"
#include "database/database.h"
#include "widgets/barrier.h"

namespace stok::browse {

BrowseModel::BrowseModel(Database &db, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
{}

void BrowseModel::setColumns(QList<data::BrowseColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void BrowseModel::open(const data::BrowseRequest &request)
{
    beginResetModel();
    m_reader.reset();
    m_rows.clear();
    m_names.clear();
    m_decimal.clear();
    m_current = -1;
    // The reset brackets the whole reload, so a view never sees old rows under new columns; on
    // failure the reader is dropped and the reset is still ended before rethrowing, which leaves
    // an empty model.
    try {
        m_reader = data::browseRows(m_db, request);
        m_rows = readPage();
    } catch (...) {
        m_reader.reset();
        endResetModel();
        throw;
    }
    endResetModel();
}

QList<QVariantList> BrowseModel::readPage()
{
    QList<QVariantList> page = m_reader->nextPage(PageSize);
    // Read once per open, after the first page, because open clears m_names.
    if (m_names.isEmpty()) {
        m_names = m_reader->columnNames();
        m_decimal = m_reader->decimalColumns();
    }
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
    // A pattern starting with "dd" shows the value as a date; any other non-empty pattern shows it
    // as a number read with two decimals, even in a column the reader does not flag as decimal.
    if (format.startsWith(u"dd"))
        return format::date(sqlvalue::toDateTime(value).date(), format);
    const bool decimal = value.typeId() == QMetaType::Double || m_decimal.value(column);
    if (!format.isEmpty())
        return format::number(Fixed4::fromVariant(value, 2), format);
    // Without a pattern, double values and columns flagged as decimal use the "0" pattern,
    // date-times fall back to dd/mm/yyyy, and the rest show as plain text.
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
        // A value aligns right by its own numeric type or by its column's decimal flag, so a
        // decimal column that comes back as text still aligns right.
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
    // Only the current row shows the marker; setCurrentRow signals both the old and the new
    // section so the marker moves.
    if (orientation == Qt::Vertical)
        return section == m_current ? QStringLiteral("\u25B6") : QString();
    return section < m_columns.size() ? m_columns[section].title : QString();
}

bool BrowseModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_reader && !m_reader->atEnd();
}

void BrowseModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QList<QVariantList> page;
    // The grid asks from inside its event handling, where an exception must not go.
    try {
        page = readPage();
    } catch (const std::exception &e) {
        // Dropping the reader makes canFetchMore false, so the grid stops asking; the rows already
        // read stay.
        m_reader.reset();
        Q_EMIT fetchFailed(errorText(&e, tr("Membaca daftar")));
        return;
    }
    // An empty page inserts nothing. Otherwise 100 rows followed by a page of 40 inserts rows 100
    // to 139.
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
    // A row outside the list, such as -1 from a grid with no current index, gives one row of
    // nulls, one per statement column.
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
