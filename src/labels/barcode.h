#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace stok::labels {

// How a code is drawn: the retail symbologies for all-digit codes of their
// lengths, Code 128 for everything else.
enum class Symbology { Ean13, Ean8, UpcA, Code128 };

// A code's bars as libzint lays them out, in its vector units from the
// symbol's top left corner; `size` is the whole symbol, quiet zones included.
struct Barcode
{
    QString text;
    Symbology symbology = Symbology::Code128;
    QSizeF size;
    std::vector<QRectF> bars;
};

// The symbology the code's form asks for; an all-digit code whose check digit
// is wrong is still drawn as Code 128 by encodeBarcode(), so it scans as typed.
Symbology symbologyFor(const QString &code);
QString symbologyName(Symbology symbology);

// Throws std::runtime_error with libzint's reason when not even Code 128 takes the code.
Barcode encodeBarcode(const QString &code);

} // namespace stok::labels
