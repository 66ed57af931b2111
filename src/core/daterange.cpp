#include "core/daterange.h"

#include <stdexcept>

namespace stok {

QString invalidDateText()
{
    return QStringLiteral("Tanggal tidak valid !");
}

std::optional<QString> periodFault(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid())
        return invalidDateText();
    if (last < first)
        return QStringLiteral("Tanggal akhir sebelum tanggal awal !");
    return std::nullopt;
}

void requirePeriod(const QDate &first, const QDate &last)
{
    if (const std::optional<QString> fault = periodFault(first, last))
        throw std::invalid_argument(fault->toStdString());
}

} // namespace stok
