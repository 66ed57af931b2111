#pragma once

#include <QSettings>

#include <memory>

namespace stok {

// The user's settings file (~/.config/stok/stok.ini): the choice of
// database, the number format, the language, the backup folder.
std::unique_ptr<QSettings> userSettings();

// Whether `user` of the firm last left the document window `window` (its
// class name) in scan mode; several users may share one workstation.
bool scanMode(const QString &user, const QString &window);
void setScanMode(const QString &user, const QString &window, bool on);

} // namespace stok
