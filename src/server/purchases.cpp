#include "database/database.h"
#include "database/procedures.h"
#include "server/documentheader.h"
#include "server/families.h"
#include "server/goods.h"
#include "server/lineguard.h"
#include "server/posting.h"

#include <optional>

namespace stok::server {

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

const TradeFamily kFamilies[] = {
    {"BL", "dbBeli", "dbBelidet", "KODEBRG", Movement::Purchase, true,
     "h.DISC, h.PPN, h.KURS, h.NoPBL"},
    {"BR", "dbRBeli", "dbRBelidet", "KODEBRG", Movement::PurchaseReturn, false,
     "h.DISC, h.PPN, h.KURS, h.NoPBL"},
};

const TradeFamily &familyOf(const QString &code)
{
    return tradeFamily(kFamilies, code);
}

// The kind a line names; empty is base goods, as everywhere else.
GoodsKind namedKind(const QString &text)
{
    if (text.trimmed().isEmpty())
        return GoodsKind::Dasar;
    if (const auto kind = tradeLineKind(text.trimmed()))
        return *kind;
    throw DatabaseError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(text));
}

// Returns carry base goods only; a stored return line is one whatever it names.
GoodsKind lineKind(const TradeFamily &f, const QString &text)
{
    return f.inflow ? namedKind(text) : GoodsKind::Dasar;
}

// The kind a new line's argument names; a return refuses any but base goods.
GoodsKind argumentKind(const TradeFamily &f, const QString &text)
{
    const GoodsKind kind = namedKind(text);
    if (!f.inflow && kind != GoodsKind::Dasar)
        throw DatabaseError(
            QStringLiteral("Retur pembelian hanya untuk Barang Dasar, bukan %1").arg(text));
    return kind;
}

void createHeader(ProcedureCall &c, const TradeFamily &f, const QString &number)
{
    insertDocumentHeader(c, number,
                         {name(f.header),
                          QStringLiteral("NoPBL"),
                          QStringLiteral("NoPBL"),
                          QStringLiteral("KODESUPP"),
                          lineWarehouse(c.db(), c.text(u"KodeGdg")),
                          0,
                          {{QStringLiteral("NoFaktur"), c.value(u"noFaktur")}}});
}

// The header values a line posts with, checked as every line checks them.
struct Header
{
    QDate date;
    QString warehouse;
    PurchaseTerms terms;
    QString purchase; // NoPBL: the purchase a return names
};

Header headerOf(Database &db, const TradeHeader &t)
{
    Header h{t.date,
             t.warehouse,
             {t.row.fixed(0, u"DISC"), t.row.text(0, u"PPN"), t.row.fixed(0, u"KURS")},
             t.row.text(0, u"NoPBL").trimmed()};
    requireOpenPeriod(db, h.date);
    requireVatMode(h.terms.vatMode);
    return h;
}

// A return line takes no more pieces than the purchase it names still has.
void checkReturned(ProcedureCall &c, const TradeFamily &f, const Header &h, const QString &item,
                   Fixed4 factor, const QString &number, qint64 urut)
{
    if (!f.inflow)
        requireReturnable(c.db(), ReturnSource::Purchase, h.purchase, item,
                          c.decimal(u"Qnt") * factor, number, urut);
}

// What the line's new values post; the average cost per piece is its HPP.
struct LinePosting
{
    Posting posting;
    Fixed4 factor;
    Fixed4 hpp;
};

// Unit-1 pieces in one unit of the line's arguments.
Fixed4 lineFactor(ProcedureCall &c, GoodsKind kind, const QString &item)
{
    return unitFactor(c.db(), kind, item, int(c.integer(u"Nosat")), c.decimal(u"Isi1"));
}

LinePosting postLine(ProcedureCall &c, const TradeFamily &f, const Header &h, GoodsKind kind,
                     const QString &item, Fixed4 factor, LineWrite *line = nullptr,
                     const PositionRead *ahead = nullptr)
{
    Database &db = c.db();
    const Fixed4 qnt = c.decimal(u"Qnt");
    if (qnt <= Fixed4())
        throw DatabaseError(QStringLiteral("Qnt harus lebih dari 0"));
    const Fixed4 pieces = qnt * factor;
    const StockKey key{kind, item, h.warehouse, h.date.month(), h.date.year(), true};
    LinePosting lp;
    lp.factor = factor;
    if (f.inflow) {
        const Fixed4 cost =
            purchaseLineCost(qnt, c.decimal(u"Harga"), c.decimal(u"DiscRP"), h.terms);
        lp.posting = postInflow(db, key, f.movement, pieces, cost, h.date, line, ahead);
    } else {
        lp.posting = postOutflow(db, key, f.movement, pieces, h.date, line, ahead);
    }
    lp.hpp = lp.posting.unitCost;
    return lp;
}

