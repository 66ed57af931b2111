#pragma once

namespace stok::server {

// The tax invoice settings row (sp_parameterPPN).
void registerTaxInvoices();

} // namespace stok::server
