#include "server/families.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    static const std::vector<Registration> all = {};
    return all;
}

} // namespace stok::server
