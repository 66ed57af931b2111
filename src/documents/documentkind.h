#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"

#include <optional>
#include <vector>

namespace stok::documents {

// Who the document is made out to.
enum class PartnerKind { None, Supplier, Customer };

// The header values of a document (the header panel) and of the line being
// saved (the line panel), by what they mean; the description maps them onto
// procedure parameters and header columns.
enum class Value {
    Choice,      // "I", "U" or "D"
    LineCode,    // the kind's line code (Kodet)
    NoBukti,     // the full document number
    Urut,        // the line counter on insert, the line's URUT otherwise
    KodeBrg,     // item code
    JenisBrg,    // goods kind text of the line
    Qnt,         // quantity (first quantity column)
    QntOut,      // second quantity column (corrections: out)
    Satuan,      // unit text
    NoSat,       // unit number
    Isi,         // unit factor
    Harga,       // price per unit
    DiscP,       // line discount percent
    DiscRp,      // line discount per unit
    Perkiraan,   // account code of the line
    HargaCustom, // "*" when a new line's price was changed
    TglInput,    // now
    Pemakai,     // the working user
    Tanggal,     // document date
    NoSO,        // order link ("-": none)
    Linked,      // source document (the purchase or sale being returned)
    KodeCust,    // partner code
    KodeGdg,     // warehouse
    Keterangan,  // remark
    NoFaktur,    // the supplier's invoice number
    KodeSls,     // salesman
    NoSJLN,      // delivery note number
    TglTerima,   // date received
    TglFPJ,      // tax invoice date
    NoSeri,      // tax invoice serial
    BulanFPJ,    // tax invoice month
    Valas,       // currency code
    Kurs,        // exchange rate
    PPn,         // VAT mode
    Tipe,        // payment type
    Hari,        // credit days
    Diskon,      // header discount percent
    EmptyText,   // always an empty text
    Zero,        // always 0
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

// One header column written by the header save.
struct HeaderColumn
{
    const char *column;
    Value value;
};

// How a document links to another one.
enum class DocumentLink {
    None,   // NoSO stays "-"
    Order,  // a sales order in NoSO
    Source, // the document being returned
};

// Which totals the window shows below the grid.
enum class Footer {
    GrandTotal, // only the grand total
    Amounts,    // grand total, tax base, VAT and discount
    Sums,       // quantity sums (production, corrections)
};

// Where the VAT rate comes from.
enum class VatRateSource {
    Fixed, // `vatRate` of the description
    None,  // the document carries no VAT
};

// One document entry window, told as data: the family's base reads
// everything it needs from here.
struct DocumentKind
{
    const char *className; // "TFrBeli"
    const char *caption;   // "Pembelian"
    const char *typeCode;  // dbnomor and dbNOMORPK kind: "PBL"
    // Between the month and the year of the number: "/", "/RQ/", "/SO/".
    const char *suffixInfix = "/";
    const char *headerTable;
    const char *lineTable;
    const char *lineItemColumn = "KODEBRG"; // item code column of the line table
    const char *lineProcedure;
    const char *lineCode = "BL";
    // Moves the lines' postings after a header change; none: nothing posted.
    const char *repostProcedure = nullptr;
    std::vector<Argument> arguments;
    std::vector<HeaderColumn> headerSave;
    PartnerKind partner = PartnerKind::None;
    // The header's partner column; empty when there is no partner.
    const char *headerPartnerColumn = "";
    // Fixed goods kind; none: chosen per line from the trade kinds.
    std::optional<GoodsKind> goods;
    // The line's quantity columns: one, or in and out (corrections).
    std::vector<const char *> quantityColumns = {"QNT"};
    Footer footer = Footer::GrandTotal;
    DocumentLink link = DocumentLink::None;
    // Header fields shown beyond number, date, partner and remark.
    std::vector<Value> extraFields;
    bool printButton = false;
    VatRateSource vatRateSource = VatRateSource::Fixed;
    Fixed4 vatRate = Fixed4::fromRaw(1000); // 10 %
};

// The purchase window.
const DocumentKind &purchases();

} // namespace stok::documents
