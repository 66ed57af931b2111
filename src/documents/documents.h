#pragma once

namespace stok::documents {

// Installs the document entry windows behind their access codes: purchases (21).
void registerWindows();

} // namespace stok::documents
