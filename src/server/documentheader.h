#pragma once

#include "core/documentkinds.h"
#include "core/fixed4.h"
#include "core/goodskinds.h"
#include "server/posting.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <span>

#include <utility>
#include <vector>

namespace stok {
class Database;
class ProcedureCall;
} // namespace stok

namespace stok::server {

// A value the call sent, or the column's default when it left it out.
inline QVariant orDefault(const QVariant &value, const QVariant &fallback)
{
    return value.isNull() ? fallback : value;
}

// One document of a trade family (purchases, sales), chosen by the line code.
struct TradeFamily
{
    const DocumentTypeInfo *type;
    Movement movement;         // the one it posts
    bool inflow;               // its movement adds to the stock
    const char *headerColumns; // what its lines need of the header, besides date and warehouse
};

// The member of a family that posts the catalogue's `type`.
TradeFamily tradeMember(DocumentType type, const char *headerColumns);

// The member of `family` the line code names; refuses an unknown code.
const TradeFamily &tradeFamily(std::span<const TradeFamily> family, const QString &code);

// How one family's header row takes the first line's header arguments.
struct HeaderInsert
{
    QString table;
    QString linkColumn;    // NoPBL (purchases) or NOPNJ, from `linkArgument`
    QString linkArgument;  // NoPBL or NoPnj
    QString partnerColumn; // KODESUPP or KODECUST, from kodeCust
    QString warehouse;     // resolved
    QVariant defaultRate;  // KURS when the call sends none
    std::vector<std::pair<QString, QVariant>> extra; // family columns (NoFaktur, KodeController)
};

// The first line of a document makes its header; one already there is kept.
void insertDocumentHeader(ProcedureCall &c, const QString &number, const HeaderInsert &h);

// What the lines of a document without terms post with.
struct DocumentHeader
{
    QDate date;
    QString warehouse; // resolved: the first warehouse when the header names none
};

// The header of `number` in `table`; none before the document's first line.
std::optional<DocumentHeader> findDocumentHeader(Database &db, const QString &table,
                                                 const QString &number);

// As findDocumentHeader, refusing a document that has no header.
DocumentHeader readDocumentHeader(Database &db, const QString &table, const QString &number);

// The goods row a trade line posts, held while its document's header is read.
struct HeldGoods
{
    GoodsKind kind;
    QString item;
};

// A trade document's header as its lines post with it: its date, the
// warehouse its lines post to (see postingWarehouseSql) and the family's
// `headerColumns`. Read in one statement that also holds `goods` (refused
// when the item does not exist); none before the document's first line.
// With `ahead` the goods' position for `ahead->key` is read in the same
// round trip, right after the hold; it stays empty without a header (then
// nothing was held).
struct TradeHeader
{
    QDate date;
    QString warehouse;
    RowSet row;
};
std::optional<TradeHeader> findTradeHeader(Database &db, const TradeFamily &f,
                                           const QString &number,
                                           const std::optional<HeldGoods> &goods,
                                           PositionRead *ahead = nullptr);

// As findTradeHeader, refusing a document that has no header.
TradeHeader readTradeHeader(Database &db, const TradeFamily &f, const QString &number,
                            const std::optional<HeldGoods> &goods = std::nullopt);

// What a new line of `goods` reads ahead: the position for the month of the
// header date the call sends; none when it sends none.
std::optional<PositionRead> positionAhead(const ProcedureCall &c, const HeldGoods &goods);

} // namespace stok::server
