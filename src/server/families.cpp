#include "server/families.h"

#include "server/goods.h"
#include "server/inquiry.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    static const std::vector<Registration> all = {
        registerOpeningStock, registerComposites, registerMasters,
        registerPurchases,    registerInquiries,
    };
    return all;
}

} // namespace stok::server
