#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

namespace stok {

// The one source of "today" and "now"; tests pin it.
class Clock final
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // An empty function restores the system clock.
    static void set(std::function<QDateTime()> source);
};

} // namespace stok
