#include "documents/stockkinds.h"

#include "documents/documents.h"
#include "documents/documentwindow.h"

#include <QByteArray>

#include <cstring>
#include <stdexcept>

namespace stok::documents {

namespace {

// The header table of a production or correction line table: its name
// without the "det" suffix. The goods kinds name the line tables only.
const char *headerTableOf(const char *lines)
{
    static const std::vector<QByteArray> headers = [] {
        std::vector<QByteArray> out;
        for (const GoodsKindInfo &k : goodsKinds()) {
            if (k.production)
                out.push_back(QByteArray(k.production).chopped(3));
            out.push_back(QByteArray(k.correction).chopped(3));
        }
        return out;
    }();
    const QByteArray wanted = QByteArray(lines).chopped(3);
    for (const QByteArray &h : headers) {
        if (h == wanted)
            return h.constData();
    }
    throw std::logic_error("no header table for " + wanted.toStdString());
}

// Production lines take the trade line's first 36 arguments, as purchases
// send them, with the kind's item parameter and "NoPnj" for the linked
// document; there is no supplier invoice and no goods kind.
std::vector<Argument> productionArguments(const char *item)
{
    std::vector<Argument> args;
    for (Argument a : purchases().arguments) {
        if (a.value == Value::NoFaktur || a.value == Value::JenisBrg)
            continue;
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

// What differs between the members of one family.
struct Member
{
    GoodsKind goods;
    const char *className;
    const char *caption;
    const char *typeCode;
    const char *procedure;
    const char *itemParam;
    Access access;
};

const Member kProductions[] = {
    {GoodsKind::Jadi, "TFrProduksiBarangJadi",
     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Produksi Barang Jadi"), "PRD",
     "sp_PrdBarangJadi", "KodeBrgJadi", Access::FinishedProduction},
    {GoodsKind::Rakit1, "TFrProduksiBarangRakit1",
     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Produksi Barang Rakit"), "PR1",
     "sp_PrdBarangRakit1", "KodeBrgRakit1", Access::Assembly1Production},
    {GoodsKind::Rakit2, "TFrProduksiBarangRakit2",
     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Produksi Barang Rakit II"), "PR2",
     "sp_PrdBarangRakit2", "KodeBrgRakit2", Access::Assembly2Production},
};

const Member kCorrections[] = {
    {GoodsKind::Dasar, "TFrKoreksiBarangDasar",
     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Koreksi Stock Barang Dasar"), "KRD",
     "sp_Koreksi", "KodeBrg", Access::BaseCorrection},
    {GoodsKind::Rakit1, "TFrKoreksiBarangRakit1",
     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Koreksi Stock Barang Rakit"), "KR1",
     "sp_KoreksiBarangRakit1", "KodeBrgRakit1", Access::Assembly1Correction},
    {GoodsKind::Rakit2, "TFrKoreksiBarangRakit2",
     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Koreksi Stock Barang Rakit II"), "KR2",
     "sp_KoreksiBarangRakit2", "KodeBrgRakit2", Access::Assembly2Correction},
    {GoodsKind::Jadi, "TFrKoreksiBarangJadi",
     QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Koreksi Stock Barang Jadi"), "KRJ",
     "sp_KoreksiBarangJadi", "KodeBrgJadi", Access::FinishedCorrection},
};

DocumentKind productionKind(const Member &m)
{
    const GoodsKindInfo &g = goodsKind(m.goods);
    return {
        .className = m.className,
        .caption = m.caption,
        .typeCode = m.typeCode,
        .headerTable = headerTableOf(g.production),
        .lineTable = g.production,
        .lineItemColumn = g.stockCode,
        .lineProcedure = m.procedure,
        .lineCode = "BL",
        .arguments = productionArguments(m.itemParam),
        .partner = PartnerKind::None,
        .goods = m.goods,
        .quantityColumns = {{"QNT",
                             QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Quantity")}},
        // The price is the item's list price, sent but not shown.
        .priceShown = false,
        .priceRule = PriceRule::List,
        .gridColumns =
            {
                {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"), 18},
                {LineField::Nama, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"),
                 45},
                {LineField::Satuan, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Sat"), 9},
                {LineField::Qnt, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt"), 15},
            },
        .footer = Footer::TotalQuantity,
        .vatRateSource = VatRateSource::None,
    };
}

DocumentKind correctionKind(const Member &m)
{
    const GoodsKindInfo &g = goodsKind(m.goods);
    return {
        .className = m.className,
        .caption = m.caption,
        .typeCode = m.typeCode,
        .headerTable = headerTableOf(g.correction),
        .lineTable = g.correction,
        .lineItemColumn = g.stockCode,
        .lineProcedure = m.procedure,
        .arguments = correctionArguments(m.itemParam),
        .partner = PartnerKind::None,
        .goods = m.goods,
        .quantityColumns = {{"QntIn", "Qnt Masuk"}, {"QntOut", "Qnt Keluar"}},
        .quantityDecimals = 2,
        .priceShown = false,
        .priceRule = PriceRule::List,
        .gridColumns =
            {
                {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"),
                 m.goods == GoodsKind::Jadi ? 18 : 20},
                {LineField::Nama, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"),
                 45},
                {LineField::Satuan, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Satuan"),
                 8},
                {LineField::Qnt, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt Masuk"),
                 15},
                {LineField::QntOut,
                 QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt Keluar"), 15},
            },
        .footer = Footer::QuantitySums,
        .vatRateSource = VatRateSource::None,
    };
}

template <size_t N>
const DocumentKind &find(const std::vector<DocumentKind> &kinds, const Member (&members)[N],
                         GoodsKind goods)
{
    for (size_t i = 0; i < N; ++i) {
        if (members[i].goods == goods)
            return kinds[i];
    }
    throw std::invalid_argument("no such document window for this goods kind");
}

const std::vector<DocumentKind> &productions()
{
    static const std::vector<DocumentKind> kinds = [] {
        std::vector<DocumentKind> out;
        for (const Member &m : kProductions)
            out.push_back(productionKind(m));
        return out;
    }();
    return kinds;
}

const std::vector<DocumentKind> &corrections()
{
    static const std::vector<DocumentKind> kinds = [] {
        std::vector<DocumentKind> out;
        for (const Member &m : kCorrections)
            out.push_back(correctionKind(m));
        return out;
    }();
    return kinds;
}

} // namespace

const DocumentKind &production(GoodsKind kind)
{
    return find(productions(), kProductions, kind);
}

const DocumentKind &correction(GoodsKind kind)
{
    return find(corrections(), kCorrections, kind);
}

void registerStockWindows()
{
    std::vector<WindowRegistry::Entry> windows;
    const auto add = [&windows](const Member &m, const DocumentKind &kind, const char *caption) {
        WindowRegistry::Entry window = documentWindow(
            m.access, kind, caption, [&kind](Env &env, QWidget *parent) -> QWidget * {
                return new DocumentWindow(env, kind, parent);
            });
        window.goods = m.goods;
        windows.push_back(std::move(window));
    };
    for (const Member &m : kProductions)
        add(m, production(m.goods), QT_TRANSLATE_NOOP("stok::WindowRegistry", "Produksi %1"));
    for (const Member &m : kCorrections)
        add(m, correction(m.goods), QT_TRANSLATE_NOOP("stok::WindowRegistry", "Koreksi Stock %1"));
    WindowRegistry::instance().add(std::move(windows));
}

} // namespace stok::documents
