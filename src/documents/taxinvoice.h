#pragma once

#include "database/rowset.h"
#include "shell/routines.h"

#include <QDialog>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace stok::widgets {
class DateEdit;
class GridFooter;
class KeyPreview;
} // namespace stok::widgets

namespace stok::documents {

// Installs the tax invoice window behind its access code (391).
void registerTaxInvoiceWindow();

// The tax invoice settings (`TFrSubCetakPPN`, "Setting Faktur Pajak"): the
// one row of dbparameterPPN, stored through sp_parameterPPN.
class TFrSubCetakPPN final : public QDialog
{
    Q_OBJECT

public:
    TFrSubCetakPPN(Env &env, QWidget *parent = nullptr);

    // The field of a dbparameterPPN column ("namaprsh" ... "nourutpajakbelakang").
    QLineEdit *field(const QString &column) const;
    // Stores the seven fields and closes with OK; a refusal keeps the dialog open.
    void simpan();

private:
    Env &m_env;
    std::vector<std::pair<QString, QLineEdit *>> m_fields;
};

// The numbered sales of the working month (`TFrCetakPPN`), searched and
// sorted by their column titles; prints the chosen sale's tax invoice.
class TFrCetakPPN final : public QWidget
{
    Q_OBJECT

public:
    TFrCetakPPN(Env &env, QWidget *parent = nullptr);
    ~TFrCetakPPN() override;

    QTableView *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_search; }
    QLabel *searchLabel() const { return m_searchLabel; }
    widgets::DateEdit *dateField() const { return m_date; }
    QString footerText(int column) const;
    // The list's rows in the order shown.
    const RowSet &rows() const { return m_rows; }
    int currentRow() const;

    void refresh();
    void sortBy(int column);
    void search(const QString &text);
    void openSettings();
    void cetak();
    // The tax invoice of the current sale; nothing when the list is empty.
    std::optional<QString> currentSale() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    void closeWindow();

    Env &m_env;
    RowSet m_rows;
    int m_searchColumn;
    bool m_keysInstalled = false;
    QLineEdit *m_search = nullptr;
    QLabel *m_searchLabel = nullptr;
    widgets::DateEdit *m_date = nullptr;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    widgets::GridFooter *m_footer = nullptr;
    std::unique_ptr<widgets::KeyPreview> m_keys;
};

} // namespace stok::documents
