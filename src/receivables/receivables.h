#pragma once

namespace stok::receivables {

// Installs the receivables windows behind their access codes: the due dates
// and payments (29), the receivable ledger with the customer statements (39)
// and the ageing (44).
void registerWindows();

} // namespace stok::receivables
