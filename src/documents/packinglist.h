#pragma once

#include "core/fixed4.h"
#include "database/rowset.h"
#include "shell/routines.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace stok::widgets {
class DateEdit;
class NumberEdit;
} // namespace stok::widgets

namespace stok::documents {

class ScanBar;

// Opens the packing list of a sale modally (the sales window's
// "&Packing List"): `saleNumber` is the window's whole document number.
void openPackingList(Env &env, QWidget *parent, const QString &saleNumber);

// The packing list of one sale (`TFrPackingListJual`, "Packing List"): its
// rows in a grid, an entry panel to add or correct one, and the printed list.
// Rows are written through sp_jualpackinglist, which numbers new ones. In
// scan mode (F8) the item field takes what a scanner types: each scan of an
// item of the sale packs one more of it.
class TFrPackingListJual final : public QDialog
{
    Q_OBJECT

public:
    TFrPackingListJual(Env &env, const QString &saleNumber, QWidget *parent = nullptr);

    enum class Mode { Idle, Adding, Correcting };
    Mode mode() const { return m_mode; }
    const RowSet &rows() const { return m_rows; }
    int currentRow() const;
    void setCurrentRow(int row);

    void tambah();
    void koreksi();
    void hapus();
    void simpan();
    void tutup();
    void browseFromSale();
    void browseFromMaster();
    void print();

    QTableView *grid() const { return m_grid; }
    QWidget *entryPanel() const { return m_panel; }
    QWidget *buttonBar() const { return m_buttons; }
    QLineEdit *codeField() const { return m_code; }
    QLabel *itemLabel() const { return m_itemLabel; }
    QComboBox *goodsKindList() const { return m_kind; }
    QLineEdit *packField() const { return m_pack; }
    widgets::NumberEdit *qntField() const { return m_quantity; }
    widgets::NumberEdit *isiField() const { return m_content; }
    widgets::NumberEdit *totalField() const { return m_total; }
    widgets::NumberEdit *priceField() const { return m_price; }
    widgets::DateEdit *dateField() const { return m_date; }

public Q_SLOTS:
    // Refused while a row is being entered: Escape first closes the entry panel.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What one call of sp_jualpackinglist writes.
    struct RowValues
    {
        qint64 urut = 0;
        QString item;
        QString pack;
        Fixed4 qnt;
        Fixed4 isi;
        Fixed4 total;
        Fixed4 harga;
        QString kind;
    };

    void reload();
    // The current row (or, adding, a new one) with what the panel holds.
    RowValues panelValues(bool adding) const;
    // Calls sp_jualpackinglist; a refusal shows "Proses Gagal !". The list
    // is read again either way; false when the call failed.
    bool write(const QString &choice, const RowValues &values);
    // Scan mode turned on or off: on, the item field takes the scanner's
    // typing and waits for it in a new row.
    void scanSwitched(bool on);
    // Enter in the item field in scan mode: a code (a barcode, else an item
    // code of the chosen goods kind) of an item of the sale adds 1 to its
    // row packed in the scanned unit, or makes that row, at once.
    void scanItem();
    void clearPanel();
    void showPanel(bool shown);
    void recomputeTotal();
    QString rowKindText() const;
    QString maximumText(const QString &name, const QVariant &quantity) const;

    Env &m_env;
    QString m_saleNumber;
    Mode m_mode = Mode::Idle;
    bool m_fromSale = false;
    QString m_saleKind;
    RowSet m_rows;

    QWidget *m_buttons = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_correct = nullptr;
    QPushButton *m_delete = nullptr;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QWidget *m_panel = nullptr;
    QLineEdit *m_code = nullptr;
    QLabel *m_itemLabel = nullptr;
    QPushButton *m_fromSaleButton = nullptr;
    QLineEdit *m_pack = nullptr;
    widgets::NumberEdit *m_quantity = nullptr;
    widgets::NumberEdit *m_content = nullptr;
    widgets::NumberEdit *m_total = nullptr;
    widgets::NumberEdit *m_price = nullptr;
    QComboBox *m_kind = nullptr;
    QPushButton *m_masterButton = nullptr;
    widgets::DateEdit *m_date = nullptr;
    ScanBar *m_scan = nullptr;
};

} // namespace stok::documents
