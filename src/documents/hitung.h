#pragma once

#include "core/totals.h"

#include <QString>

namespace stok::documents {

// The totals of a document as its window shows them.
using Totals = DocumentTotals;

// The window's totals: the same arithmetic the sales procedure stores, so
// the window and the header never disagree.
inline Totals Hitung(Fixed4 subtotal, Fixed4 diskonPercent, const QString &ppnMode, Fixed4 rate)
{
    return documentTotals(subtotal, diskonPercent, ppnMode, rate);
}

} // namespace stok::documents
