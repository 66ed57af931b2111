#include "server/families.h"

#include "server/goods.h"
#include "server/recalc.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    static const std::vector<Registration> all = {
        registerOpeningStock, registerComposites, registerMasters,
        registerPurchases,    registerRecalc,
    };
    return all;
}

} // namespace stok::server
