#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"

#include <QString>

#include <optional>
#include <vector>

namespace stok {
class Database;
}

namespace stok::labels {

// What one item's labels show, and how many of them to print.
struct LabelItem
{
    QString kindText; // the goods kind, as lines name it (JENISBRG)
    QString code;
    QString name;
    QString unit;
    Fixed4 price; // the sell price of the unit
    QString barcode;
    int count = 0;
};

// The lines of a purchase, in their order, one label per unit received: the
// quantity rounded up to a whole label. Throws DatabaseError when there is no
// such purchase.
std::vector<LabelItem> purchaseLabelItems(Database &db, const QString &number);

// An item of the goods list in its first unit; none when it is not there.
std::optional<LabelItem> goodsLabelItem(Database &db, GoodsKind kind, const QString &code,
                                        int count);

// How many labels a quantity takes: whole units, a fraction counting as one more.
int labelCount(Fixed4 quantity);

} // namespace stok::labels
