#pragma once

namespace stok::server {

// The line procedures of the catalogue's stock corrections
// (core/documentkinds.h): sp_Koreksi, sp_KoreksiBarangJadi, ...
void registerCorrections();

} // namespace stok::server
