#pragma once

#include "core/fixed4.h"

#include <QString>
#include <QVariant>

namespace stok::reports {

// True for number patterns such as ",0.00", ",0." or "Rp ,0.00".
bool isNumberPattern(QStringView pattern);

// A number pattern may carry fixed text around the digits ("Rp ,0.00").
QString formatNumber(Fixed4 value, QStringView pattern);

// Formats a column value: numbers and dates by the system's patterns, anything
// else (or no pattern) as plain text. Null prints as an empty text.
QString formatValue(const QVariant &value, QStringView pattern);

} // namespace stok::reports
