#include "server/families.h"

#include "server/goods.h"
#include "server/sales.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    static const std::vector<Registration> all = {
        registerOpeningStock, registerComposites, registerMasters, registerPurchases, registerSales,
    };
    return all;
}

} // namespace stok::server
