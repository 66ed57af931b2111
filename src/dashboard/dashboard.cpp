#include "dashboard/dashboard.h"

#include "dashboard/dashboardwindow.h"
#include "shell/windowregistry.h"

namespace stok::dashboard {

void registerWindows()
{
    WindowRegistry::instance().setFactory(
        48, [](Env &env, QWidget *parent) -> QWidget * { return new TFrDashboard(env, parent); });
}

} // namespace stok::dashboard
