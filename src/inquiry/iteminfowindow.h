#pragma once

#include "core/fixed4.h"
#include "reports/engine/report.h"
#include "shell/routines.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace stok::reports {
struct ItemInfoKind;
}

namespace stok::widgets {
class GridFooter;
class KeyPreview;
} // namespace stok::widgets

namespace stok::inquiry {

class RowsModel;

// The item information (`TFrInfo`, "Informasi Barang"): a month's opening,
// in, out and closing quantity, average price and closing value of every
// item of one goods kind, from Sp_info; one grid per kind, a search box, title
// sorting, the "Cek" mark kept on the goods master, a filter of the items
// still in stock, and the printout with or without prices.
class TFrInfo final : public QWidget
{
    Q_OBJECT

public:
    explicit TFrInfo(Env &env, QWidget *parent = nullptr);
    ~TFrInfo() override;

    // Reads the current kind for the month and year in the fields; a failure
    // is shown and leaves the rows as they were.
    void load();
    // "Tampilkan Data": the period line takes the fields' month and year.
    void tampilkanData();
    void print();

    const reports::ItemInfoKind &currentKind() const;
    QTableView *grid() const;
    RowsModel &model() const;
    QString footerText(const QString &field) const;
    // The five totals of the current kind: AkhirBeli, Awal, Masuk, Keluar, Akhir.
    const std::array<Fixed4, 5> &totals() const;
    QString periodLine() const { return m_periodLine; }
    // The printout as "&Cetak" shows it.
    reports::Report report() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct KindGrid;
    KindGrid &current() const;
    void kindChanged();
    void applyFilter();
    void refreshFooter();
    void search(const QString &text);
    void titleClicked(int column);
    void cellClicked(const QModelIndex &index);
    void setCurrentRow(int row);

    Env m_env;
    std::vector<std::unique_ptr<KindGrid>> m_grids;
    QString m_periodLine;
    bool m_shown = false;

    QSpinBox *m_month = nullptr;
    QSpinBox *m_year = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_nonZero = nullptr;
    QCheckBox *m_noPrices = nullptr;
};

} // namespace stok::inquiry
