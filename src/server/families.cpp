/*
 * Collects every procedure family's registration function in one list, so each family installs its
 * procedure bodies from its own file. The list is a function-local static vector that is built on
 * the first call. Its entries are plain function pointers that take no arguments, kept in the
 * order shown.
 */
#include "server/families.h"

#include "server/admin.h"
#include "server/ageing.h"
#include "server/corrections.h"
#include "server/creditlimit.h"
#include "server/dashboard.h"
#include "server/documentheaderupdate.h"
#include "server/goods.h"
#include "server/inquiry.h"
#include "server/packinglist.h"
#include "server/production.h"
#include "server/recalc.h"
#include "server/receivables.h"
#include "server/reports.h"
#include "server/returns.h"
#include "server/sales.h"
#include "server/taxinvoice.h"

namespace stok::server {

// Built once, on the first call, and then returned by reference; callers share the same vector for
// the rest of the program.
const std::vector<Registration> &families()
{
    // One family a line, so each new family is a line of its own.
    // clang-format off
    static const std::vector<Registration> all = {
        registerOpeningStock,
        registerComposites,
        registerMasters,
        registerBarcodes,
        registerPurchases,
        registerSales,
        registerCreditLimit,
        registerProduction,
        registerCorrections,
        registerDocumentHeaders,
        registerPackingList,
        registerSalesReturnChecks,
        registerTaxInvoices,
        registerReportProcedures,
        registerInquiries,
        registerRecalc,
        registerReceivables,
        registerAgeing,
        registerAdmin,
        registerDashboard,
    };
    // clang-format on
    return all;
}

} // namespace stok::server
