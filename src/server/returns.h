#pragma once

namespace stok::server {

// What may still be returned of an item sold on a sale (sp_cekQntReturJual).
void registerSalesReturnChecks();

} // namespace stok::server
