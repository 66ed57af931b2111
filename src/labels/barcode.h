#pragma once

#include "core/barcode.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace stok::labels {

// How a code is drawn: as the goods' barcode check reads it.
using Symbology = barcode::Symbology;

// A code's bars as libzint lays them out, in its vector units from the
// symbol's top left corner; `size` is the whole symbol, quiet zones included.
struct Barcode
{
    QString text;
    Symbology symbology = Symbology::Code128;
    QSizeF size;
    std::vector<QRectF> bars;
};

// A code the check refuses (a wrong check digit) is drawn as Code 128, so
// it still scans as typed. Throws std::runtime_error with libzint's reason
// when not even Code 128 takes the code.
Barcode encodeBarcode(const QString &code);

} // namespace stok::labels
