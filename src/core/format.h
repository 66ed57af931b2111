#pragma once

#include "core/fixed4.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace stok::format {

// Number patterns of the windows and reports: ",0.00" (thousands commas, two
// decimals), ",0." and ",0" (thousands commas, no decimals), "0.00", "0".
QString number(Fixed4 value, QStringView pattern);

// Date patterns: "dd/mm/yyyy", "dd-mm-yyyy", "dd mmm yyyy", "dd-mmm-yyyy",
// "mm/yyyy"; "mmm" is the Indonesian short month name. dateTime adds
// "hh", "nn" (minutes) and "ss" after the date part: "dd-mm-yyyy, hh:nn".
QString date(const QDate &value, QStringView pattern);
QString dateTime(const QDateTime &value, QStringView pattern);

QString shortMonthName(int month);
QString longMonthName(int month);

} // namespace stok::format
