/*
 * Adds one dialog entry to the window registry, giving its access right, class name and
 * translatable caption, and a factory lambda that builds a TFrHitungUlang for the given Env and
 * parent.
 */
#include "production/production.h"

#include "production/hitungulang.h"
#include "shell/windowregistry.h"

namespace stok::production {

void registerWindows()
{
    WindowRegistry::instance().add(
        {{.access = Access::Recalculation,
          .className = QStringLiteral("TFrHitungUlang"),
          .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry",
                                           "Proses Hitung Ulang Stock & Harga Rata-Rata"),
          .kind = WindowRegistry::Kind::Dialog,
          .create = [](Env &env, QWidget *parent) -> QWidget * {
              return new TFrHitungUlang(env, parent);
          }}});
}

} // namespace stok::production
