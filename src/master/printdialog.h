#pragma once

#include <QDialog>

class QComboBox;

namespace stok::master {

// `TFrPrintDialog`: the order of the printed goods list.
class PrintDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit PrintDialog(QWidget *parent = nullptr);

    QComboBox *orderBox() const { return m_order; }
    // The list column of the chosen order.
    QString column() const;

private:
    QComboBox *m_order = nullptr;
};

} // namespace stok::master
