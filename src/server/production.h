#pragma once

#include "core/goodskinds.h"

#include <QStringView>

#include <optional>

namespace stok::server {

// The kind any goods text names (case ignored), level II included: what
// dbPrdPakai stores as the produced and the consumed kind.
std::optional<GoodsKind> goodsKindOfText(QStringView text);

// The line procedures of the catalogue's productions (core/documentkinds.h):
// sp_PrdBarangJadi, sp_PrdBarangRakit1, sp_PrdBarangRakit2.
void registerProduction();

} // namespace stok::server
