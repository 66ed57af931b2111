#include "server/families.h"

#include "server/goods.h"
#include "server/reports.h"

namespace stok::server {

const std::vector<Registration> &families()
{
    // One family a line, so each new family is a line of its own.
    // clang-format off
    static const std::vector<Registration> all = {
        registerOpeningStock,
        registerComposites,
        registerMasters,
        registerPurchases,
        registerReportProcedures,
    };
    // clang-format on
    return all;
}

} // namespace stok::server
