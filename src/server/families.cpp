#include "server/families.h"

#include "server/goods.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    static const std::vector<Registration> all = {
        registerOpeningStock,
        registerComposites,
        registerMasters,
        registerPurchases,
    };
    return all;
}

} // namespace stok::server
