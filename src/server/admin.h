#pragma once

namespace stok::server {

// The administration's writes of more than one row: a user's working period
// (sp_SetPeriode), the locked months of a year (sp_LockPeriode) and the
// deletion of a user (sp_HapusUser).
void registerAdmin();

} // namespace stok::server
