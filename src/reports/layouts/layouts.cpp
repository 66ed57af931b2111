#include "reports/layouts/layouts.h"

#include "reports/engine/registry.h"
#include "reports/layouts/iteminfo.h"
#include "reports/layouts/lastprices.h"
#include "reports/layouts/masterbarang.h"
#include "reports/layouts/masterlists.h"
#include "reports/layouts/periodreports.h"
#include "reports/layouts/receivables.h"
#include "reports/layouts/saledocuments.h"
#include "reports/layouts/salesdocuments.h"

namespace stok::reports {

void registerReports(ReportRegistry &registry)
{
    registry.add({QStringLiteral("master-barang"), masterBarangTitle(), masterBarangReport});
    registerMasterLists(registry);
    registerSalesDocuments(registry);
    registerSaleDocuments(registry);
    registerPeriodReports(registry);
    registry.add({QStringLiteral("informasi-barang"), itemInfoTitle(), itemInfoReport});
    registry.add({QStringLiteral("harga-terakhir"), QStringLiteral("Daftar Harga Terakhir"),
                  lastPriceReport});
    registerReceivableReports(registry);
}

} // namespace stok::reports
