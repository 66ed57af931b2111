#pragma once

namespace stok::receivables {

// Installs the receivables windows behind their access codes: the due dates
// and payments (29) and the receivable ledger (39).
void registerWindows();

} // namespace stok::receivables
