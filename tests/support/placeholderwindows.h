#pragma once

#include "core/access.h"
#include "shell/windowregistry.h"

namespace stok::test {

// The purchase and sales entries registered as windows not built: the frame's
// tests open them, as placeholders of their class and caption, without the
// document windows' family.
inline void registerTradePlaceholders()
{
    WindowRegistry::instance().add({{.access = Access::Purchases,
                                     .className = QStringLiteral("TFrBeli"),
                                     .captionText = "Pembelian"},
                                    {.access = Access::Sales,
                                     .className = QStringLiteral("TFrJual"),
                                     .captionText = "Penjualan"}});
}

} // namespace stok::test
