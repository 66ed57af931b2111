#include "widgets/gridfooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace stok::widgets {

GridFooter::GridFooter(QTableView *grid, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
{
    setFixedHeight(fontMetrics().height() + 6);
    const auto follow = [this] { update(); };
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, follow);
    connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, follow);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
}

void GridFooter::setText(int column, const QString &text, Qt::Alignment alignment)
{
    m_texts[column] = {text, alignment};
    update();
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QHeaderView *header = m_grid->horizontalHeader();
    const int offset = m_grid->viewport()->geometry().left();
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        const QRect cell(offset + header->sectionViewportPosition(it.key()) + 4, 0,
                         header->sectionSize(it.key()) - 8, height());
        painter.drawText(cell, it.value().alignment | Qt::AlignVCenter, it.value().text);
    }
}

} // namespace stok::widgets
