#include "documents/hitung.h"

namespace stok::documents {

Totals Hitung(Fixed4 subtotal, Fixed4 diskonPercent, const QString &ppnMode, Fixed4 rate)
{
    Totals t;
    t.subtotal = subtotal;
    t.discount = diskonPercent / Fixed4(100) * subtotal;
    const Fixed4 net = subtotal - t.discount;
    if (ppnMode == u"+") {
        t.dpp = net;
        t.pajak = t.dpp * rate;
    } else if (ppnMode.isEmpty()) {
        t.dpp = net;
    } else {
        // Every other mode counts as VAT included in the prices.
        t.dpp = net / (Fixed4(1) + rate);
        t.pajak = t.dpp * rate;
    }
    t.grandTotal = t.dpp + t.pajak;
    return t;
}

} // namespace stok::documents
