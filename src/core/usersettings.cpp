#include "core/usersettings.h"

#include <QUrl>

namespace stok {

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("stok"), QStringLiteral("stok"));
}

namespace {

// A user name may hold what a settings key may not ('/', '\\').
QString scanKey(const QString &user, const QString &window)
{
    return QStringLiteral("scan/") + QString::fromLatin1(QUrl::toPercentEncoding(user)) + u'/' +
           window;
}

} // namespace

bool scanMode(const QString &user, const QString &window)
{
    return userSettings()->value(scanKey(user, window), false).toBool();
}

void setScanMode(const QString &user, const QString &window, bool on)
{
    userSettings()->setValue(scanKey(user, window), on);
}

} // namespace stok
