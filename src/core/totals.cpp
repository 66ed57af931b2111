#include "core/totals.h"

namespace stok {

DocumentTotals documentTotals(Fixed4 subtotal, Fixed4 discountPercent, QStringView vatMode,
                              Fixed4 rate)
{
    DocumentTotals t;
    t.subtotal = subtotal;
    t.discount = discountPercent / Fixed4(100) * subtotal;
    const Fixed4 net = subtotal - t.discount;
    if (vatMode == u"+") {
        t.dpp = net;
        t.pajak = t.dpp * rate;
    } else if (vatMode.isEmpty()) {
        t.dpp = net;
    } else {
        t.dpp = net / (Fixed4(1) + rate);
        t.pajak = t.dpp * rate;
    }
    t.grandTotal = t.dpp + t.pajak;
    return t;
}

} // namespace stok
