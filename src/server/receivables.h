#pragma once

namespace stok::server {

// Receivables: the customers and sales still open as of a date
// (sp_selectjatuhtempo, sp_selectjatuhtempodet), payments and their undo
// (sp_JatuhTempo, sp_UndoJatuhTempo) and the ledger (sp_reportjatuhtempo).
void registerReceivables();

} // namespace stok::server
