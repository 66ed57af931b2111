#pragma once

#include "core/fixed4.h"

#include <QString>
#include <QVariant>

namespace stok::reports {

// A number pattern's fixed text around its digits: "Rp ,0.00" is "Rp ",
// ",0.00" and "".
struct NumberPattern
{
    QStringView prefix;
    QStringView digits;
    QStringView suffix;
};
NumberPattern splitNumberPattern(QStringView pattern);

// True for number patterns such as ",0.00", ",0." or "Rp ,0.00".
bool isNumberPattern(QStringView pattern);

// A number pattern may carry fixed text around the digits ("Rp ,0.00").
QString formatNumber(Fixed4 value, QStringView pattern);

// The value a number pattern shows, as plain decimal text without grouping or
// fixed text ("1234567.89", "1.5" under ",0"): what exports write.
QString plainNumber(Fixed4 value, QStringView pattern);

// Formats a column value: numbers and dates by the system's patterns, anything
// else (or no pattern) as plain text. Null prints as an empty text.
QString formatValue(const QVariant &value, QStringView pattern);

} // namespace stok::reports
