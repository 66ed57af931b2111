#pragma once

#include "core/goodskinds.h"

#include <QString>

namespace stok::server {

// The header table of a goods kind's correction documents (its line table
// without the "det" suffix).
QString correctionHeader(GoodsKind kind);

// sp_Koreksi, sp_KoreksiBarangJadi, sp_KoreksiBarangRakit1, sp_KoreksiBarangRakit2.
void registerCorrections();

} // namespace stok::server
