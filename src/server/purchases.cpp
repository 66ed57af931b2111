#include "database/database.h"
#include "database/procedures.h"
#include "database/sqlname.h"
#include "server/documentheader.h"
#include "server/families.h"
#include "server/goods.h"
#include "server/lineengine.h"
#include "server/lineguard.h"
#include "server/posting.h"

#include <optional>

namespace stok::server {

namespace {

const TradeFamily kFamilies[] = {
    tradeMember(DocumentType::Purchase, "h.DISC, h.PPN, h.KURS, h.NoPBL"),
    tradeMember(DocumentType::PurchaseReturn, "h.DISC, h.PPN, h.KURS, h.NoPBL"),
};

const TradeFamily &familyOf(const QString &code)
{
    return tradeFamily(kFamilies, code);
}

// The kind a new return line names: base goods only.
GoodsKind newReturnKind(const QString &text)
{
    const GoodsKind kind = namedKind(text);
    if (kind != GoodsKind::Dasar)
        throw DatabaseError(
            QStringLiteral("Retur pembelian hanya untuk Barang Dasar, bukan %1").arg(text));
    return kind;
}

PurchaseTerms termsOf(const TradeHeader &h)
{
    return {h.row.fixed(0, u"DISC"), h.row.text(0, u"PPN"), h.row.fixed(0, u"KURS")};
}

// A purchase brings its pieces in at their cost net of the discounts and
// VAT; a return takes no more pieces than the purchase it names still has.
LineFigures figuresOf(const LineCall &call, const LineDocument &d, const TradeHeader &h,
                      const HeldGoods &goods)
{
    ProcedureCall &c = call.c;
    const Fixed4 factor = lineFactor(c, goods);
    if (!d.trade->inflow)
        requireReturnable(c.db(), ReturnSource::Purchase, h.row.text(0, u"NoPBL").trimmed(),
                          goods.item, c.decimal(u"Qnt") * factor, call.number, call.urut);
    const Fixed4 qnt = positiveQuantity(c);
    LineFigures figures{factor, {qnt * factor, {}, {}, {}}};
    if (d.trade->inflow)
        figures.move.value =
            purchaseLineCost(qnt, c.decimal(u"Harga"), c.decimal(u"DiscRP"), termsOf(h));
    return figures;
}

void createHeader(ProcedureCall &c, const LineDocument &d, const QString &number)
{
    insertDocumentHeader(c, number,
                         {d.header,
                          name(d.type->linkColumn),
                          QStringLiteral("NoPBL"),
                          name(d.type->partnerColumn),
                          lineWarehouse(c.db(), c.text(u"KodeGdg")),
                          0,
                          {{QStringLiteral("NoFaktur"), c.value(u"noFaktur")}}});
}

// A purchase line names its kind; a return carries base goods only and
// refuses a line that names another.
LineDocument purchaseDocument(const TradeFamily &f)
{
    LineDocument d = lineDocument(*f.type);
    d.trade = &f;
    if (!f.inflow)
        d.newKind = newReturnKind;
    d.createHeader = createHeader;
    d.figures = figuresOf;
    return d;
}

const LineDocument &documentOf(const TradeFamily &f)
{
    static const LineDocument documents[] = {purchaseDocument(kFamilies[0]),
                                             purchaseDocument(kFamilies[1])};
    return documents[&f - kFamilies];
}

void lock(Database &db, GoodsKind kind, const QString &item)
{
    if (!lockGoods(db, kind, item))
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
}

// After the header changed, brings what each line posted in line with it.
// A line on another stock row than the header's date and warehouse name,
// or a purchase line whose cost the header's discount, VAT mode or rate
// now prices differently, takes back exactly what it posted and posts
// again on the header's row: a purchase at its cost priced anew, a return
// at the average it meets there. Either way the line's HPP follows.
RowSet repostDocument(ProcedureCall &c)
{
    Database &db = c.db();
    const TradeFamily &f = familyOf(c.text(u"Kodet"));
    const QString number = codeArgument(c.value(u"NoBukti"));
    checkLineArguments(c);
    const LineDocument &d = documentOf(f);
    const TradeHeader read = readTradeHeader(db, f, number);
    requireOpenPeriod(db, read.date);
    requireVatMode(read.row.text(0, u"PPN"));
    const PurchaseTerms terms = termsOf(read);
    const RowSet lines = db.query(QStringLiteral("select URUT, QNT, ISI, HARGA, DISCRP, %2 from %1 "
                                                 "where NOBUKTI=:0 order by URUT")
                                      .arg(d.lines, storedLineColumns(d)),
                                  {number});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const StoredLine stored = storedLine(d, lines, i);
        const Posting &old = stored.posted.front();
        // Nothing recorded: a line from before postings were kept.
        if (old.key.month == 0)
            continue;
        const bool sameRow = old.key.month == read.date.month() &&
                             old.key.year == read.date.year() &&
                             old.key.warehouse.compare(read.warehouse, Qt::CaseInsensitive) == 0;
        const Fixed4 qnt = lines.fixed(i, u"QNT");
        const Fixed4 cost = f.inflow ? purchaseLineCost(qnt, lines.fixed(i, u"HARGA"),
                                                        lines.fixed(i, u"DISCRP"), terms)
                                     : old.value;
        if (sameRow && cost == old.value)
            continue;
        requirePostedOpen(db, old);
        lock(db, stored.kind, stored.item);
        reversePosting(db, old, read.date);
        const StockKey key{stored.kind,       stored.item,      read.warehouse,
                           read.date.month(), read.date.year(), true};
        const Posting now = f.inflow ? postInflow(db, key, f.movement, qnt * lines.fixed(i, u"ISI"),
                                                  cost, read.date)
                                     : postOutflow(db, key, f.movement, old.quantity, read.date);
        db.exec(QStringLiteral("update %1 set HPP=:0, STOKQNT=:1, STOKNILAI=:2, STOKGDG=:3, "
                               "STOKBULAN=:4, STOKTAHUN=:5 where NOBUKTI=:6 and URUT=:7")
                    .arg(name(f.type->lines)),
                {QVariant::fromValue(now.unitCost), QVariant::fromValue(now.quantity),
                 QVariant::fromValue(now.value), now.key.warehouse, now.key.month, now.key.year,
                 number, lines.integer(i, u"URUT")});
    }
    return RowSet();
}

// What may still be returned of an item bought on a purchase, in the unit of
// the purchase's first line of the item: bought less already returned.
RowSet returnablePurchase(ProcedureCall &c)
{
    return returnableOn(c, ReturnSource::Purchase);
}

} // namespace

void registerPurchases()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_Blr", settledBody([](ProcedureCall &c) {
                         return runLine(c, documentOf(familyOf(c.text(u"Kodet"))));
                     }));
    registry.setBody(u"sp_RepostBeli", settledBody(repostDocument));
    registry.setBody(u"sp_cekQntReturBeli", returnablePurchase);
}

} // namespace stok::server
