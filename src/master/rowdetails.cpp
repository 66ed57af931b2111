/*
 * Shows detail widgets under grid rows. toggle asks the factory for a row's widget, parents it to
 * the viewport, grows the row by the widget's height and records it in m_open by row number. place
 * lays each open widget below its row's first line and right of the button; it runs when the grid
 * scrolls, when a column is resized and when the viewport is resized. The delegate paints every
 * cell within the first line and draws the open/close indicator in the code column. The event
 * filter turns presses on that indicator into toggle, and a model reset deletes every open widget.
 */
#include "master/rowdetails.h"

#include "master/listmodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

namespace stok::master {

namespace {

// Keeps a row's values on its first line, above its open lines, and draws
// the open/close button in the code cell.
class RowDelegate final : public QStyledItemDelegate
{
public:
    RowDelegate(const RowDetails &details, int codeColumn, int lineHeight, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_details(details)
        , m_codeColumn(codeColumn)
        , m_lineHeight(lineHeight)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Every cell is painted only within the first line's height, which leaves the rest of a
        // taller row free for the detail widget.
        QStyleOptionViewItem line(option);
        line.rect.setHeight(m_lineHeight);
        if (index.column() != m_codeColumn) {
            QStyledItemDelegate::paint(painter, line, index);
            return;
        }
        QStyleOption button;
        button.initFrom(option.widget);
        // The button takes the first ButtonWidth (16) pixels of the code cell, and the cell's text
        // is painted to the right of it.
        button.rect =
            QRect(line.rect.left(), line.rect.top(), RowDetails::ButtonWidth, m_lineHeight);
        button.state = QStyle::State_Children | QStyle::State_Item;
        if (m_details.isOpen(index.row()))
            button.state |= QStyle::State_Open;
        // The cell's own paint no longer covers the button's area, so a selected row has its
        // highlight filled in here.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(button.rect, option.palette.highlight());
        line.rect.setLeft(line.rect.left() + RowDetails::ButtonWidth);
        QStyledItemDelegate::paint(painter, line, index);
        // The indicator is drawn after the cell, so it lies on top of it.
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorBranch, &button, painter,
                                             option.widget);
    }

private:
    const RowDetails &m_details;
    int m_codeColumn;
    int m_lineHeight;
};

} // namespace

RowDetails::RowDetails(QTableView *grid, ListModel *model, int codeColumn, Factory factory)
    : QObject(grid)
    , m_grid(grid)
    , m_model(model)
    , m_codeColumn(codeColumn)
    , m_factory(std::move(factory))
{
    // The delegate keeps the line height read at this point; later changes to the default section
    // size do not reach it.
    grid->setItemDelegate(new RowDelegate(*this, codeColumn, lineHeight(), grid));
    // The viewport filter handles resizes, which call place, and presses on the button.
    grid->viewport()->installEventFilter(this);
    const auto follow = [this] { place(); };
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, follow);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &RowDetails::closeAll);
}

int RowDetails::lineHeight() const
{
    return m_grid->verticalHeader()->defaultSectionSize();
}

void RowDetails::toggle(int row)
{
    // Rows outside the model are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // An open row closes: its widget is deleted and the row shrinks back to one line.
    if (QWidget *open = m_open.take(row)) {
        delete open;
        m_grid->setRowHeight(row, lineHeight());
        place();
        return;
    }
    QWidget *detail = m_factory(m_model->rowAt(row));
    if (!detail)
        return; // the factory has told the user why
    detail->setParent(m_grid->viewport());
    m_open.insert(row, detail);
    // The widget gets its size hint, capped at half the grid's height but never less than one
    // line. With a hint of 300, a grid height of 400 and a line of 24, the cap is max(24, 200) =
    // 200, so the row becomes 224 pixels high.
    const int height =
        std::min(detail->sizeHint().height(), std::max(lineHeight(), m_grid->height() / 2));
    m_grid->setRowHeight(row, lineHeight() + height);
    place();
    detail->show();
}

void RowDetails::place()
{
    // Every widget starts at the button's right edge in row 0's code cell. For a cell left of 50
    // and a viewport 600 wide, that gives left = 66 and width = 600 - 66 - 2 = 532.
    const int left = m_grid->visualRect(m_model->index(0, m_codeColumn)).left() + ButtonWidth;
    for (auto it = m_open.cbegin(); it != m_open.cend(); ++it) {
        const QRect row = m_grid->visualRect(m_model->index(it.key(), m_codeColumn));
        // Each widget sits under its row's first line and fills the rest of the row's height.
        it.value()->setGeometry(left, row.top() + lineHeight(),
                                m_grid->viewport()->width() - left - 2,
                                row.height() - lineHeight());
    }
}

void RowDetails::closeAll()
{
    // Only the widgets are deleted here; row heights are not changed.
    qDeleteAll(m_open);
    m_open.clear();
}

bool RowDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        place();
    // Every event except a press or a double click goes on to the grid, including a resize after
    // place has run.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    // A press on the button opens or closes the row, and goes no further.
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    const QModelIndex index = m_grid->indexAt(at);
    const QRect cell = m_grid->visualRect(index);
    // A press outside the first line of the code cell's first 16 pixels goes on to the grid.
    if (!index.isValid() || index.column() != m_codeColumn || at.x() >= cell.left() + ButtonWidth ||
        at.y() >= cell.top() + lineHeight())
        return QObject::eventFilter(watched, event);
    // A double click on the button is swallowed without a second toggle, so it opens or closes the
    // row once and the grid never sees it.
    if (event->type() == QEvent::MouseButtonPress)
        toggle(index.row());
    return true;
}

} // namespace stok::master
