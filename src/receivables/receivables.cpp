#include "receivables/receivables.h"

#include "receivables/ageingwindow.h"
#include "receivables/duewindow.h"
#include "receivables/ledgerwindow.h"
#include "shell/windowregistry.h"

namespace stok::receivables {

void registerWindows()
{
    auto &registry = WindowRegistry::instance();
    registry.setFactory(29, [](Env &env, QWidget *parent) -> QWidget * {
        return new TFrJatuhTempoCust(env, parent);
    });
    registry.setFactory(39, [](Env &env, QWidget *parent) -> QWidget * {
        return new TFrReportJatuhTempoCust(env, parent);
    });
    registry.setFactory(44, [](Env &env, QWidget *parent) -> QWidget * {
        return new TFrReportUmurPiutang(env, parent);
    });
}

} // namespace stok::receivables
