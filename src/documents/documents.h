#pragma once

#include "core/access.h"
#include "shell/windowregistry.h"

namespace stok::documents {

struct DocumentKind;

// The window of a document kind: the kind's class name, a caption in the
// registry's context and how it is built.
WindowRegistry::Entry documentWindow(Access access, const DocumentKind &kind, const char *caption,
                                     WindowRegistry::Factory create);

// Installs the document windows: purchases, sales and sales orders here, then
// the stock, return and tax invoice windows.
void registerWindows();

} // namespace stok::documents
