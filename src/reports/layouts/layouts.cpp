#include "reports/layouts/layouts.h"

#include "reports/engine/registry.h"
#include "reports/layouts/masterbarang.h"

namespace stok::reports {

void registerBuiltInReports(ReportRegistry &registry)
{
    registry.add({QStringLiteral("master-barang"), masterBarangTitle(), masterBarangReport});
}

} // namespace stok::reports
