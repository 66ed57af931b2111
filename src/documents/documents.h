#pragma once

namespace stok::documents {

// Installs the document entry windows behind their access codes: purchases (21), sales (22), sales
// orders (28).
void registerWindows();

} // namespace stok::documents
