#pragma once

#include <vector>

namespace stok::server {

// Each family of procedures registers its bodies from its own file.
using Registration = void (*)();
const std::vector<Registration> &families();

} // namespace stok::server
