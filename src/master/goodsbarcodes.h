#pragma once

#include "core/goodskinds.h"
#include "database/procedures.h"

#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace stok {
class Database;
}

namespace stok::master {

// The barcode of each unit of an item in the goods dialogs: one field per
// unit name field, open while that unit has a name (a unit whose name is
// emptied gives its barcode up). Saved through sp_SimpanBarcode, after the
// item's own procedure and in the same transaction.
class GoodsBarcodes final
{
public:
    // Fields named "Barcode1", "Barcode2", ... for the unit name fields
    // `units`, made now: the dialog places them in the order Enter moves.
    GoodsBarcodes(QWidget *parent, const QList<QLineEdit *> &units);

    QLineEdit *field(int unit) const { return m_fields.at(unit - 1); }
    int count() const { return int(m_fields.size()); }

    // The item's stored barcodes, each in the field of the unit it names.
    void load(Database &db, GoodsKind kind, const QString &item);
    void clear();

    // A field whose text cannot be a barcode, with the clerk's message.
    struct Problem
    {
        QLineEdit *field;
        QString message;
    };
    std::optional<Problem> problem() const;

    // One call a named unit: its field's barcode, or none when empty.
    QList<ProcedureArgs> arguments(GoodsKind kind, const QString &item) const;

private:
    QList<QLineEdit *> m_units;
    QList<QLineEdit *> m_fields;
};

} // namespace stok::master
