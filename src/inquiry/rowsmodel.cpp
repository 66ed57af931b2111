#include "inquiry/rowsmodel.h"

#include "core/format.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace stok::inquiry {

namespace {

bool isNumber(const GridColumn &c)
{
    return c.pattern.startsWith(u',') || c.pattern.startsWith(u'0');
}

bool isDate(const GridColumn &c)
{
    return c.pattern.startsWith(u'd');
}

} // namespace

void setColumnWidths(QTableView *grid, const QList<GridColumn> &columns)
{
    const int charWidth = grid->fontMetrics().averageCharWidth();
    const QFontMetrics titles(grid->horizontalHeader()->font());
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnWidth(c, std::max(columns[c].width * charWidth,
                                         titles.horizontalAdvance(columns[c].title) + 8) +
                                    12);
}

RowsModel::RowsModel(QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{}

int RowsModel::columnOf(QStringView field) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void RowsModel::setRows(RowSet rows)
{
    m_rows = std::move(rows);
    m_order.resize(size_t(m_rows.size()));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sortColumn >= 0)
        sortOn(m_sortColumn);
    else
        rebuild();
}

void RowsModel::setFilter(std::function<bool(const RowSet &, qsizetype)> accept)
{
    m_accept = std::move(accept);
    rebuild();
}

void RowsModel::sortOn(int column)
{
    m_sortColumn = column;
    const GridColumn &c = m_columns.at(column);
    const auto less = [&](qsizetype a, qsizetype b) {
        if (isNumber(c) || c.check)
            return m_rows.fixed(a, c.field) < m_rows.fixed(b, c.field);
        if (isDate(c))
            return m_rows.date(a, c.field) < m_rows.date(b, c.field);
        return m_rows.text(a, c.field).compare(m_rows.text(b, c.field), Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(m_order.begin(), m_order.end(), less);
    rebuild();
}

void RowsModel::rebuild()
{
    beginResetModel();
    m_shown.clear();
    for (const qsizetype r : m_order) {
        if (!m_accept || m_accept(m_rows, r))
            m_shown.push_back(r);
    }
    endResetModel();
}

RowSet RowsModel::shownRows() const
{
    RowSet rows(m_rows.columns(), {});
    for (const qsizetype r : m_shown)
        rows.append(m_rows.rows().at(r));
    return rows;
}

int RowsModel::findPrefix(int column, const QString &text) const
{
    const QString &field = m_columns.at(column).field;
    for (size_t i = 0; i < m_shown.size(); ++i) {
        if (data(index(int(i), column), Qt::DisplayRole)
                .toString()
                .startsWith(text, Qt::CaseInsensitive) ||
            m_rows.text(m_shown[i], field).startsWith(text, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}

int RowsModel::shownRowOf(qsizetype sourceRow) const
{
    const auto it = std::find(m_shown.begin(), m_shown.end(), sourceRow);
    return it == m_shown.end() ? -1 : int(it - m_shown.begin());
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_shown.size()))
        return {};
    const GridColumn &c = m_columns.at(index.column());
    const qsizetype row = m_shown[size_t(index.row())];
    if (c.check) {
        if (role == Qt::CheckStateRole)
            return m_rows.fixed(row, c.field).isZero() ? Qt::Unchecked : Qt::Checked;
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(isNumber(c) ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (isNumber(c))
        return format::number(m_rows.fixed(row, c.field), c.pattern);
    if (isDate(c))
        return format::date(m_rows.date(row, c.field), c.pattern);
    return m_rows.text(row, c.field);
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace stok::inquiry
