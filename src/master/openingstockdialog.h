#pragma once

#include "master/masterlistwindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace stok::widgets {
class NumberEdit;
}

namespace stok::master {

// `TFrSetStockGudang` and its twins: the opening stock of one item in each
// warehouse, in the month-1 rows of the working year. A row is changed with
// "&Ubah Stock " (Enter, Insert, double click) and stored with "&Simpan".
class OpeningStockDialog final : public QDialog
{
    Q_OBJECT

public:
    OpeningStockDialog(Env &env, const OpeningStock &stock, const QString &code, int year,
                       QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    ListModel &model() { return m_model; }
    widgets::NumberEdit *quantity() const { return m_quantity; }
    widgets::NumberEdit *unitPrice() const { return m_unitPrice; }
    QLineEdit *warehouse() const { return m_warehouse; }
    QPushButton *saveButton() const { return m_save; }

    // Loads the current row into the fields.
    void ubah();
    void simpan();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEditing(bool editing);

    Env &m_env;
    OpeningStock m_stock;
    QString m_code;
    ListModel m_model;
    RowSet m_row;           // the row being changed
    Fixed4 m_unitPriceRead; // the unit price as "&Ubah Stock " showed it
    QTableView *m_grid = nullptr;
    QLineEdit *m_warehouse = nullptr;
    widgets::NumberEdit *m_quantity = nullptr;
    widgets::NumberEdit *m_unitPrice = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace stok::master
