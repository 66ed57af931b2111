#include "server/families.h"

#include "server/corrections.h"
#include "server/goods.h"
#include "server/packinglist.h"
#include "server/production.h"
#include "server/returns.h"
#include "server/sales.h"
#include "server/taxinvoice.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    static const std::vector<Registration> all = {
        registerOpeningStock, registerComposites,  registerMasters,
        registerPurchases,    registerSales,       registerProduction,
        registerCorrections,  registerPackingList, registerSalesReturnChecks,
        registerTaxInvoices,
    };
    return all;
}

} // namespace stok::server
