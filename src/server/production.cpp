/*
 * Sets up the line procedures for production documents. registerProduction passes every catalogue
 * type whose consumesMaterial is set to registerLineProcedures. For each such type, describe
 * starts from the generic lineDocument and plugs in this file's header creation, figures and
 * bill-of-materials reader. goodsKindOfText turns a kind's stored text back into its GoodsKind.
 */
#include "server/production.h"

#include "database/database.h"
#include "database/procedures.h"
#include "database/sqlname.h"
#include "server/documentheader.h"
#include "server/goods.h"
#include "server/lineengine.h"
#include "server/lineguard.h"
#include "server/posting.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace stok::server {

namespace {

// A document's first line makes its header, with the columns the window
// later corrects; there is no partner.
void createHeader(ProcedureCall &c, const LineDocument &d, const QString &number)
{
    insertDocumentHeader(c, number,
                         {d.header,
                          name(d.type->linkColumn),
                          QStringLiteral("NoPnj"),
                          name(d.type->partnerColumn),
                          lineWarehouse(c.db(), c.text(u"KodeGdg")),
                          1,
                          {}});
}

// The saved lines of the item's bill of materials with a quantity above 0.
std::vector<Component> billOf(Database &db, GoodsKind kind, const QString &item)
{
    const BillOfMaterials &bom = billOfMaterials(kind);
    // Only saved rows with a positive quantity are read, ordered by component type and then code,
    // so the returned components come in that order.
    const RowSet rs = db.query(QStringLiteral("select KodeBrg, TipeKodeBrg, Qnt from %1 where "
                                              "%2=:0 and isSave='Y' and Qnt>0 "
                                              "order by TipeKodeBrg, KodeBrg")
                                   .arg(name(bom.lines), name(goodsKind(kind).code)),
                               {item});
    std::vector<Component> out;
    for (qsizetype i = 0; i < rs.size(); ++i) {
        // The stored type text is trimmed before lookup. An unknown type throws and aborts the
        // whole bill rather than skipping that row.
        const ComponentKind *ck = componentKind(bom, rs.text(i, u"TipeKodeBrg").trimmed());
        if (!ck)
            throw DatabaseError(QStringLiteral("Jenis komponen %1 barang %2 tidak dikenal")
                                    .arg(rs.text(i, u"TipeKodeBrg"), item));
        out.push_back({ck->kind, rs.text(i, u"KodeBrg"), rs.fixed(i, u"Qnt"), {}});
    }
    return out;
}

// The product comes in at the value of the components its bill takes out.
LineFigures figuresOf(const LineCall &call, const LineDocument &, const TradeHeader &,
                      const HeldGoods &goods)
{
    const Fixed4 qnt = positiveQuantity(call.c);
    const Fixed4 factor = lineFactor(call.c, goods);
    // Pieces in are the quantity times the line factor; for example, 3 at factor 12 gives 36. The
    // value fields stay empty here.
    return {factor, {qnt * factor, {}, {}, {}}};
}

LineDocument describe(const DocumentTypeInfo &type)
{
    LineDocument d = lineDocument(type);
    d.createHeader = createHeader;
    d.figures = figuresOf;
    d.bill = billOf;
    return d;
}

} // namespace

std::optional<GoodsKind> goodsKindOfText(QStringView text)
{
    for (const GoodsKindInfo &k : goodsKinds()) {
        // The match ignores case and the first kind in goodsKinds() order wins. If nothing
        // matches, the result is nullopt.
        if (text.compare(QLatin1String(k.text), Qt::CaseInsensitive) == 0)
            return k.kind;
    }
    return std::nullopt;
}

void registerProduction()
{
    registerLineProcedures([](const DocumentTypeInfo &t) { return t.consumesMaterial; }, describe);
}

} // namespace stok::server
