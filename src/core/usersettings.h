#pragma once

#include <QSettings>

#include <memory>

namespace stok {

// The user's settings file (~/.config/stok/stok.ini): the choice of
// database, the number format, the language, the backup folder.
std::unique_ptr<QSettings> userSettings();

} // namespace stok
