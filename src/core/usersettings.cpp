#include "core/usersettings.h"

namespace stok {

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("stok"), QStringLiteral("stok"));
}

} // namespace stok
