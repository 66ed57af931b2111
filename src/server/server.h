#pragma once

namespace stok::server {

// Installs every procedure body this build has into the procedure registry.
// Called once at start-up by the program and by stokctl.
void registerProcedures();

} // namespace stok::server
