#include "core/barcode.h"

#include <algorithm>

namespace stok::barcode {

namespace {

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Code 128 sets A and B together print the ASCII characters from the blank to the tilde.
bool printableAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7e; });
}

} // namespace

int checkDigit(QStringView digits)
{
    int sum = 0;
    int weight = 3;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        sum += (c->unicode() - u'0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

QString symbologyName(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Ean13:
        return QStringLiteral("EAN-13");
    case Symbology::Ean8:
        return QStringLiteral("EAN-8");
    case Symbology::UpcA:
        return QStringLiteral("UPC-A");
    case Symbology::Code128:
        break;
    }
    return QStringLiteral("Code 128");
}

Check check(QStringView text)
{
    if (text.isEmpty())
        return {Symbology::Code128, QStringLiteral("Barcode kosong !")};
    if (text.size() > maxLength)
        return {Symbology::Code128,
                QStringLiteral("Barcode paling panjang %1 karakter !").arg(maxLength)};
    if (!printableAscii(text))
        return {Symbology::Code128,
                QStringLiteral("Barcode hanya boleh berisi huruf, angka dan tanda baca ASCII !")};
    if (!allDigits(text))
        return {Symbology::Code128, {}};
    Symbology numbered = Symbology::Code128;
    switch (text.size()) {
    case 13:
        numbered = Symbology::Ean13;
        break;
    case 12:
        numbered = Symbology::UpcA;
        break;
    case 8:
        numbered = Symbology::Ean8;
        break;
    default:
        return {Symbology::Code128, {}};
    }
    const int expected = checkDigit(text.chopped(1));
    const int given = text.back().unicode() - u'0';
    if (given == expected)
        return {numbered, {}};
    return {numbered, QStringLiteral("Barcode %1 %2 salah: digit pemeriksanya %3, seharusnya %4 !")
                          .arg(symbologyName(numbered), text.toString())
                          .arg(given)
                          .arg(expected)};
}

} // namespace stok::barcode
