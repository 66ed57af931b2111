#pragma once

#include "core/fixed4.h"

#include <QString>

namespace stok {

// The amount in Indonesian words, ending in "Rupiah"; below zero it starts
// with "Minus ". Fixed4 amounts are rounded to whole ones first.
QString amountInWords(qint64 amount);
QString amountInWords(Fixed4 amount);

} // namespace stok
