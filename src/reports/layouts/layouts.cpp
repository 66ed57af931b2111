/*
 * Fills the report registry with every report the program can print by name. A few reports are
 * added here with their argument descriptions, and each layout module's own register function adds
 * the rest. Each entry pairs a name and a title with a function that takes the database and the
 * argument strings and returns a Report.
 */
#include "reports/layouts/layouts.h"

#include "reports/engine/registry.h"
#include "reports/layouts/creditoverrides.h"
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
    registry.add({QStringLiteral("master-barang"), masterBarangTitle(), masterBarangReport,
                  masterBarangArguments()});
    registerMasterLists(registry);
    registerSalesDocuments(registry);
    registerSaleDocuments(registry);
    registerPeriodReports(registry);
    registerCreditOverrideReport(registry);
    using Type = ReportArgument::Type;
    // The item-information report takes a kind (1, 2 or 4), a month from 1 to 12 and a four-digit
    // year, then an optional flag whose only accepted value is the literal tanpa-harga.
    registry.add(
        {QStringLiteral("informasi-barang"),
         itemInfoTitle(),
         itemInfoReport,
         {{.name = QStringLiteral("KIND"), .choices = {"1", "2", "4"}},
          {.name = QStringLiteral("MONTH"), .type = Type::Number, .min = 1, .max = 12},
          {.name = QStringLiteral("YEAR"), .type = Type::Number, .min = 1900, .max = 9999},
          {.name = QStringLiteral("tanpa-harga"), .choices = {"tanpa-harga"}, .optional = true}}});
    // The arguments are listed in the positions lastPriceReport reads them: the goods flag, the
    // first and the last date, then the optional partner range.
    registry.add({QStringLiteral("harga-terakhir"),
                  QStringLiteral("Daftar Harga Terakhir"),
                  lastPriceReport,
                  {{.name = QStringLiteral("FINISHED"), .choices = {"0", "1"}},
                   {.name = QStringLiteral("FIRST"), .type = Type::Date},
                   {.name = QStringLiteral("LAST"), .type = Type::Date},
                   {.name = QStringLiteral("FROM-PARTNER"), .optional = true},
                   {.name = QStringLiteral("TO-PARTNER"), .optional = true}}});
    registerReceivableReports(registry);
}

} // namespace stok::reports
