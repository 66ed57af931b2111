#include "production/production.h"

#include "production/hitungulang.h"
#include "shell/windowregistry.h"

namespace stok::production {

void registerWindows()
{
    WindowRegistry::instance().setFactory(
        42, [](Env &env, QWidget *parent) -> QWidget * { return new TFrHitungUlang(env, parent); });
}

} // namespace stok::production
