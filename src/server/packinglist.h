#pragma once

namespace stok::server {

// The packing list rows of a sale (sp_jualpackinglist).
void registerPackingList();

} // namespace stok::server
