#pragma once

#include "core/format.h"

#include <QLocale>
#include <QString>

namespace stok::test {

// Numbers are shown and typed in `name` ("id_ID", "C") while this lives; the
// locale before comes back even when a check fails half way.
class NumberLocale final
{
public:
    explicit NumberLocale(const QString &name)
        : m_before(format::numberLocale())
    {
        format::setNumberLocale(QLocale(name));
    }
    ~NumberLocale() { format::setNumberLocale(m_before); }
    NumberLocale(const NumberLocale &) = delete;
    NumberLocale &operator=(const NumberLocale &) = delete;

private:
    QLocale m_before;
};

} // namespace stok::test
