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

QString kindText(GoodsKind kind)
{
    return name(goodsKind(kind).text);
}

// One production procedure per composite kind; its item parameter is named
// after the kind.
struct ProductionProcedure
{
    const char *procedure;
    GoodsKind kind;
    const char *itemParam;
};

const ProductionProcedure kProcedures[] = {
    {"sp_PrdBarangJadi", GoodsKind::Jadi, "KodeBrgJadi"},
    {"sp_PrdBarangRakit1", GoodsKind::Rakit1, "KodeBrgRakit1"},
    {"sp_PrdBarangRakit2", GoodsKind::Rakit2, "KodeBrgRakit2"},
};

// A document's first line makes its header, with the columns the window
// later corrects; there is no partner.
void createHeader(ProcedureCall &c, const LineDocument &d, const QString &number)
{
    insertDocumentHeader(c, number,
                         {d.header,
                          QStringLiteral("NOPNJ"),
                          QStringLiteral("NoPnj"),
                          QStringLiteral("KODECUST"),
                          lineWarehouse(c.db(), c.text(u"KodeGdg")),
                          1,
                          {}});
}

// The saved lines of the item's bill of materials with a quantity above 0.
std::vector<Component> billOf(Database &db, GoodsKind kind, const QString &item)
{
    const BillOfMaterials &bom = billOfMaterials(kind);
    const RowSet rs = db.query(QStringLiteral("select KodeBrg, TipeKodeBrg, Qnt from %1 where "
                                              "%2=:0 and isSave='Y' and Qnt>0 "
                                              "order by TipeKodeBrg, KodeBrg")
                                   .arg(name(bom.lines), name(goodsKind(kind).code)),
                               {item});
    std::vector<Component> out;
    for (qsizetype i = 0; i < rs.size(); ++i) {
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
    return {factor, {qnt * factor, {}, {}, {}}};
}

constexpr PostedColumns kPosted[] = {{u"STOKQNT", u"STOKNILAI", Movement::Production}};

LineDocument describe(const ProductionProcedure &p)
{
    const GoodsKindInfo &k = goodsKind(p.kind);
    return {.header = productionHeader(p.kind),
            .lines = name(k.production),
            .goodsColumn = name(k.stockCode),
            .itemArgument = QString::fromLatin1(p.itemParam),
            .kind = p.kind,
            .createHeader = createHeader,
            .posted = kPosted,
            .stored = goodsLineColumns(),
            .rule = CostRule::OwnCost,
            .figures = figuresOf,
            .bill = billOf};
}

// Described once: every call reads the same description.
const LineDocument &documentOf(const ProductionProcedure &p)
{
    static const LineDocument documents[] = {describe(kProcedures[0]), describe(kProcedures[1]),
                                             describe(kProcedures[2])};
    static_assert(std::size(documents) == std::size(kProcedures));
    return documents[&p - kProcedures];
}

} // namespace

QString productionHeader(GoodsKind kind)
{
    const char *lines = goodsKind(kind).production;
    if (!lines)
        throw DatabaseError(QStringLiteral("%1 tidak diproduksi").arg(kindText(kind)));
    return name(lines).chopped(int(qstrlen("Det")));
}

std::optional<GoodsKind> goodsKindOfText(QStringView text)
{
    for (const GoodsKindInfo &k : goodsKinds()) {
        if (text.compare(QLatin1String(k.text), Qt::CaseInsensitive) == 0)
            return k.kind;
    }
    return std::nullopt;
}

void registerProduction()
{
    auto &registry = ProcedureRegistry::instance();
    for (const ProductionProcedure &p : kProcedures) {
        registry.setBody(QString::fromLatin1(p.procedure),
                         settledBody([&p](ProcedureCall &c) { return runLine(c, documentOf(p)); }));
    }
}

} // namespace stok::server
