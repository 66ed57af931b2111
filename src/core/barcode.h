#pragma once

#include <QString>
#include <QStringView>

namespace stok::barcode {

// The symbologies a goods barcode is read as. An all-digit text of 13, 8 or
// 12 digits is an EAN-13, EAN-8 or UPC-A number and carries a check digit;
// any other text of printable ASCII is printed as Code 128.
enum class Symbology { Ean13, Ean8, UpcA, Code128 };

// The longest barcode a goods item keeps.
inline constexpr qsizetype maxLength = 48;

// What a text is as a barcode: its symbology, or why it cannot be one (the
// clerk's message, which names the expected digit when only that is wrong).
struct Check
{
    Symbology symbology = Symbology::Code128;
    QString problem;

    bool ok() const { return problem.isEmpty(); }
};

// Reads `text` exactly as given (the caller trims it); an empty text is refused.
Check check(QStringView text);

// The GS1 check digit (0 to 9) of the digits before it, the rightmost of
// them weighed 3.
int checkDigit(QStringView digits);

// "EAN-13", "EAN-8", "UPC-A", "Code 128".
QString symbologyName(Symbology symbology);

} // namespace stok::barcode
