#pragma once

#include <vector>

namespace stok::server {

// Each family of procedures registers its bodies from its own file.
using Registration = void (*)();
const std::vector<Registration> &families();

// Master records: goods, groups, subgroups, customers, suppliers, controllers.
void registerMasters();

// Purchases and purchase returns, and what may still be returned.
void registerPurchases();

} // namespace stok::server
