#pragma once

#include "database/rowset.h"

#include <QMap>
#include <QObject>

#include <functional>

class QTableView;
class QWidget;

namespace stok::master {

class ListModel;

// Lines shown inside a grid under a row, such as the components of a
// composite item: the button at the start of the code cell (or Ctrl+Down)
// opens and closes them. Reading the list again closes every row.
class RowDetails final : public QObject
{
    Q_OBJECT

public:
    // Gives the lines of a row, or nullptr when they cannot be shown.
    using Factory = std::function<QWidget *(const RowSet &row)>;
    static constexpr int ButtonWidth = 16;

    // The lines belong to the grid's viewport, which deletes them with the grid.
    RowDetails(QTableView *grid, ListModel *model, int codeColumn, Factory factory);

    bool isOpen(int row) const { return m_open.contains(row); }
    // The widget under an open row, or nullptr.
    QWidget *detail(int row) const { return m_open.value(row); }
    void toggle(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int lineHeight() const;
    void place();
    void closeAll();

    QTableView *m_grid;
    ListModel *m_model;
    int m_codeColumn;
    Factory m_factory;
    QMap<int, QWidget *> m_open;
};

} // namespace stok::master
