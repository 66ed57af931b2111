#include "server/production.h"

#include "database/database.h"
#include "database/procedures.h"
#include "server/documentheader.h"
#include "server/goods.h"
#include "server/lineguard.h"
#include "server/posting.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace stok::server {

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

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
void createHeader(ProcedureCall &c, GoodsKind kind, const QString &number)
{
    insertDocumentHeader(c, number,
                         {productionHeader(kind),
                          QStringLiteral("NOPNJ"),
                          QStringLiteral("NoPnj"),
                          QStringLiteral("KODECUST"),
                          lineWarehouse(c.db(), c.text(u"KodeGdg")),
                          1,
                          {}});
}

// One component a line takes from stock: pieces per unit of the product
// (from the bill of materials), or what it took (from dbPrdPakai).
struct Component
{
    GoodsKind kind;
    QString item;
    Fixed4 quantity;
    Posting posting;
};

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

// What the line consumed, as posted.
std::vector<Component> consumedBy(Database &db, GoodsKind kind, const QString &number, qint64 urut)
{
    const RowSet rs = db.query(QStringLiteral("select JENISBRG, KODEBRG, QNT, NILAI, STOKGDG, "
                                              "STOKBULAN, STOKTAHUN from dbPrdPakai where "
                                              "JENISPRD=:0 and NOBUKTI=:1 and URUT=:2"),
                               {kindText(kind), number, urut});
    std::vector<Component> out;
    for (qsizetype i = 0; i < rs.size(); ++i) {
        const auto ck = goodsKindOfText(rs.text(i, u"JENISBRG").trimmed());
        if (!ck)
            throw DatabaseError(
                QStringLiteral("Jenis barang %1 tidak dikenal").arg(rs.text(i, u"JENISBRG")));
        Component c{*ck, rs.text(i, u"KODEBRG"), rs.fixed(i, u"QNT"), {}};
        c.posting.key = {c.kind, c.item, rs.text(i, u"STOKGDG"), int(rs.integer(i, u"STOKBULAN")),
                         int(rs.integer(i, u"STOKTAHUN"))};
        c.posting.movement = Movement::Material;
        c.posting.quantity = c.quantity;
        c.posting.value = rs.fixed(i, u"NILAI");
        out.push_back(c);
    }
    return out;
}

// Locks every item a call posts, in one order for all postings (kind, then
// code; a product's kind always comes after its components'), so two
// productions sharing components cannot wait on each other.
void lockAll(Database &db, const std::vector<Component> &components, GoodsKind kind,
             const QString &item)
{
    std::vector<std::pair<int, QString>> keys;
    for (const Component &c : components)
        keys.emplace_back(int(c.kind), c.item.toUpper());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const auto &[k, code] : keys) {
        if (!lockGoods(db, GoodsKind(k), code))
            throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(code));
    }
    if (!lockGoods(db, kind, item))
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
}

// What a line's new quantity posts: its components out at their averages,
// the product in at their sum.
struct LinePosting
{
    Posting output;
    std::vector<Component> consumed;
    Fixed4 factor;
    Fixed4 hpp;
};

LinePosting postLine(ProcedureCall &c, GoodsKind kind, const QString &item, const DocumentHeader &h,
                     std::vector<Component> bill)
{
    Database &db = c.db();
    const Fixed4 qnt = c.decimal(u"Qnt");
    if (qnt <= Fixed4())
        throw DatabaseError(QStringLiteral("Qnt harus lebih dari 0"));
    LinePosting lp;
    lp.factor = unitFactor(db, kind, item, int(c.integer(u"Nosat")), c.decimal(u"Isi1"));
    const Fixed4 pieces = qnt * lp.factor;
    Fixed4 material;
    for (Component &part : bill) {
        part.quantity = (pieces * part.quantity).rounded(2);
        // A component short of stock still goes: valued at its cost, or at
        // its buy price while it has none, and the clerk is told.
        part.posting = postOutflow(
            db, {part.kind, part.item, h.warehouse, h.date.month(), h.date.year()},
            Movement::Material, part.quantity, h.date, nullptr, nullptr, Shortage::AtBuyPrice);
        material += part.posting.value;
    }
    lp.consumed = std::move(bill);
    lp.output = postInflow(db, {kind, item, h.warehouse, h.date.month(), h.date.year()},
                           Movement::Production, pieces, material, h.date);
    lp.hpp = (material / pieces).rounded(2);
    return lp;
}

// The line's answer: a warning for each component the production took below
// zero, naming it and the pieces it lacked.
RowSet shortages(const std::vector<Component> &consumed)
{
    QList<QVariantList> rows;
    for (const Component &part : consumed) {
        if (part.posting.shortfall > Fixed4())
            rows.append({QStringLiteral("Stok %1 kurang %2 !")
                             .arg(part.item, part.posting.shortfall.toString())});
    }
    return RowSet({QStringLiteral("Peringatan")}, rows);
}

void recordConsumption(Database &db, GoodsKind kind, const QString &number, qint64 urut,
                       const std::vector<Component> &consumed)
{
    for (const Component &part : consumed) {
        db.exec(QStringLiteral("insert into dbPrdPakai(JENISPRD, NOBUKTI, URUT, JENISBRG, "
                               "KODEBRG, QNT, NILAI, STOKGDG, STOKBULAN, STOKTAHUN) values "
                               "(:0, :1, :2, :3, :4, :5, :6, :7, :8, :9)"),
                {kindText(kind), number, urut, kindText(part.kind), part.item,
                 QVariant::fromValue(part.posting.quantity),
                 QVariant::fromValue(part.posting.value), part.posting.key.warehouse,
                 part.posting.key.month, part.posting.key.year});
    }
}

