#pragma once

#include "shell/routines.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace stok::documents {

// The tax office's unit of measure for each unit name the goods use
// (`TFrSatuanPajak`, "Satuan Pajak"): the one table the upload file reads
// the `Unit` of a line from, kept through sp_SatuanPajak.
class TFrSatuanPajak final : public QDialog
{
    Q_OBJECT

public:
    TFrSatuanPajak(Env &env, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QLineEdit *unitField() const { return m_unit; }
    QComboBox *codeField() const { return m_code; }
    // The code a unit name has in the list; empty when it has none.
    QString codeOf(const QString &unit) const;

    void refresh();
    // Stores the unit's code ("" forgets the unit) and reads the list again.
    void simpan();

private:
    void showRow(int row);

    Env &m_env;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QLineEdit *m_unit = nullptr;
    QComboBox *m_code = nullptr;
};

} // namespace stok::documents
