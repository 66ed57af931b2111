#include "admin/admin.h"

#include "admin/backupwindow.h"
#include "admin/periods.h"
#include "admin/users.h"
#include "shell/windowregistry.h"

namespace stok::admin {

void registerWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.setFactory(
        1, [](Env &env, QWidget *parent) -> QWidget * { return new TFrSetupMenu(env, parent); });
    registry.setFactory(2, [](Env &env, QWidget *parent) -> QWidget * {
        return new TfrSetUpPeriode(env, dynamic_cast<ShellHost *>(parent), parent);
    });
    registry.setFactory(
        5, [](Env &env, QWidget *parent) -> QWidget * { return new TFrLockPeriod(env, parent); });
    registry.setFactory(6, [](Env &env, QWidget *parent) -> QWidget * {
        return new TfrSetUpPerusahaan(env, parent);
    });
    registry.setFactory(
        7, [](Env &env, QWidget *parent) -> QWidget * { return new TFrBackup(env, parent); });
}

} // namespace stok::admin
