/*
 * Builds the start-up splash from a 500 by 309 picture.
 */
#include "shell/splash.h"

#include "shell/artwork.h"

namespace stok {

TFrSplsh::TFrSplsh()
    : QSplashScreen(splashPicture(QSize(500, 309)))
{
    setObjectName(QStringLiteral("FrSplsh"));
}

} // namespace stok