// The line as it stands, with what its output posted.
struct StoredLine
{
    QString item;
    Posting output;
};

std::optional<StoredLine> readLine(Database &db, GoodsKind kind, const QString &number, qint64 urut)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const RowSet rs = db.query(QStringLiteral("select %1 as item, STOKQNT, STOKNILAI, STOKGDG, "
                                              "STOKBULAN, STOKTAHUN from %2 "
                                              "where NOBUKTI=:0 and URUT=:1")
                                   .arg(name(k.stockCode), name(k.production)),
                               {number, urut});
    if (rs.isEmpty())
        return std::nullopt;
    StoredLine l;
    l.item = rs.text(0, u"item");
    l.output.key = {kind, l.item, rs.text(0, u"STOKGDG"), int(rs.integer(0, u"STOKBULAN")),
                    int(rs.integer(0, u"STOKTAHUN"))};
    l.output.movement = Movement::Production;
    l.output.quantity = rs.fixed(0, u"STOKQNT");
    l.output.value = rs.fixed(0, u"STOKNILAI");
    return l;
}

RowSet productionLine(ProcedureCall &c, const ProductionProcedure &p)
{
    Database &db = c.db();
    const GoodsKindInfo &k = goodsKind(p.kind);
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    const QString number = codeArgument(c.value(u"NoBukti"));
    if (c.isNull(u"Urut"))
        throw DatabaseError(QStringLiteral("Urut kosong"));
    const qint64 urut = c.integer(u"Urut");
    const QString lines = name(k.production);
    checkLineArguments(c);

    if (choice == u"I") {
        std::optional<DocumentHeader> header =
            findDocumentHeader(db, productionHeader(p.kind), number);
        if (!header) {
            createHeader(c, p.kind, number);
            header = readDocumentHeader(db, productionHeader(p.kind), number);
        }
        requireOpenPeriod(db, header->date);
        if (readLine(db, p.kind, number, urut))
            throw DatabaseError(
                QStringLiteral("Baris %1 dokumen %2 sudah ada").arg(urut).arg(number));
        const QString item = codeArgument(c.value(QString::fromLatin1(p.itemParam)));
        std::vector<Component> bill = billOf(db, p.kind, item);
        lockAll(db, bill, p.kind, item);
        const LinePosting lp = postLine(c, p.kind, item, *header, std::move(bill));
        db.exec(
            storedLineInsert(
                lines, {QStringLiteral("NOBUKTI"), QStringLiteral("URUT"), name(k.stockCode)}, 0),
            QVariantList{number, urut, item} + storedLineValues(c, lp.factor, lp.hpp, lp.output));
        recordConsumption(db, p.kind, number, urut, lp.consumed);
        return shortages(lp.consumed);
    }
    if (choice != u"U" && choice != u"D")
        throw DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c.text(u"Choice")));

    const auto stored = readLine(db, p.kind, number, urut);
    if (!stored)
        throw DatabaseError(QStringLiteral("Baris %1 dokumen %2 tidak ada").arg(urut).arg(number));
    const DocumentHeader h = readDocumentHeader(db, productionHeader(p.kind), number);
    requireOpenPeriod(db, h.date);
    requirePostedOpen(db, stored->output);
    const std::vector<Component> consumed = consumedBy(db, p.kind, number, urut);
    std::vector<Component> bill;
    if (choice == u"U")
        bill = billOf(db, p.kind, stored->item);
    std::vector<Component> touched = consumed;
    touched.insert(touched.end(), bill.begin(), bill.end());
    lockAll(db, touched, p.kind, stored->item);

    // The output first, then the components, each average settled on what
    // its rows still hold.
    reversePosting(db, stored->output, h.date);
    for (const Component &part : consumed)
        reversePosting(db, part.posting, h.date);
    db.exec(QStringLiteral("delete from dbPrdPakai where JENISPRD=:0 and NOBUKTI=:1 and URUT=:2"),
            {kindText(p.kind), number, urut});
    if (choice == u"D") {
        db.exec(QStringLiteral("delete from %1 where NOBUKTI=:0 and URUT=:1").arg(lines),
                {number, urut});
        return RowSet();
    }
    const LinePosting lp = postLine(c, p.kind, stored->item, h, std::move(bill));
    db.exec(QStringLiteral("update %1 set NOSAT=:0, SATUAN=:1, ISI=:2, QNT=:3, HARGA=:4, "
                           "DISCP=:5, DISCRP=:6, HPP=:7, PERKIRAAN=:8, TGLINPUT=:9, PEMAKAI=:10, "
                           "STOKQNT=:11, STOKNILAI=:12, STOKGDG=:13, STOKBULAN=:14, STOKTAHUN=:15 "
                           "where NOBUKTI=:16 and URUT=:17")
                .arg(lines),
            {orDefault(c.value(u"Nosat"), 1), c.value(u"Satuan"), QVariant::fromValue(lp.factor),
             QVariant::fromValue(c.decimal(u"Qnt")), QVariant::fromValue(c.decimal(u"Harga")),
             QVariant::fromValue(c.decimal(u"DiscP")), QVariant::fromValue(c.decimal(u"DiscRP")),
             QVariant::fromValue(lp.hpp), c.value(u"perkiraan"), c.value(u"TglInput"),
             c.value(u"Pemakai"), QVariant::fromValue(lp.output.quantity),
             QVariant::fromValue(lp.output.value), lp.output.key.warehouse, lp.output.key.month,
             lp.output.key.year, number, urut});
    recordConsumption(db, p.kind, number, urut, lp.consumed);
    return shortages(lp.consumed);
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
                         settledBody([&p](ProcedureCall &c) { return productionLine(c, p); }));
    }
}

} // namespace stok::server
