#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QTableView;

namespace stok::widgets {

// The line under a grid that writes texts under given columns and follows
// them as they are resized or scrolled ("Record " and the row count, sums
// aligned right under their amounts).
class GridFooter final : public QWidget
{
    Q_OBJECT

public:
    explicit GridFooter(QTableView *grid, QWidget *parent = nullptr);

    void setText(int column, const QString &text, Qt::Alignment alignment = Qt::AlignLeft);
    QString text(int column) const { return m_texts.value(column).text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *m_grid;
    struct Cell
    {
        QString text;
        Qt::Alignment alignment;
    };
    QMap<int, Cell> m_texts;
};

} // namespace stok::widgets
