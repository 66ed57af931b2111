#pragma once

namespace stok::admin {

// Installs the administration windows: users and menu rights (1), the working
// period (2), period locks (5) and the firm's details (6).
void registerWindows();

} // namespace stok::admin
