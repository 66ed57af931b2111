#pragma once

#include "core/fixed4.h"

#include <QStringView>

namespace stok {

// The totals of a trade document from its lines, as the document windows
// show them and the sales procedure stores them on the header.
struct DocumentTotals
{
    Fixed4 subtotal;   // sum of the lines' Total
    Fixed4 discount;   // header discount
    Fixed4 dpp;        // tax base
    Fixed4 pajak;      // VAT
    Fixed4 grandTotal; // what the partner pays
    friend bool operator==(const DocumentTotals &, const DocumentTotals &) = default;
};

// From the lines' subtotal, the header discount in percent, the VAT mode
// ("+" added, "I" included, empty none) and the VAT rate (0.11 for 11 %).
// Every step rounds to four decimals, ties to even; any mode other than "+"
// and empty counts as VAT included.
DocumentTotals documentTotals(Fixed4 subtotal, Fixed4 discountPercent, QStringView vatMode,
                              Fixed4 rate);

} // namespace stok
