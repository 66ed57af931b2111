/*
 * Describes the production and correction windows once, from the catalogue of document types, and
 * hands them out by goods kind. windows() walks documentTypes(): each type that consumes material
 * becomes a production kind, and each type with the adjustment cost rule becomes a correction
 * kind. The result is cached in a function-local static map. production and correction reach a
 * kind through the catalogue's per-goods lookups. registerStockWindows installs one window for
 * each map entry, with the access code and goods kind of its type.
 */
#include "documents/stockkinds.h"

#include "documents/documents.h"
#include "documents/documentwindow.h"
#include "shell/windowregistry.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace stok::documents {

namespace {

// Production lines take the trade line's first 36 arguments, as purchases
// send them, with the kind's item parameter and "NoPnj" for the linked
// document; there is no supplier invoice and no goods kind.
std::vector<Argument> productionArguments(const char *item)
{
    std::vector<Argument> args;
    for (Argument a : purchases().arguments) {
        // The supplier invoice and goods kind arguments are dropped. Every other argument keeps
        // its place in the purchase order.
        if (a.value == Value::NoFaktur || a.value == Value::JenisBrg)
            continue;
        // The item parameter is named by the type. The purchase link parameter is found by
        // comparing its text with strcmp, because param is a C string.
        if (a.value == Value::KodeBrg)
            a.param = item;
        else if (std::strcmp(a.param, "NoPBL") == 0)
            a.param = "NoPnj";
        args.push_back(a);
    }
    return args;
}

std::vector<Argument> correctionArguments(const char *item)
{
    // A fixed list, apart from the item parameter named by the type. It sends both an incoming and
    // an outgoing quantity, and the date, remark and warehouse are marked to go only with the
    // first line.
    return {
        {"Choice", Value::Choice},
        {"NoBukti", Value::NoBukti},
        {"Urut", Value::Urut},
        {item, Value::KodeBrg},
        {"Harga", Value::Harga},
        {"Satuan", Value::Satuan},
        {"Nosat", Value::NoSat},
        {"Isi", Value::Isi},
        {"TglInput", Value::TglInput},
        {"Pemakai", Value::Pemakai},
        {"Tanggal", Value::Tanggal, When::FirstLine},
        {"Keterangan", Value::Keterangan, When::FirstLine},
        {"Kodegdg", Value::KodeGdg, When::FirstLine},
        {"qntIn", Value::Qnt},
        {"qntOut", Value::QntOut},
    };
}

// The window's caption of a production or correction kind.
const char *captionOf(DocumentType type)
{
    switch (type) {
    case DocumentType::FinishedProduction:
        return QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Produksi Barang Jadi");
    case DocumentType::Assembly1Production:
        return QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Produksi Barang Rakit");
    case DocumentType::Assembly2Production:
        return QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Produksi Barang Rakit II");
    case DocumentType::BaseCorrection:
        return QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Koreksi Stock Barang Dasar");
    case DocumentType::Assembly1Correction:
        return QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Koreksi Stock Barang Rakit");
    case DocumentType::Assembly2Correction:
        return QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Koreksi Stock Barang Rakit II");
    case DocumentType::FinishedCorrection:
        return QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Koreksi Stock Barang Jadi");
    default:
        break;
    }
    // A type missing from this switch throws. If a catalogue type passes produces or corrects but
    // has no case here, building windows() fails on first use.
    throw std::invalid_argument("not a production or correction window");
}

DocumentKind productionKind(const DocumentTypeInfo &t)
{
    return catalogued(
        t.type,
        {
            .caption = captionOf(t.type),
            .arguments = productionArguments(t.itemArgument),
            .partner = PartnerKind::None,
            .quantityColumns = {{"QNT",
                                 QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Quantity")}},
            // The price is the item's list price, sent but not shown.
            .priceShown = false,
            .priceRule = PriceRule::List,
            .gridColumns =
                {
                    {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"),
                     18},
                    {LineField::Nama,
                     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"), 45},
                    {LineField::Satuan, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Sat"),
                     9},
                    {LineField::Qnt, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt"), 15},
                },
            .footer = Footer::TotalQuantity,
            .vatRateSource = VatRateSource::None,
        });
}

DocumentKind correctionKind(const DocumentTypeInfo &t)
{
    return catalogued(
        t.type,
        {
            .caption = captionOf(t.type),
            .arguments = correctionArguments(t.itemArgument),
            .partner = PartnerKind::None,
            .quantityColumns = {{"QntIn", "Qnt Masuk"}, {"QntOut", "Qnt Keluar"}},
            .quantityDecimals = 2,
            .priceShown = false,
            .priceRule = PriceRule::List,
            .gridColumns =
                {
                    {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"),
                     t.goods == GoodsKind::Jadi ? 18 : 20},
                    {LineField::Nama,
                     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"), 45},
                    {LineField::Satuan,
                     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Satuan"), 8},
                    {LineField::Qnt,
                     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt Masuk"), 15},
                    {LineField::QntOut,
                     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt Keluar"), 15},
                },
            .footer = Footer::QuantitySums,
            .vatRateSource = VatRateSource::None,
        });
}

bool produces(const DocumentTypeInfo &t)
{
    // windows() tests this before corrects, so a type that both consumes material and uses the
    // adjustment rule becomes a production window.
    return t.consumesMaterial;
}

bool corrects(const DocumentTypeInfo &t)
{
    return t.rule == CostRule::Adjustment;
}

// The production and correction windows of the catalogue, described once.
const std::map<DocumentType, DocumentKind> &windows()
{
    // Built on the first call and never changed afterwards, so the references that production,
    // correction and the registered windows hold stay valid for the program's life. If the
    // catalogue repeats a type, emplace keeps the first kind built for it.
    static const std::map<DocumentType, DocumentKind> all = [] {
        std::map<DocumentType, DocumentKind> out;
        for (const DocumentTypeInfo &t : documentTypes()) {
            if (produces(t))
                out.emplace(t.type, productionKind(t));
            else if (corrects(t))
                out.emplace(t.type, correctionKind(t));
        }
        return out;
    }();
    return all;
}

const DocumentKind &windowOf(const DocumentTypeInfo *type)
{
    // A null type, which productionOf gives for a goods kind without production, becomes an
    // exception rather than a dereference. at() throws std::out_of_range for a type that windows()
    // did not build.
    if (!type)
        throw std::invalid_argument("no such document window for this goods kind");
    return windows().at(type->type);
}

} // namespace

const DocumentKind &production(GoodsKind kind)
{
    return windowOf(productionOf(kind));
}

const DocumentKind &correction(GoodsKind kind)
{
    // correctionOf returns a reference, so the address passed here is never null.
    return windowOf(&correctionOf(kind));
}

void registerStockWindows()
{
    std::vector<WindowRegistry::Entry> entries;
    for (const auto &[type, kind] : windows()) {
        const DocumentTypeInfo &t = documentType(type);
        // Picks the registry caption by the same test windows() used to choose the kind.
        const char *caption = produces(t)
                                  ? QT_TRANSLATE_NOOP("stok::WindowRegistry", "Produksi %1")
                                  : QT_TRANSLATE_NOOP("stok::WindowRegistry", "Koreksi Stock %1");
        WindowRegistry::Entry window = documentWindow(
            t.access, kind, caption, [&kind](Env &env, QWidget *parent) -> QWidget * {
                return new DocumentWindow(env, kind, parent);
            });
        window.goods = t.goods;
        entries.push_back(std::move(window));
    }
    // All production and correction entries are added in a single call.
    WindowRegistry::instance().add(std::move(entries));
}

} // namespace stok::documents
