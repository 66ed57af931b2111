#pragma once

namespace stok::production {

// Installs the production family's windows: the stock and average-cost
// recalculation (42).
void registerWindows();

} // namespace stok::production
