#pragma once

#include "core/access.h"
#include "core/goodskinds.h"

#include <QStringView>

#include <optional>
#include <span>
#include <vector>

namespace stok {

// The goods-moving documents: one row per kind, and every table, column,
// number kind, procedure and window of a kind is spelled here and nowhere
// else. The server's line engine, the recalculation, the stock check, the
// "in use" checks, the header save, the numbering and the document windows
// all read the rows; each keeps only its own behaviour. docs/documentkinds.md
// tells how to add a kind.
enum class DocumentType {
    Purchase,
    PurchaseReturn,
    Sale,
    SalesReturn,
    SalesOrder,
    BaseCorrection,
    Assembly1Correction,
    Assembly2Correction,
    FinishedCorrection,
    FinishedProduction,
    Assembly1Production,
    Assembly2Production,
};

// How a line's stock movement is valued: the rule the posting procedures
// and the recalculation's replay both run (server/valuation.h).
enum class CostRule {
    OwnCost,     // in at its own value: a purchase, production at its material
    Outflow,     // out at its share of the value on hand
    Material,    // production's material out, at the buy price while it has no cost
    SalesReturn, // in at the returned sale line's cost, otherwise the current cost
    Adjustment,  // a correction: in at the adjustment price, then out
};

// A stock movement a line posts (its columns and sign: movementColumns()):
// the line's quantity it counts (times the unit's content, ISI), and the
// line's columns that record what it posted, for taking it back.
struct LineMovement
{
    Movement movement;
    const char *quantity;       // QNT
    const char *postedQuantity; // STOKQNT
    const char *postedValue;    // STOKNILAI
};

// One kind. What a row leaves out is the default: no partner, link,
// controller or line code; the lines name no kind; nothing moves.
struct DocumentTypeInfo
{
    DocumentType type;
    // The number kind (dbnomor, dbNOMORPK) and the header save's document.
    const char *typeCode;
    Access access;
    const char *window; // the window's class name
    const char *header; // keyed by NOBUKTI
    const char *lines;  // keyed by NOBUKTI and URUT
    // The goods column of the lines.
    const char *itemColumn;
    // The line procedure and its item parameter.
    const char *procedure;
    const char *itemArgument;
    // The line code the procedure takes (Kodet); nullptr: it takes none.
    const char *lineCode = nullptr;
    // Between the month and the year of a number: "/", "/RQ/", "/SO/".
    const char *infix = "/";
    // The header's partner column; nullptr: the document names none.
    const char *partnerColumn = nullptr;
    // The header keeps a sales controller (KodeController).
    bool namesController = false;
    // The header column naming a linked document (the source of a return);
    // nullptr: the header has none.
    const char *linkColumn = nullptr;
    // The lines store their goods kind's text in JENISBRG (empty: base goods).
    bool kindOnLine = false;
    // The goods kind of every line, whatever JENISBRG says; none: the kind
    // each line names.
    std::optional<GoodsKind> goods = std::nullopt;
    // The movements a line posts, in the order it posts them; none: it
    // moves no stock.
    std::span<const LineMovement> moves = {};
    // How the movements are valued; none where nothing moves.
    std::optional<CostRule> rule = std::nullopt;
    // A line consumes its goods' bill of materials (recorded in dbPrdPakai
    // under the kind's text) and comes in at what that took out.
    bool consumesMaterial = false;
    // A return: the kind whose document its header's linkColumn names, and
    // which its lines may give back no more of than that document holds.
    std::optional<DocumentType> returnsFrom = std::nullopt;
};

// In the order of the enum.
const std::vector<DocumentTypeInfo> &documentTypes();
const DocumentTypeInfo &documentType(DocumentType type);
// The kind whose number kind is `typeCode` (case ignored), or nullptr.
const DocumentTypeInfo *documentTypeOfCode(QStringView typeCode);
// The production of `goods` (nullptr: base goods are not produced) and its
// stock correction.
const DocumentTypeInfo *productionOf(GoodsKind goods);
const DocumentTypeInfo &correctionOf(GoodsKind goods);
} // namespace stok
