#pragma once

#include "documents/documentkind.h"

namespace stok::documents {

// The production windows of the three composite kinds (none for base goods).
const DocumentKind &production(GoodsKind kind);

// The stock correction windows of the four goods kinds.
const DocumentKind &correction(GoodsKind kind);

// Installs the production (25, 26, 27) and correction windows (51 to 54)
// behind their access codes.
void registerStockWindows();

} // namespace stok::documents
