/*
 * Describes the purchase, sales and sales order entry windows as DocumentKind data. Each accessor
 * builds a window-specific description once, in a function-local static, and passes it through
 * catalogued(). That overlays the class, number kind, tables, line procedure, line code, partner
 * column and goods kind from the shared DocumentType catalogue. The procedure parameter lists all
 * start from one shared trade line list, which purchaseArguments() and salesArguments() extend per
 * family. Callers get a const reference that stays valid for the rest of the program.
 */
#include "documents/documentkind.h"

namespace stok::documents {

namespace {

// The parameters every trade line procedure shares, in the declared order:
// the line on every call, the header only with the first line.
std::vector<Argument> tradeLineArguments(const char *item, const char *linked, Value linkedValue)
{
    // Ongkos and Lain are sent as 0 on every call and perkiraan on every line. KodeGdg is sent as
    // an empty text only with the header, and HargaCustom only on an insert ("I").
    return {
        {"Choice", Value::Choice},
        {"Kodet", Value::LineCode},
        {"NoBukti", Value::NoBukti},
        {"Urut", Value::Urut},
        {item, Value::KodeBrg},
        {"Qnt", Value::Qnt},
        {"Satuan", Value::Satuan},
        {"Nosat", Value::NoSat},
        {"Isi1", Value::Isi},
        {"Harga", Value::Harga},
        {"DiscP", Value::DiscP},
        {"DiscRP", Value::DiscRp},
        {"TglInput", Value::TglInput},
        {"Pemakai", Value::Pemakai},
        {"Tanggal", Value::Tanggal, When::FirstLine},
        {"NoSo", Value::NoSO, When::FirstLine},
        {"Keterangan", Value::Keterangan, When::FirstLine},
        {linked, linkedValue, When::FirstLine},
        {"kodeCust", Value::KodeCust, When::FirstLine},
        {"KodeGdg", Value::EmptyText, When::FirstLine},
        {"KodeVls", Value::Valas, When::FirstLine},
        {"ppn", Value::PPn, When::FirstLine},
        {"tipe", Value::Tipe, When::FirstLine},
        {"hari", Value::Hari, When::FirstLine},
        {"kurs", Value::Kurs, When::FirstLine},
        {"disc", Value::Diskon, When::FirstLine},
        {"Ongkos", Value::Zero},
        {"Lain", Value::Zero},
        {"NOsjln", Value::NoSJLN, When::FirstLine},
        {"Tglterima", Value::TglTerima, When::FirstLine},
        {"Tglfpj", Value::TglFPJ, When::FirstLine},
        {"noSeri", Value::NoSeri, When::FirstLine},
        {"bulanfpj", Value::BulanFPJ, When::FirstLine},
        {"perkiraan", Value::Perkiraan},
        {"kodesls", Value::KodeSls, When::FirstLine},
        {"HargaCustom", Value::HargaCustom, When::Insert},
    };
}

std::vector<Argument> purchaseArguments()
{
    // Purchases name the item parameter KodeBrg and send NoPBL as an empty text with the first
    // line. The two parameters appended after it go on every call, since they keep the default
    // When::Always.
    std::vector<Argument> args = tradeLineArguments("KodeBrg", "NoPBL", Value::EmptyText);
    args.push_back({"noFaktur", Value::NoFaktur});
    args.push_back({"JenisBrg", Value::JenisBrg});
    return args;
}

// The sales family's lines (sales, orders): the item in KodeBrgJadi, the
// kind's own parameters, then the goods kind.
std::vector<Argument> salesArguments(const std::vector<Argument> &own = {})
{
    // own is inserted between the shared list and JenisBrg, so JenisBrg stays last. With the
    // default empty own (sales) the list is the shared one plus JenisBrg; the sales order adds
    // KodeController, sent only with the first line.
    std::vector<Argument> args = tradeLineArguments("KodeBrgJadi", "NoPnj", Value::EmptyText);
    args.insert(args.end(), own.begin(), own.end());
    args.push_back({"JenisBrg", Value::JenisBrg});
    return args;
}

} // namespace

// window is taken by value, so the static description passed in stays untouched and the returned
// copy carries the catalogue facts. Any of these fields already set in the window are overwritten.
DocumentKind catalogued(DocumentType type, DocumentKind window)
{
    const DocumentTypeInfo &t = documentType(type);
    window.className = t.window;
    window.typeCode = t.typeCode;
    window.suffixInfix = t.infix;
    window.headerTable = t.header;
    window.lineTable = t.lines;
    window.lineItemColumn = t.itemColumn;
    window.lineProcedure = t.procedure;
    // A null line code in the catalogue keeps the window's own value, which is "BL" unless the
    // window sets another.
    if (t.lineCode)
        window.lineCode = t.lineCode;
    // Without a partner the column keeps its default empty text, so a PartnerKind::None window
    // never gets the catalogue's partner column, even when the catalogue lists one.
    if (window.partner != PartnerKind::None)
        window.headerPartnerColumn = t.partnerColumn;
    window.goods = t.goods;
    return window;
}

const DocumentKind &purchases()
{
    // Designated initializers must follow DocumentKind's member order, and members not named keep
    // their defaults. The catalogue fields left unnamed are filled in by catalogued() below.
    // Purchases hide the print button but add LabelBtn, whose action is bound when the window is
    // registered.
    static const DocumentKind window{
        .caption = QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Pembelian"),
        .arguments = purchaseArguments(),
        .partner = PartnerKind::Supplier,
        .footer = Footer::GrandTotal,
        .link = DocumentLink::None,
        .headerFields = {Value::NoFaktur, Value::Keterangan, Value::PPn},
        .headerSaveOn = {Value::Keterangan},
        .printButton = false,
        .documentButtons = {{"LabelBtn",
                             QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "&Label")}},
        .vatRateSource = VatRateSource::Fixed,
        .vatRate = Fixed4::fromRaw(1000),
    };
    // Built once, on the first call, from the window above; the two statics are initialized in
    // order, so kind always sees a complete window.
    static const DocumentKind kind = catalogued(DocumentType::Purchase, window);
    return kind;
}

