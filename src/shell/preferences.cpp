#include "shell/preferences.h"

#include "core/format.h"

namespace stok {

void applyUserSettings()
{
    format::loadNumberLocale();
}

} // namespace stok
