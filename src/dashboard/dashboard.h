#pragma once

namespace stok::dashboard {

// Installs the dashboard (access code 48) in the window registry.
void registerWindows();

} // namespace stok::dashboard
