#pragma once

#include "database/rowset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QTableView;

namespace stok::inquiry {

// One grid column over a row set column.
struct GridColumn
{
    QString field;
    QString title;
    QString pattern;    // ",0." or "dd/mm/yyyy"; empty: the text as it stands
    bool check = false; // shown as a tick box (1 ticked)
    int width = 10;     // in characters
};

// Sets the grid's column widths from the columns' characters; a title is never cut.
void setColumnWidths(QTableView *grid, const QList<GridColumn> &columns);

// The rows of an inquiry held in the client: shown through a filter, in an
// order the client sorts, as the grids of the inquiries do.
class RowsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RowsModel(QList<GridColumn> columns, QObject *parent = nullptr);

    const QList<GridColumn> &columns() const { return m_columns; }
    int columnOf(QStringView field) const;

    // New rows in their own order, through the filter in force.
    void setRows(RowSet rows);
    const RowSet &allRows() const { return m_rows; }
    // Rows the filter refuses are not shown; an empty filter shows all.
    void setFilter(std::function<bool(const RowSet &rows, qsizetype row)> accept);
    // Sorts the shown rows on one column, ascending; numbers as numbers.
    void sortOn(int column);

    // The index into allRows() of a shown row.
    qsizetype sourceRow(int row) const { return m_shown.at(row); }
    // The shown rows, in their order, as a row set.
    RowSet shownRows() const;
    // The first shown row whose column starts with `text` (case ignored); -1: none.
    int findPrefix(int column, const QString &text) const;
    // The shown row of a source row; -1 when it is not shown.
    int shownRowOf(qsizetype sourceRow) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void rebuild();

    QList<GridColumn> m_columns;
    RowSet m_rows;
    std::vector<qsizetype> m_order; // all rows, sorted
    std::vector<qsizetype> m_shown; // the sorted rows the filter lets through
    std::function<bool(const RowSet &, qsizetype)> m_accept;
    int m_sortColumn = -1;
};

} // namespace stok::inquiry
