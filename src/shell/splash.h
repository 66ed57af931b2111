#pragma once

#include <QSplashScreen>

namespace stok {

// The borderless start-up picture shown while the connection opens.
class TFrSplsh final : public QSplashScreen
{
    Q_OBJECT
public:
    TFrSplsh();
};

} // namespace stok
