#pragma once

#include "core/goodskinds.h"

#include <QString>

namespace stok {
class Database;
}

// The inquiry windows' named queries.
namespace stok::data {

// Ticks or clears the mark of one item of a kind ("Cek" of the item information).
void setItemMark(Database &db, GoodsKind kind, const QString &code, bool marked);

} // namespace stok::data
