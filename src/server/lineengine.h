#pragma once

#include "core/documentkinds.h"
#include "core/fixed4.h"
#include "core/goodskinds.h"
#include "database/rowset.h"
#include "server/documentheader.h"
#include "server/lineguard.h"
#include "server/posting.h"
#include "server/valuation.h"

#include <QString>

#include <span>
#include <vector>

namespace stok {
class Database;
class DatabaseError;
class ProcedureCall;
} // namespace stok

namespace stok::server {

// The one engine of the goods-moving line procedures: choice "I"/"U"/"D",
// the header found or made by the document's first line, the line's stored
// columns, taking back what a line posted and posting it again, and the
// refusals. Each document kind is a row of the catalogue (core/documentkinds.h)
// that lineDocument() turns into a LineDocument, plus what its family adds
// of its own (how a line's figures are read, its header, its totals).

enum class LineChoice { Insert, Update, Delete };

// The call of a line procedure: the line it names and what it asks.
struct LineCall
{
    ProcedureCall &c;
    LineChoice choice;
    QString number; // NoBukti
    qint64 urut = 0;
};

// The refusal of a choice other than "I", "U" and "D".
DatabaseError unknownChoice(const ProcedureCall &c);

// What a line posts, as its kind reads it from the call: the unit-1 pieces
// in one of its units and what its cost rule values.
struct LineFigures
{
    Fixed4 factor;
    LineMove move;
};

// One component a line consumes as it posts (production's material): per
// unit-1 piece of the line from its bill, then as it was posted.
struct Component
{
    GoodsKind kind;
    QString item;
    Fixed4 quantity;
    Posting posting;
};

// A movement a line records in columns of its own (STOKQNT, STOKNILAI), in
// the order the line posts them; the stock row (STOKGDG, STOKBULAN,
// STOKTAHUN) is one for all of them.
struct PostedColumns
{
    QString quantity;
    QString value;
    Movement movement;
};

// Where a stored column's value comes from.
enum class LineValue {
    Argument, // the call's `argument`
    Amount,   // the call's decimal `argument`
    Text,     // the call's text `argument`; the column holds '' for none
    Unit,     // the call's Nosat, 1 when it sends none
    Factor,   // unit-1 pieces in one unit of the line
    Hpp,      // the line's cost per piece; only where the document posts
    Posting,  // the PostedColumns and the stock row; only where it posts
};

struct StoredColumn
{
    const char16_t *column;
    LineValue from;
    const char16_t *argument = nullptr;
    bool insertOnly = false; // written by a new line, left by a change
};

// The columns of a goods line (purchases, sales, orders, production).
std::span<const StoredColumn> goodsLineColumns();

// One goods-moving document kind as the engine runs it.
struct LineDocument
{
    const DocumentTypeInfo *type; // its row of the catalogue
    QString header;
    QString lines;
    QString goodsColumn;
    // The argument that names a new line's item.
    QString itemArgument;
    // Lines of one kind; or, where `newKind` is set, each line names its
    // kind (JenisBrg, stored as JENISBRG) and `storedKind` reads it back.
    GoodsKind kind = GoodsKind::Dasar;
    GoodsKind (*newKind)(const QString &text) = nullptr;
    GoodsKind (*storedKind)(const QString &text) = nullptr;
    // A trade document's header is read with the line's goods held and its
    // position, checked as the family checks it; its key refuses a line
    // already there. Otherwise `header` is read, and the goods held after.
    const TradeFamily *trade = nullptr;
    // Makes the header from the first line's arguments.
    void (*createHeader)(ProcedureCall &c, const LineDocument &d, const QString &number) = nullptr;
    // None: the document moves no stock (an order).
    std::vector<PostedColumns> posted;
    std::span<const StoredColumn> stored;
    CostRule rule = CostRule::Outflow;
    // What the call's line posts, checked as the kind checks it.
    LineFigures (*figures)(const LineCall &call, const LineDocument &d, const TradeHeader &h,
                           const HeldGoods &goods) = nullptr;
    // The components a line of the goods consumes (CostRule::Material),
    // recorded in dbPrdPakai under the kind's text; none: it consumes none.
    std::vector<Component> (*bill)(Database &db, GoodsKind kind, const QString &item) = nullptr;
    // After the line was written, deleted or changed: the header's totals.
    void (*after)(Database &db, const LineDocument &d, const QString &number) = nullptr;
};

// The engine's description of a catalogue kind: its tables, goods column,
// item argument, goods kind (or the kind each line names), the movements it
// posts as its lines record them, its cost rule and the goods line columns.
// The family adds its header, its figures and whatever else is its own.
LineDocument lineDocument(const DocumentTypeInfo &type);

// Gives the line procedure of each catalogue kind that `pick` takes, one
// procedure per kind, its body: runLine() on what `describe` makes of it,
// described once.
void registerLineProcedures(bool (*pick)(const DocumentTypeInfo &),
                            LineDocument (*describe)(const DocumentTypeInfo &));

// Runs a line procedure's call on the document `d`.
RowSet runLine(ProcedureCall &c, const LineDocument &d);

// The line as it stands, with what it posted in the order it posted it.
struct StoredLine
{
    GoodsKind kind;
    QString item;
    std::vector<Posting> posted;
};

// The columns storedLine() reads, and a line of them read.
QString storedLineColumns(const LineDocument &d);
StoredLine storedLine(const LineDocument &d, const RowSet &rs, qsizetype row);

// "Qnt harus lebih dari 0" unless the call's Qnt is.
Fixed4 positiveQuantity(const ProcedureCall &c);

// Unit-1 pieces in one unit of the call's line (Nosat, Isi1) of `goods`.
Fixed4 lineFactor(const ProcedureCall &c, const HeldGoods &goods);

// The kind a trade line's text names; empty names `empty`.
GoodsKind namedKind(const QString &text, GoodsKind empty = GoodsKind::Dasar);

// A family's procedure of what may still be returned of an item on the
// `source` document its call names.
RowSet returnableOn(ProcedureCall &c, ReturnSource source);

} // namespace stok::server
