#pragma once

#include "reports/engine/report.h"
#include "reports/layouts/lastprices.h"
#include "shell/routines.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QTreeView;

namespace stok::widgets {
class CodeField;
class DateEdit;
class FieldExit;
} // namespace stok::widgets

namespace stok::inquiry {

class RowsModel;

// The last price list (`TFrDaftarHargaTerakhir`, "Daftar Harga Terakhir"):
// for a period, the last price of each item per supplier (base goods bought)
// or per customer (finished goods sold), from sp_DaftarHargaTerakhir. The
// partner grid opens a partner's items under its row; "&Cetak" prints one
// page run per partner.
class TFrDaftarHargaTerakhir final : public QWidget
{
    Q_OBJECT

public:
    explicit TFrDaftarHargaTerakhir(Env &env, QWidget *parent = nullptr);
    ~TFrDaftarHargaTerakhir() override;

    // "&Tampil Data": reads the price rows and the partners, expands the
    // first. Neither it nor print() runs over a period that does not read
    // or runs backwards: the window says so instead.
    void tampilData();
    void print();

    bool finished() const;
    // The visible range: suppliers for base goods, customers for finished goods.
    widgets::CodeField *rangeField(int which) const;
    QLabel *rangeLabel(int which) const;
    QTreeView *partnerGrid() const { return m_partners; }
    QStandardItemModel *partnerModel() const { return m_partnerModel; }
    // The item grid under a partner's row; nullptr while the row is closed.
    QTableView *itemGrid(int partnerRow) const;
    void setExpanded(int partnerRow, bool open);
    // The query "&Tampil Data" and "&Cetak" run.
    reports::LastPriceQuery query() const;
    // The printout as "&Cetak" shows it.
    reports::Report report() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void kindChanged();
    void showPartnerHeadings(bool customers);
    void expand(const QModelIndex &partner);

    Env m_env;
    RowSet m_prices;
    bool m_shown = false;

    QComboBox *m_kind = nullptr;
    widgets::FieldExit *m_exits = nullptr;
    // [0], [1]: the supplier range (Customer1, Customer2); [2], [3]: the
    // customer range (Supplier1, Supplier2), as the form names them.
    widgets::CodeField *m_codes[4] = {};
    QLabel *m_names[4] = {};
    QWidget *m_supplierRange = nullptr;
    QWidget *m_customerRange = nullptr;
    widgets::DateEdit *m_first = nullptr;
    widgets::DateEdit *m_last = nullptr;
    QTreeView *m_partners = nullptr;
    QStandardItemModel *m_partnerModel = nullptr;
};

} // namespace stok::inquiry