// The line as it stands, with what it posted.
struct StoredLine
{
    GoodsKind kind;
    QString item;
    Posting posting;
};

// The columns storedLine() reads.
const QString kStoredColumns =
    QStringLiteral("KODEBRG, JENISBRG, STOKQNT, STOKNILAI, STOKGDG, STOKBULAN, STOKTAHUN");

StoredLine storedLine(const TradeFamily &f, const RowSet &rs, qsizetype row)
{
    StoredLine l;
    l.kind = lineKind(f, rs.text(row, u"JENISBRG"));
    l.item = rs.text(row, u"KODEBRG");
    const QString warehouse = rs.text(row, u"STOKGDG");
    // The recorded warehouse was resolved when the line posted.
    l.posting.key = {l.kind,
                     l.item,
                     warehouse,
                     int(rs.integer(row, u"STOKBULAN")),
                     int(rs.integer(row, u"STOKTAHUN")),
                     !warehouse.isEmpty()};
    l.posting.movement = f.movement;
    l.posting.quantity = rs.fixed(row, u"STOKQNT");
    l.posting.value = rs.fixed(row, u"STOKNILAI");
    return l;
}

std::optional<StoredLine> readLine(Database &db, const TradeFamily &f, const QString &number,
                                   qint64 urut)
{
    const RowSet rs = db.query(QStringLiteral("select %2 from %1 where NOBUKTI=:0 and URUT=:1")
                                   .arg(name(f.lines), kStoredColumns),
                               {number, urut});
    if (rs.isEmpty())
        return std::nullopt;
    return storedLine(f, rs, 0);
}

void lock(Database &db, GoodsKind kind, const QString &item)
{
    if (!lockGoods(db, kind, item))
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
}

