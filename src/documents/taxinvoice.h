#pragma once

#include "database/rowset.h"
#include "shell/routines.h"

#include <QDialog>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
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

// The tax invoices of the working month (`TFrCetakPPN`): its sales with VAT
// and those numbered in the old series, searched and sorted by their column
// titles. Writes the upload file for the tax office of all of them or of
// the marked ones, records the number the tax office gave an invoice, and
// prints the chosen sale's tax invoice.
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
    void print();
    // Marks or unmarks the current sale for the upload file ("&Tandai").
    void tandai();
    // The marked sales, in the order shown.
    QStringList markedSales() const;
    QCheckBox *onlyMarked() const { return m_onlyMarked; }
    // Writes the upload file of the month's sales, or of the marked ones
    // ("&Ekspor Coretax"), to the file the clerk chooses.
    void eksporCoretax();
    QLineEdit *invoiceNumberField() const { return m_number; }
    // Records the number typed for the current sale ("Simpan No. &Faktur").
    void simpanNoFaktur();
    void openUnits();
    // The tax invoice of the current sale; nothing when the list is empty.
    std::optional<QString> currentSale() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    void closeWindow();
    void showCurrentNumber();
    void makeCurrent(const QString &sale);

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
    QCheckBox *m_onlyMarked = nullptr;
    QLineEdit *m_number = nullptr;
    QSet<QString> m_marks; // sale numbers in capitals
    bool m_filling = false;
    std::unique_ptr<widgets::KeyPreview> m_keys;
};

} // namespace stok::documents
