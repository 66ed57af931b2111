#include "server/families.h"

#include "server/goods.h"
#include "server/packinglist.h"
#include "server/returns.h"
#include "server/taxinvoice.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    static const std::vector<Registration> all = {
        registerOpeningStock, registerComposites,        registerMasters,     registerPurchases,
        registerPackingList,  registerSalesReturnChecks, registerTaxInvoices,
    };
    return all;
}

} // namespace stok::server