RowSet purchaseLine(ProcedureCall &c)
{
    Database &db = c.db();
    const TradeFamily &f = familyOf(c.text(u"Kodet"));
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    const QString number = codeArgument(c.value(u"NoBukti"));
    if (c.isNull(u"Urut"))
        throw DatabaseError(QStringLiteral("Urut kosong"));
    const qint64 urut = c.integer(u"Urut");
    const QString lines = name(f.lines);
    checkLineArguments(c);

    if (choice == u"I") {
        const GoodsKind kind = argumentKind(f, c.text(u"JenisBrg"));
        const QString item = codeArgument(c.value(u"KodeBrg"));
        // The header is read once, with the goods held: a document's first
        // line makes it. The position is read with it for the month of the
        // date the window sends with the header; a stored header of another
        // month has it read again.
        std::optional<PositionRead> ahead = positionAhead(c, {kind, item});
        std::optional<TradeHeader> read =
            findTradeHeader(db, f, number, HeldGoods{kind, item}, ahead ? &*ahead : nullptr);
        if (!read) {
            createHeader(c, f, number);
            read = readTradeHeader(db, f, number, HeldGoods{kind, item});
        }
        const Header header = headerOf(db, *read);
        // The key refuses a line already there; the refusal rolls the
        // posting back with it.
        const Fixed4 factor = lineFactor(c, kind, item);
        checkReturned(c, f, header, item, factor, number, urut);
        LineWrite line = newTradeLine(c, f, number, urut, {kind, item}, factor);
        postLine(c, f, header, kind, item, factor, &line, ahead ? &*ahead : nullptr);
        const int added = line.written;
        if (added == 0)
            throw DatabaseError(
                QStringLiteral("Baris %1 dokumen %2 sudah ada").arg(urut).arg(number));
        return RowSet();
    }
    if (choice != u"U" && choice != u"D")
        throw DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c.text(u"Choice")));

    const auto stored = readLine(db, f, number, urut);
    if (!stored)
        throw DatabaseError(QStringLiteral("Baris %1 dokumen %2 tidak ada").arg(urut).arg(number));
    const Header h =
        headerOf(db, readTradeHeader(db, f, number, HeldGoods{stored->kind, stored->item}));
    requirePostedOpen(db, stored->posting);
    reversePosting(db, stored->posting, h.date);
    if (choice == u"D") {
        db.exec(QStringLiteral("delete from %1 where NOBUKTI=:0 and URUT=:1").arg(lines),
                {number, urut});
        return RowSet();
    }
    const Fixed4 factor = lineFactor(c, stored->kind, stored->item);
    checkReturned(c, f, h, stored->item, factor, number, urut);
    const LinePosting lp = postLine(c, f, h, stored->kind, stored->item, factor);
    db.exec(QStringLiteral("update %1 set NOSAT=:0, SATUAN=:1, ISI=:2, QNT=:3, HARGA=:4, "
                           "DISCP=:5, DISCRP=:6, HPP=:7, PERKIRAAN=:8, TGLINPUT=:9, PEMAKAI=:10, "
                           "STOKQNT=:11, STOKNILAI=:12, STOKGDG=:13, STOKBULAN=:14, STOKTAHUN=:15 "
                           "where NOBUKTI=:16 and URUT=:17")
                .arg(lines),
            {orDefault(c.value(u"Nosat"), 1), c.value(u"Satuan"), QVariant::fromValue(lp.factor),
             QVariant::fromValue(c.decimal(u"Qnt")), QVariant::fromValue(c.decimal(u"Harga")),
             QVariant::fromValue(c.decimal(u"DiscP")), QVariant::fromValue(c.decimal(u"DiscRP")),
             QVariant::fromValue(lp.hpp), c.value(u"perkiraan"), c.value(u"TglInput"),
             c.value(u"Pemakai"), QVariant::fromValue(lp.posting.quantity),
             QVariant::fromValue(lp.posting.value), lp.posting.key.warehouse, lp.posting.key.month,
             lp.posting.key.year, number, urut});
    return RowSet();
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
    const Header h = headerOf(db, readTradeHeader(db, f, number));
    const RowSet lines = db.query(QStringLiteral("select URUT, QNT, ISI, HARGA, DISCRP, %2 from %1 "
                                                 "where NOBUKTI=:0 order by URUT")
                                      .arg(name(f.lines), kStoredColumns),
                                  {number});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const StoredLine stored = storedLine(f, lines, i);
        const Posting &old = stored.posting;
        // Nothing recorded: a line from before postings were kept.
        if (old.key.month == 0)
            continue;
        const bool sameRow = old.key.month == h.date.month() && old.key.year == h.date.year() &&
                             old.key.warehouse.compare(h.warehouse, Qt::CaseInsensitive) == 0;
        const Fixed4 qnt = lines.fixed(i, u"QNT");
        const Fixed4 cost = f.inflow ? purchaseLineCost(qnt, lines.fixed(i, u"HARGA"),
                                                        lines.fixed(i, u"DISCRP"), h.terms)
                                     : old.value;
        if (sameRow && cost == old.value)
            continue;
        requirePostedOpen(db, old);
        lock(db, stored.kind, stored.item);
        reversePosting(db, old, h.date);
        const StockKey key{stored.kind,    stored.item,   h.warehouse,
                           h.date.month(), h.date.year(), true};
        const Posting now =
            f.inflow ? postInflow(db, key, f.movement, qnt * lines.fixed(i, u"ISI"), cost, h.date)
                     : postOutflow(db, key, f.movement, old.quantity, h.date);
        db.exec(QStringLiteral("update %1 set HPP=:0, STOKQNT=:1, STOKNILAI=:2, STOKGDG=:3, "
                               "STOKBULAN=:4, STOKTAHUN=:5 where NOBUKTI=:6 and URUT=:7")
                    .arg(name(f.lines)),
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
    const Returnable r =
        returnable(c.db(), ReturnSource::Purchase, c.text(u"Nobukti"), c.text(u"KodeBrg"));
    return RowSet({QStringLiteral("sisa")}, {{QVariant::fromValue(r.inSourceUnit())}});
}

} // namespace

void registerPurchases()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_Blr", settledBody(purchaseLine));
    registry.setBody(u"sp_RepostBeli", settledBody(repostDocument));
    registry.setBody(u"sp_cekQntReturBeli", returnablePurchase);
}

} // namespace stok::server
