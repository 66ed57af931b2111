#pragma once

#include "core/goodskinds.h"
#include "database/procedures.h"
#include "master/listtexts.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace stok::master {

// The goods and services code of an item and whether it is goods (A) or a
// service (B), as the upload file to the tax office names them. Every goods
// dialog shows the pair in one row and saves it through sp_BarangPajak,
// after its own procedure and in the same transaction.
class GoodsTaxFields final
{
public:
    explicit GoodsTaxFields(QWidget *parent);

    QString label() const { return MasterLists::tr("Kode Pajak (Barang/Jasa)"); }
    QWidget *row() const { return m_row; }
    QLineEdit *code() const { return m_code; }
    QComboBox *opt() const { return m_opt; }

    // KODEPAJAK and OPTPAJAK of a master row.
    void load(const QString &code, const QString &opt);
    // "000000" (none chosen) and goods.
    void clear();
    // Why the fields cannot be saved; empty when they can.
    QString problem() const;
    ProcedureArgs arguments(GoodsKind kind, const QString &item) const;

private:
    QWidget *m_row;
    QLineEdit *m_code;
    QComboBox *m_opt;
};

} // namespace stok::master
