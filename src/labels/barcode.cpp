#include "labels/barcode.h"

#include <zint.h>

#include <memory>
#include <stdexcept>

namespace stok::labels {

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

int zintSymbology(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Ean13:
    case Symbology::Ean8:
        return BARCODE_EANX_CHK;
    case Symbology::UpcA:
        return BARCODE_UPCA_CHK;
    case Symbology::Code128:
        return BARCODE_CODE128;
    }
    return BARCODE_CODE128;
}

// The symbol's bars, or none with libzint's reason in `error`.
Symbol encode(Symbology symbology, const QByteArray &utf8, QString *error)
{
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        throw std::bad_alloc();
    symbol->symbology = zintSymbology(symbology);
    symbol->input_mode = UNICODE_MODE;
    // The label prints the text itself, in its own font.
    symbol->show_hrt = 0;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
    if (result < ZINT_ERROR && ZBarcode_Buffer_Vector(symbol.get(), 0) < ZINT_ERROR)
        return symbol;
    *error = QString::fromUtf8(symbol->errtxt);
    return nullptr;
}

} // namespace

Barcode encodeBarcode(const QString &code)
{
    const QByteArray utf8 = code.toUtf8();
    const barcode::Check check = barcode::check(code);
    Barcode barcode{.text = code,
                    .symbology = check.ok() ? check.symbology : Symbology::Code128,
                    .size = {},
                    .bars = {}};
    QString error;
    Symbol symbol = encode(barcode.symbology, utf8, &error);
    if (!symbol && barcode.symbology != Symbology::Code128) {
        barcode.symbology = Symbology::Code128;
        symbol = encode(barcode.symbology, utf8, &error);
    }
    if (!symbol)
        throw std::runtime_error(
            QStringLiteral("barcode \"%1\": %2").arg(code, error).toStdString());
    const zint_vector &vector = *symbol->vector;
    barcode.size = QSizeF(vector.width, vector.height);
    for (const zint_vector_rect *r = vector.rectangles; r; r = r->next)
        barcode.bars.emplace_back(r->x, r->y, r->width, r->height);
    return barcode;
}

} // namespace stok::labels
