#pragma once

#include "core/fixed4.h"

#include <QString>

namespace stok::documents {

// The totals of a document as its window shows them.
struct Totals
{
    Fixed4 subtotal;   // sum of the lines' Total
    Fixed4 discount;   // header discount
    Fixed4 dpp;        // tax base
    Fixed4 pajak;      // VAT
    Fixed4 grandTotal; // what the partner pays
    friend bool operator==(const Totals &, const Totals &) = default;
};

// The window's totals from the lines' subtotal, the header discount in
// percent, the VAT mode ("+" added, "I" included, empty none) and the VAT
// rate (0.1 for 10 %). Every step rounds to four decimals, ties to even.
Totals Hitung(Fixed4 subtotal, Fixed4 diskonPercent, const QString &ppnMode, Fixed4 rate);

} // namespace stok::documents
