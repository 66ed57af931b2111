#include "server/families.h"

#include "server/corrections.h"
#include "server/goods.h"
#include "server/production.h"
#include "server/sales.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    static const std::vector<Registration> all = {
        registerOpeningStock, registerComposites, registerMasters,     registerPurchases,
        registerSales,        registerProduction, registerCorrections,
    };
    return all;
}

} // namespace stok::server
