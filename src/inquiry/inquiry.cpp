#include "inquiry/inquiry.h"

#include "inquiry/iteminfowindow.h"
#include "inquiry/lastpricewindow.h"
#include "shell/windowregistry.h"

namespace stok::inquiry {

void registerWindows()
{
    auto &registry = WindowRegistry::instance();
    registry.setFactory(
        41, [](Env &env, QWidget *parent) -> QWidget * { return new TFrInfo(env, parent); });
    registry.setFactory(43, [](Env &env, QWidget *parent) -> QWidget * {
        return new TFrDaftarHargaTerakhir(env, parent);
    });
}

} // namespace stok::inquiry
