#pragma once

namespace stok::server {

// The tax invoice settings row (sp_parameterPPN) and what the upload file
// to the tax office needs: the customers' tax identities
// (sp_CustomerPajak), the goods' tax codes (sp_BarangPajak), the units'
// codes (sp_SatuanPajak) and the number the tax office gave a sale's
// invoice (sp_NoFakturPajak).
void registerTaxInvoices();

} // namespace stok::server
