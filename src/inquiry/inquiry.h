#pragma once

namespace stok::inquiry {

// Installs the inquiry windows behind their access codes: item information
// (41) and the last price list (43).
void registerWindows();

} // namespace stok::inquiry
