#pragma once

#include "core/goodskinds.h"

#include <QStringList>

namespace stok {
class Database;
}

// The production windows' named queries.
namespace stok::data {

// The code of every item of a kind, in code order.
QStringList itemCodes(Database &db, GoodsKind kind);

} // namespace stok::data
