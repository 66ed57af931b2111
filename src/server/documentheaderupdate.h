#pragma once

namespace stok::server {

// sp_SimpanHeader: a document window's header save.
void registerDocumentHeaders();

} // namespace stok::server
