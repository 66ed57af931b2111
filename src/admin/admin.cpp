#include "admin/admin.h"

#include "admin/backupwindow.h"
#include "admin/periods.h"
#include "admin/users.h"
#include "shell/windowregistry.h"

namespace stok::admin {

void registerWindows()
{
    using Kind = WindowRegistry::Kind;
    WindowRegistry::instance().add({
        {.access = Access::UsersAndRights,
         .className = QStringLiteral("TFrSetupMenu"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Set Up Menu"),
         .kind = Kind::Dialog,
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             return new TFrSetupMenu(env, parent);
         }},
        {.access = Access::Periods,
         .className = QStringLiteral("TfrSetUpPeriode"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Setup Periode"),
         .kind = Kind::Dialog,
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             return new TfrSetUpPeriode(env, dynamic_cast<ShellHost *>(parent), parent);
         }},
        {.access = Access::PeriodLocks,
         .className = QStringLiteral("TFrLockPeriod"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Lock Periode"),
         .kind = Kind::Dialog,
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             return new TFrLockPeriod(env, parent);
         }},
        {.access = Access::FirmSetup,
         .className = QStringLiteral("TfrSetUpPerusahaan"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Setup Perusahaan"),
         .kind = Kind::Dialog,
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             return new TfrSetUpPerusahaan(env, parent);
         }},
        {.access = Access::Backup,
         .className = QStringLiteral("TFrBackup"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Backup Data"),
         .kind = Kind::Dialog,
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             return new TFrBackup(env, parent);
         }},
    });
}

} // namespace stok::admin
