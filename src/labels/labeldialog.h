#pragma once

#include "core/goodskinds.h"
#include "labels/labelform.h"
#include "labels/labelitems.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace stok {
struct Env;
}

namespace stok::labels {

// "Cetak Label": the items with the number of labels of each (editable),
// the label form of the workstation, and "&Preview", which shows the labels
// in the print preview, whence they print or go to PDF.
class LabelDialog final : public QDialog
{
    Q_OBJECT

public:
    enum Column { Kode, Nama, Satuan, Barcode, Jumlah };

    // With `addKind`, more items of that kind are added by their code.
    LabelDialog(Env &env, std::vector<LabelItem> items, std::optional<GoodsKind> addKind,
                QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    // The items with the counts as they stand in the grid.
    std::vector<LabelItem> items() const;
    LabelForm form() const;
    void setForm(const LabelForm &form);

    // Adds the item of that code with one label; a code not found is said.
    void addItem(const QString &code);
    // Saves the form for the workstation and shows the labels.
    void preview();

private:
    void addRow(const LabelItem &item);
    void showFormFields();

    Env &m_env;
    std::vector<LabelItem> m_items;
    std::optional<GoodsKind> m_addKind;
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_code = nullptr;
    QComboBox *m_form = nullptr;
    QSpinBox *m_columns = nullptr;
    QSpinBox *m_rows = nullptr;
    QDoubleSpinBox *m_marginX = nullptr;
    QDoubleSpinBox *m_marginY = nullptr;
    QDoubleSpinBox *m_rollWidth = nullptr;
    QDoubleSpinBox *m_rollHeight = nullptr;
};

// The labels of a purchase's lines, one per unit received.
void openPurchaseLabels(Env &env, const QString &number, QWidget *owner);
// The labels of an item of the goods list, one to start with; more items may be added.
void openGoodsLabels(Env &env, QWidget *owner, GoodsKind kind, const QString &code);

} // namespace stok::labels
