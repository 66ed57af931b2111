#pragma once

#include "reports/engine/report.h"
#include "shell/routines.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTreeView;

namespace stok::widgets {
class DateEdit;
class NumberEdit;
} // namespace stok::widgets

namespace stok::receivables {

// The payment dialog (`TFrSubJatuhTempoCust`, "Pembayaran"): records one
// payment of a customer with sp_JatuhTempo. A refused payment leaves the
// dialog open with the reason shown.
class TFrSubJatuhTempoCust final : public QDialog
{
    Q_OBJECT

public:
    TFrSubJatuhTempoCust(Env &env, const QString &customer, const QDate &date,
                         QWidget *parent = nullptr);

    void setCustomer(const QString &name, const QString &address, Fixed4 open);
    // "&Simpan": true when the payment was recorded (the dialog then closes).
    bool save();

    widgets::NumberEdit *amount() const { return m_amount; }
    QLineEdit *otherWay() const { return m_otherWay; }
    QLineEdit *remark() const { return m_remark; }
    QLineEdit *openAmount() const { return m_open; }
    QRadioButton *way(int index) const { return m_ways[index]; }

Q_SIGNALS:
    void saved();

private:
    Env m_env;
    QString m_customer;
    QDate m_date;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_open = nullptr;
    widgets::NumberEdit *m_amount = nullptr;
    QRadioButton *m_ways[3] = {};
    QLineEdit *m_otherWay = nullptr;
    QLineEdit *m_remark = nullptr;
};

// The due dates of credit sales (`TFrJatuhTempoCust`, "Jatuh Tempo Pembayaran
// / Saldo Piutang Customer"): the customers owing as of a date, each
// expanding to its open sales; payments are recorded and cancelled here and
// the list printed.
class TFrJatuhTempoCust final : public QWidget
{
    Q_OBJECT

public:
    explicit TFrJatuhTempoCust(Env &env, QWidget *parent = nullptr);
    ~TFrJatuhTempoCust() override;

    // "&Refresh": reads both lists again; the expanded customer stays open.
    void refresh();
    // The payment dialog of the current customer, filled; nullptr when it has
    // no open sales.
    TFrSubJatuhTempoCust *paymentDialog();
    // "&Bayar": the dialog, shown modally.
    void pay();
    // "B&atal Bayar": asks, then cancels the customer's latest payment.
    void cancelPayment();
    void print();
    // The list as "&Cetak" prints it: every customer's open sales.
    reports::Report report() const;

    widgets::DateEdit *dateEdit() const { return m_dateEdit; }
    QTreeView *customerGrid() const { return m_customers; }
    QStandardItemModel *customerModel() const { return m_customerModel; }
    QLabel *customerFooter() const { return m_footer; }
    // The open sales under a customer's row; nullptr while the row is closed.
    QTableView *salesGrid(int customerRow) const;
    void setExpanded(int customerRow, bool open);
    // The current customer's row; -1 when none.
    int currentCustomer() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void expand(const QModelIndex &customer);
    void locate(const QString &name);
    QString customerText(int row, int column) const;

    Env m_env;
    RowSet m_sales;
    RowSet m_customerRows;
    QString m_lastCustomer;
    bool m_shown = false;

    widgets::DateEdit *m_dateEdit = nullptr;
    QTreeView *m_customers = nullptr;
    QStandardItemModel *m_customerModel = nullptr;
    QLabel *m_footer = nullptr;
};

} // namespace stok::receivables
