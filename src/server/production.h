#pragma once

#include "core/goodskinds.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace stok::server {

// The header table of a composite kind's production documents (its line
// table without the "Det" suffix).
QString productionHeader(GoodsKind kind);

// The kind any goods text names (case ignored), level II included: what
// dbPrdPakai stores as the produced and the consumed kind.
std::optional<GoodsKind> goodsKindOfText(QStringView text);

// sp_PrdBarangJadi, sp_PrdBarangRakit1, sp_PrdBarangRakit2.
void registerProduction();

} // namespace stok::server
