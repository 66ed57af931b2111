#pragma once

namespace stok::server {

// The inquiries: item information (Sp_info) and the last price list
// (sp_DaftarHargaTerakhir).
void registerInquiries();

} // namespace stok::server