const DocumentKind &sales()
{
    // Sales take the chosen last price into the line price and show wider unit, quantity and goods
    // kind columns than the default grid. They link to a sales order through NoSO and save the
    // header on Enter in the PPn field. On the scale where fromRaw(1000) is 10 %, the raw 1100
    // gives 11 %.
    static const DocumentKind window{
        .caption = QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Penjualan"),
        .arguments = salesArguments(),
        .partner = PartnerKind::Customer,
        .takesLastPrice = true,
        .gridColumns =
            {
                {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"), 25},
                {LineField::Nama, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"),
                 45},
                {LineField::Satuan, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Sat"), 9},
                {LineField::Qnt, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt"), 13},
                {LineField::Harga, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Harga"), 15},
                {LineField::Total, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Jumlah"),
                 18},
                {LineField::JenisBrg,
                 QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Jenis Barang"), 20},
            },
        .footer = Footer::Amounts,
        .link = DocumentLink::Order,
        .headerFields = {Value::NoSO, Value::NamaController, Value::NoSJLN, Value::Tipe,
                         Value::Hari, Value::SisaPlafond, Value::Keterangan, Value::PPn},
        .headerSaveOn = {Value::PPn},
        .deliveryNoteBox = true,
        .printButton = true,
        .documentButtons = {{"SpeedButton4",
                             QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "&Packing List")}},
        .vatRateSource = VatRateSource::Fixed,
        .vatRate = Fixed4::fromRaw(1100),
    };
    static const DocumentKind kind = catalogued(DocumentType::Sale, window);
    return kind;
}

const DocumentKind &salesOrders()
{
    // The grid drops the price and total columns, the footer shows no totals, and the header
    // carries only the controller and the remark. KodeController is also sent to the line
    // procedure with the first line.
    static const DocumentKind window{
        .caption = QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "SO"),
        .arguments = salesArguments({{"KodeController", Value::KodeController, When::FirstLine}}),
        .partner = PartnerKind::Customer,
        // A quantity document: the price is proposed and never typed.
        .priceShown = false,
        .priceRule = PriceRule::ListOrBrowsedAverage,
        .gridColumns =
            {
                {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"), 30},
                {LineField::Nama, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"),
                 40},
                {LineField::Satuan, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Sat"), 9},
                {LineField::Qnt, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt"), 13},
                {LineField::JenisBrg,
                 QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Jenis Barang"), 20},
            },
        .footer = Footer::None,
        .link = DocumentLink::None,
        .headerFields = {Value::KodeController, Value::Keterangan},
        .headerSaveOn = {Value::Keterangan},
        .printButton = true,
        .vatRateSource = VatRateSource::Fixed,
        .vatRate = Fixed4::fromRaw(1000),
    };
    static const DocumentKind kind = catalogued(DocumentType::SalesOrder, window);
    return kind;
}

} // namespace stok::documents
