#include "dashboard/dashboard.h"

#include "dashboard/dashboardwindow.h"
#include "shell/windowregistry.h"

namespace stok::dashboard {

void registerWindows()
{
    WindowRegistry::instance().add(
        {{.access = Access::Dashboard,
          .className = QStringLiteral("TFrDashboard"),
          .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Dashboard"),
          .once = true,
          .atLogin = true,
          .create = [](Env &env, QWidget *parent) -> QWidget * {
              return new TFrDashboard(env, parent);
          }}});
}

} // namespace stok::dashboard
