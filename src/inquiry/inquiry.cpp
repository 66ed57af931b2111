#include "inquiry/inquiry.h"

#include "inquiry/iteminfowindow.h"
#include "inquiry/lastpricewindow.h"
#include "shell/windowregistry.h"

namespace stok::inquiry {

void registerWindows()
{
    WindowRegistry::instance().add({
        {.access = Access::ItemInformation,
         .className = QStringLiteral("TFrInfo"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Informasi Barang"),
         .create = [](Env &env, QWidget *parent) -> QWidget * { return new TFrInfo(env, parent); }},
        {.access = Access::LastPrices,
         .className = QStringLiteral("TFrDaftarHargaTerakhir"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Daftar Harga Terakhir"),
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             return new TFrDaftarHargaTerakhir(env, parent);
         }},
    });
}

} // namespace stok::inquiry
