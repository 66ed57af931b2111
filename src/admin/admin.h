#pragma once

namespace stok::admin {

// Installs the administration windows: users and menu rights (1), the working
// period (2), period locks (5), the firm's details (6) and the backup (7).
void registerWindows();

} // namespace stok::admin
