#pragma once

#include "core/documentkinds.h"
#include "core/fixed4.h"
#include "core/goodskinds.h"
#include "data/documentsdata.h"

#include <optional>
#include <vector>

namespace stok::documents {

// Who the document is made out to.
using PartnerKind = data::Partner;

// The header values of a document (the header panel) and of the line being
// saved (the line panel), by what they mean; the description maps them onto
// procedure parameters and header columns.
enum class Value {
    Choice,         // "I", "U" or "D"
    LineCode,       // the kind's line code (Kodet)
    NoBukti,        // the full document number
    Urut,           // the line counter on insert, the line's URUT otherwise
    KodeBrg,        // item code
    JenisBrg,       // goods kind text of the line
    Qnt,            // quantity (first quantity column)
    QntOut,         // second quantity column (corrections: out)
    Satuan,         // unit text
    NoSat,          // unit number
    Isi,            // unit factor
    Harga,          // price per unit
    DiscP,          // line discount percent
    DiscRp,         // line discount per unit
    Perkiraan,      // account code of the line
    HargaCustom,    // "*" when a new line's price was changed
    TglInput,       // now
    Pemakai,        // the working user
    Tanggal,        // document date
    NoSO,           // order link ("-": none)
    Linked,         // source document (the purchase or sale being returned)
    KodeCust,       // partner code
    KodeGdg,        // warehouse
    Keterangan,     // remark
    NoFaktur,       // the supplier's invoice number
    KodeSls,        // salesman
    KodeController, // sales controller
    NamaController, // the linked order's controller, shown only
    NoSJLN,         // delivery note number
    TglTerima,      // date received
    TglFPJ,         // tax invoice date
    NoSeri,         // tax invoice serial
    BulanFPJ,       // tax invoice month
    Valas,          // currency code
    Kurs,           // exchange rate
    PPn,            // VAT mode
    Tipe,           // payment type
    Hari,           // credit days
    Diskon,         // header discount percent
    SisaPlafond,    // the customer's remaining credit, shown only
    EmptyText,      // always an empty text
    Zero,           // always 0
};

// When an argument is given; otherwise it is left unset (null).
enum class When {
    Always,
    FirstLine, // only while the line counter is 1: the call that creates the header
    Insert,    // only on "I"
};

// One procedure parameter, by its declared name, and the value it gets.
struct Argument
{
    const char *param;
    Value value;
    When when = When::Always;
};

// How a document links to another one.
enum class DocumentLink {
    None,   // NoSO stays "-"
    Order,  // a sales order in NoSO
    Source, // the document being returned
};

// Which totals the window shows below the grid.
enum class Footer {
    None,          // nothing: the totals are kept but not shown (orders)
    GrandTotal,    // only the grand total
    Amounts,       // grand total, tax base and VAT (the discount total stays hidden)
    TotalQuantity, // the quantities made ("Total Quantity"; production)
    QuantitySums,  // only the sums under the quantity columns (corrections)
};

// What a grid column shows of a line.
enum class LineField { Kode, Nama, Satuan, Qnt, QntOut, Harga, Total, JenisBrg };

// One column of the line grid: what it shows, its title, its width in characters.
struct GridColumn
{
    LineField field;
    const char *title;
    int width;
};

// A quantity column of the line table and the caption of its field.
struct QuantityColumn
{
    const char *column;
    const char *caption;
};

// How the price of a new line is proposed from the item's master row.
enum class PriceRule {
    AverageOrList, // HRGAVG when above 0, else the first unit's list price
    List,          // the first unit's sales price (HRGJUAL_1)
    // A typed code found at once: the sales price; one chosen in the
    // browse window: as AverageOrList (sales orders).
    ListOrBrowsedAverage,
};

// Where the VAT rate comes from.
enum class VatRateSource {
    Fixed, // `vatRate` of the description
    None,  // the document carries no VAT
};

// A button below the grid that acts on the open document, besides
// "&Cetak"; what it does is the member's.
struct DocumentButton
{
    const char *name;    // "SpeedButton4"
    const char *caption; // "&Packing List"
};

// One document entry window, told as data: the family's base reads
// everything it needs from here. What the window shares with the rest of
// the program (its class, number kind, tables, columns, line procedure,
// goods kind) is the catalogue's (core/documentkinds.h): catalogued() fills
// it in.
struct DocumentKind
{
    const char *className; // "TFrBeli"
    const char *caption;   // "Pembelian"
    const char *typeCode;  // dbnomor and dbNOMORPK kind, and the header save's: "PBL"
    // Between the month and the year of the number: "/", "/RQ/", "/SO/".
    const char *suffixInfix = "/";
    const char *headerTable;
    const char *lineTable;
    const char *lineItemColumn = "KODEBRG"; // item code column of the line table
    const char *lineProcedure;
    const char *lineCode = "BL";
    std::vector<Argument> arguments;
    PartnerKind partner = PartnerKind::None;
    // The header's partner column; empty when there is no partner.
    const char *headerPartnerColumn = "";
    // Fixed goods kind; none: chosen per line from the trade kinds, and a
    // new unlinked line's item must then be in the chosen kind's master
    // (with a fixed kind only an empty code is refused: the procedure
    // judges the rest).
    std::optional<GoodsKind> goods;
    // The line's quantity columns: one, or in and out (corrections).
    std::vector<QuantityColumn> quantityColumns = {
        {"QNT", QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt")}};
    int quantityDecimals = 0;
    // The price field of the line panel and its last-price look-up; hidden,
    // the proposed price is sent.
    bool priceShown = true;
    PriceRule priceRule = PriceRule::AverageOrList;
    // The chosen last price goes into the price (sales); otherwise the list
    // is only shown.
    bool takesLastPrice = false;
    std::vector<GridColumn> gridColumns = {
        {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"), 25},
        {LineField::Nama, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"), 45},
        {LineField::Satuan, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Sat"), 5},
        {LineField::Qnt, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt"), 10},
        {LineField::Harga, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Harga"), 15},
        {LineField::Total, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Jumlah"), 18},
        {LineField::JenisBrg, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Jenis Barang"),
         18},
    };
    Footer footer = Footer::GrandTotal;
    DocumentLink link = DocumentLink::None;
    // The header fields after the partner, in tab order (Keterangan among
    // them); the others stay hidden with their values.
    std::vector<Value> headerFields = {Value::Keterangan};
    // Enter in one of these header fields saves the header.
    std::vector<Value> headerSaveOn = {Value::Keterangan};
    // NoSJLN is proposed, read-only, behind the "No. Surat Jalan" check
    // box: unchecked, the document has no delivery note (sales).
    bool deliveryNoteBox = false;
    // "&Cetak" below the grid; what it prints is the member's.
    bool printButton = false;
    std::vector<DocumentButton> documentButtons;
    VatRateSource vatRateSource = VatRateSource::Fixed;
    Fixed4 vatRate = Fixed4::fromRaw(1000); // 10 %
};

// `window` with its kind's facts from the catalogue; the header's partner
// column only where the window shows a partner.
DocumentKind catalogued(DocumentType type, DocumentKind window);

// The purchase window.
const DocumentKind &purchases();
// The sales order window.
const DocumentKind &salesOrders();
// The sales window.
const DocumentKind &sales();

} // namespace stok::documents
