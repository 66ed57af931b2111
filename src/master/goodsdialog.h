/*
 * Declares the dialog for one base item and the accessors that expose each of its fields.
 * Unit-numbered accessors take 1 to 3.
 */
#pragma once

#include "master/editdialog.h"
#include "master/goodsbarcodes.h"
#include "master/goodstaxfields.h"
#include "widgets/codefield.h"

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace stok::widgets {
class NumberEdit;
}

namespace stok::master {

// `TfrSubBarang`, "Input Master Barang": one base item with its three units
// and their barcodes, stock limits, account, the "Tidak Aktif" mark and the average price block
// (read only).
class GoodsDialog final : public EditDialog
{
    Q_OBJECT

public:
    // The mode decides whether the code can be typed and whether the procedure is told "I" or "U".
    GoodsDialog(MasterListWindow &list, EditMode mode);

    void load(const RowSet &row) override;
    // Validates the fields and, if all pass, saves the item, its tax pair and its barcodes.
    void simpan();
    // Fills in the name, the classes and unit 1 from a browsed base item.
    void ambilData();

    QLineEdit *code() const { return m_code; }
    QLineEdit *name() const { return m_name; }
    widgets::CodeField *group() const { return m_group; }
    QLabel *groupName() const { return m_groupName; }
    widgets::CodeField *subGroup() const { return m_subGroup; }
    QLabel *subGroupName() const { return m_subGroupName; }
    // n runs from 1 to 3, so unit(1) is m_units[0]. The same holds for content, buyPrice,
    // sellPrice and barcode.
    QLineEdit *unit(int n) const { return m_units[n - 1]; }
    widgets::NumberEdit *content(int n) const { return m_contents[n - 1]; }
    widgets::NumberEdit *buyPrice(int n) const { return m_buy[n - 1]; }
    widgets::NumberEdit *sellPrice(int n) const { return m_sell[n - 1]; }
    QCheckBox *inactive() const { return m_inactive; }
    const GoodsTaxFields &taxFields() const { return *m_tax; }
    QLineEdit *barcode(int n) const { return m_barcodes->field(n); }

protected:
    // Resets every field to the new-item state, with unit 1 set to "Pcs" and content 1.
    void clear() override;

private:
    // True only when the code is non-blank and not already stored.
    bool checkCode();
    // Builds the call to the list's procedure with every item column, including the fixed zero and
    // empty ones.
    ProcedureArgs arguments();

    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    widgets::CodeField *m_group = nullptr;
    QLabel *m_groupName = nullptr;
    widgets::CodeField *m_subGroup = nullptr;
    QLabel *m_subGroupName = nullptr;
    // Index 0 of each array is unit 1, which is read-only in name and content.
    std::array<QLineEdit *, 3> m_units{};
    std::array<widgets::NumberEdit *, 3> m_contents{};
    std::array<widgets::NumberEdit *, 3> m_buy{};
    std::array<widgets::NumberEdit *, 3> m_sell{};
    widgets::NumberEdit *m_minQuantity = nullptr;
    widgets::NumberEdit *m_maxQuantity = nullptr;
    widgets::NumberEdit *m_discount = nullptr;
    QLineEdit *m_account = nullptr;
    QCheckBox *m_inactive = nullptr;
    widgets::NumberEdit *m_averagePrice = nullptr;
    QLineEdit *m_averageDate = nullptr;
    QLineEdit *m_averageMonth = nullptr;
    QLineEdit *m_averageYear = nullptr;
    std::unique_ptr<GoodsTaxFields> m_tax;
    // Created after m_units is filled, and it keeps pointers to those unit fields.
    std::unique_ptr<GoodsBarcodes> m_barcodes;
};

} // namespace stok::master
