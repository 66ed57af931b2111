#include "database/database.h"
#include "database/procedures.h"
#include "server/families.h"
#include "server/goods.h"
#include "server/posting.h"

#include <optional>

namespace stok::server {

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

// One document of the purchase family, chosen by the line code.
struct PurchaseFamily
{
    const char *code;
    const char *header;
    const char *lines;
    Movement movement;
    bool inflow;
};

const PurchaseFamily kFamilies[] = {
    {"BL", "dbBeli", "dbBelidet", Movement::Purchase, true},
    {"BR", "dbRBeli", "dbRBelidet", Movement::PurchaseReturn, false},
};

const PurchaseFamily &familyOf(const QString &code)
{
    for (const PurchaseFamily &f : kFamilies) {
        if (code.trimmed().compare(QLatin1String(f.code), Qt::CaseInsensitive) == 0)
            return f;
    }
    throw DatabaseError(QStringLiteral("Kode transaksi %1 tidak dikenal").arg(code));
}

// Returns carry base goods only; purchase lines name their kind, empty
// being base goods as everywhere else.
GoodsKind lineKind(const PurchaseFamily &f, const QString &text)
{
    if (!f.inflow || text.trimmed().isEmpty())
        return GoodsKind::Dasar;
    if (const auto kind = tradeLineKind(text.trimmed()))
        return *kind;
    throw DatabaseError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(text));
}

QVariant orDefault(const QVariant &value, const QVariant &fallback)
{
    return value.isNull() ? fallback : value;
}

void createHeader(ProcedureCall &c, const PurchaseFamily &f, const QString &number)
{
    const QDateTime date = c.dateTime(u"Tanggal");
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    Database &db = c.db();
    db.exec(
        QStringLiteral("insert into %1(NOBUKTI, TANGGAL, KETERANGAN, NoPBL, NOSO, KODESUPP, "
                       "KODEGDG, KODEVLS, KURS, PPN, TIPE, HARI, DISC, NOSJLN, TGLTERIMA, "
                       "TGLFPJ, NOSERI, BULANFPJ, KODESLS, NoFaktur, TGLINPUT, PEMAKAI) "
                       "values (:0, :1, :2, :3, :4, :5, :6, :7, :8, coalesce(:9, ''), :10, :11, "
                       ":12, :13, "
                       ":14, :15, :16, :17, :18, :19, :20, :21) "
                       "on conflict (NOBUKTI) do nothing")
            .arg(name(f.header)),
        {number,
         QDateTime(date.date(), QTime(0, 0)),
         c.value(u"Keterangan"),
         c.value(u"NoPBL"),
         c.text(u"NoSo").trimmed().isEmpty() ? QStringLiteral("-") : c.text(u"NoSo"),
         c.value(u"kodeCust"),
         postingWarehouse(db, c.text(u"KodeGdg")),
         c.value(u"KodeVls"),
         orDefault(c.value(u"kurs"), 0),
         c.text(u"ppn").trimmed(),
         c.text(u"tipe").trimmed().isEmpty() ? QStringLiteral("T") : c.text(u"tipe"),
         orDefault(c.value(u"hari"), 0),
         orDefault(c.value(u"disc"), 0),
         c.value(u"NOsjln"),
         c.value(u"Tglterima"),
         c.value(u"Tglfpj"),
         c.value(u"noSeri"),
         c.value(u"bulanfpj"),
         c.value(u"kodesls"),
         c.value(u"noFaktur"),
         c.value(u"TglInput"),
         c.value(u"Pemakai")});
}

// The header values a line posts with.
struct Header
{
    QDate date;
    QString warehouse;
    PurchaseTerms terms;
};

std::optional<Header> findHeader(Database &db, const PurchaseFamily &f, const QString &number)
{
    const RowSet rs =
        db.query(QStringLiteral("select TANGGAL, KODEGDG, DISC, PPN, KURS from %1 where NOBUKTI=:0")
                     .arg(name(f.header)),
                 {number});
    if (rs.isEmpty())
        return std::nullopt;
    Header h;
    h.date = rs.date(0, u"TANGGAL");
    if (!h.date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    h.warehouse = postingWarehouse(db, rs.text(0, u"KODEGDG"));
    h.terms = {rs.fixed(0, u"DISC"), rs.text(0, u"PPN"), rs.fixed(0, u"KURS")};
    return h;
}

Header readHeader(Database &db, const PurchaseFamily &f, const QString &number)
{
    if (auto h = findHeader(db, f, number))
        return *h;
    throw DatabaseError(QStringLiteral("Dokumen %1 tidak ada").arg(number));
}

// What the line's new values post; the average cost per piece is its HPP.
struct LinePosting
{
    Posting posting;
    Fixed4 factor;
    Fixed4 hpp;
};

LinePosting postLine(ProcedureCall &c, const PurchaseFamily &f, const Header &h, GoodsKind kind,
                     const QString &item)
{
    Database &db = c.db();
    const Fixed4 qnt = c.decimal(u"Qnt");
    if (qnt <= Fixed4())
        throw DatabaseError(QStringLiteral("Qnt harus lebih dari 0"));
    const Fixed4 factor = unitFactor(db, kind, item, int(c.integer(u"Nosat")), c.decimal(u"Isi1"));
    const Fixed4 pieces = qnt * factor;
    const StockKey key{kind, item, h.warehouse, h.date.month(), h.date.year()};
    LinePosting lp;
    lp.factor = factor;
    if (f.inflow) {
        const Fixed4 cost =
            purchaseLineCost(qnt, c.decimal(u"Harga"), c.decimal(u"DiscRP"), h.terms);
        lp.posting = postInflow(db, key, f.movement, pieces, cost, h.date);
        lp.hpp = (cost / pieces).rounded(2);
    } else {
        lp.hpp = averageCost(db, kind, item);
        lp.posting = postOutflow(db, key, f.movement, pieces);
    }
    return lp;
}

// The line as it stands, with what it posted.
struct StoredLine
{
    GoodsKind kind;
    QString item;
    Posting posting;
};

std::optional<StoredLine> readLine(Database &db, const PurchaseFamily &f, const QString &number,
                                   qint64 urut)
{
    const RowSet rs = db.query(QStringLiteral("select KODEBRG, JENISBRG, STOKQNT, STOKNILAI, "
                                              "STOKGDG, STOKBULAN, STOKTAHUN from %1 "
                                              "where NOBUKTI=:0 and URUT=:1")
                                   .arg(name(f.lines)),
                               {number, urut});
    if (rs.isEmpty())
        return std::nullopt;
    StoredLine l;
    l.kind = lineKind(f, rs.text(0, u"JENISBRG"));
    l.item = rs.text(0, u"KODEBRG");
    l.posting.key = {l.kind, l.item, rs.text(0, u"STOKGDG"), int(rs.integer(0, u"STOKBULAN")),
                     int(rs.integer(0, u"STOKTAHUN"))};
    l.posting.movement = f.movement;
    l.posting.quantity = rs.fixed(0, u"STOKQNT");
    l.posting.value = rs.fixed(0, u"STOKNILAI");
    return l;
}

void lock(Database &db, GoodsKind kind, const QString &item)
{
    if (!lockGoods(db, kind, item))
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
}

RowSet purchaseLine(ProcedureCall &c)
{
    Database &db = c.db();
    const PurchaseFamily &f = familyOf(c.text(u"Kodet"));
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    const QString number = codeArgument(c.value(u"NoBukti"));
    if (c.isNull(u"Urut"))
        throw DatabaseError(QStringLiteral("Urut kosong"));
    const qint64 urut = c.integer(u"Urut");
    const QString lines = name(f.lines);

    if (choice == u"I") {
        // The header is read once: a document's first line makes it.
        std::optional<Header> header = findHeader(db, f, number);
        if (!header) {
            createHeader(c, f, number);
            header = readHeader(db, f, number);
        }
        if (readLine(db, f, number, urut))
            throw DatabaseError(
                QStringLiteral("Baris %1 dokumen %2 sudah ada").arg(urut).arg(number));
        const GoodsKind kind = lineKind(f, c.text(u"JenisBrg"));
        const QString item = codeArgument(c.value(u"KodeBrg"));
        lock(db, kind, item);
        const LinePosting lp = postLine(c, f, *header, kind, item);
        db.exec(QStringLiteral("insert into %1(NOBUKTI, URUT, KODEBRG, JENISBRG, NOSAT, SATUAN, "
                               "ISI, QNT, HARGA, DISCP, DISCRP, HPP, ONGKOS, LAIN2, PERKIRAAN, "
                               "HargaCustom, TGLINPUT, PEMAKAI, STOKQNT, STOKNILAI, STOKGDG, "
                               "STOKBULAN, STOKTAHUN) values (:0, :1, :2, :3, :4, :5, :6, :7, "
                               ":8, :9, :10, :11, :12, :13, :14, coalesce(:15, ''), :16, :17, "
                               ":18, :19, :20, "
                               ":21, :22)")
                    .arg(lines),
                {number,
                 urut,
                 item,
                 name(goodsKind(kind).text),
                 orDefault(c.value(u"Nosat"), 1),
                 c.value(u"Satuan"),
                 QVariant::fromValue(lp.factor),
                 QVariant::fromValue(c.decimal(u"Qnt")),
                 QVariant::fromValue(c.decimal(u"Harga")),
                 QVariant::fromValue(c.decimal(u"DiscP")),
                 QVariant::fromValue(c.decimal(u"DiscRP")),
                 QVariant::fromValue(lp.hpp),
                 QVariant::fromValue(c.decimal(u"Ongkos")),
                 QVariant::fromValue(c.decimal(u"Lain")),
                 c.value(u"perkiraan"),
                 c.text(u"HargaCustom"),
                 c.value(u"TglInput"),
                 c.value(u"Pemakai"),
                 QVariant::fromValue(lp.posting.quantity),
                 QVariant::fromValue(lp.posting.value),
                 lp.posting.key.warehouse,
                 lp.posting.key.month,
                 lp.posting.key.year});
        return RowSet();
    }
    if (choice != u"U" && choice != u"D")
        throw DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c.text(u"Choice")));

    const auto stored = readLine(db, f, number, urut);
    if (!stored)
        throw DatabaseError(QStringLiteral("Baris %1 dokumen %2 tidak ada").arg(urut).arg(number));
    lock(db, stored->kind, stored->item);
    const Header h = readHeader(db, f, number);
    reversePosting(db, stored->posting, h.date);
    if (choice == u"D") {
        db.exec(QStringLiteral("delete from %1 where NOBUKTI=:0 and URUT=:1").arg(lines),
                {number, urut});
        return RowSet();
    }
    const LinePosting lp = postLine(c, f, h, stored->kind, stored->item);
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

// After the header's date or warehouse changed, moves what each line posted
// to the stock row the header names now: the same pieces, and for a
// purchase the same value, taken back from the old row and posted again.
RowSet repostDocument(ProcedureCall &c)
{
    Database &db = c.db();
    const PurchaseFamily &f = familyOf(c.text(u"Kodet"));
    const QString number = codeArgument(c.value(u"NoBukti"));
    const Header h = readHeader(db, f, number);
    const RowSet lines = db.query(
        QStringLiteral("select URUT from %1 where NOBUKTI=:0 order by URUT").arg(name(f.lines)),
        {number});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint64 urut = lines.integer(i, u"URUT");
        const std::optional<StoredLine> stored = readLine(db, f, number, urut);
        if (!stored)
            continue;
        const Posting &old = stored->posting;
        // Nothing recorded (a line from before postings were kept), or
        // already where the header says.
        if (old.key.month == 0)
            continue;
        if (old.key.month == h.date.month() && old.key.year == h.date.year() &&
            old.key.warehouse.compare(h.warehouse, Qt::CaseInsensitive) == 0)
            continue;
        lock(db, stored->kind, stored->item);
        reversePosting(db, old, h.date);
        const StockKey key{stored->kind, stored->item, h.warehouse, h.date.month(), h.date.year()};
        Posting now;
        if (f.inflow) {
            now = postInflow(db, key, f.movement, old.quantity, old.value, h.date);
        } else {
            // A return leaves at the average it meets on its new row, its HPP.
            db.exec(
                QStringLiteral("update %1 set HPP=:0 where NOBUKTI=:1 and URUT=:2")
                    .arg(name(f.lines)),
                {QVariant::fromValue(averageCost(db, stored->kind, stored->item)), number, urut});
            now = postOutflow(db, key, f.movement, old.quantity);
        }
        db.exec(QStringLiteral("update %1 set STOKQNT=:0, STOKNILAI=:1, STOKGDG=:2, "
                               "STOKBULAN=:3, STOKTAHUN=:4 where NOBUKTI=:5 and URUT=:6")
                    .arg(name(f.lines)),
                {QVariant::fromValue(now.quantity), QVariant::fromValue(now.value),
                 now.key.warehouse, now.key.month, now.key.year, number, urut});
    }
    return RowSet();
}

// What may still be returned of an item bought on a purchase, in the unit of
// the purchase's first line of the item: bought less already returned.
RowSet returnablePurchase(ProcedureCall &c)
{
    Database &db = c.db();
    const QString number = c.text(u"Nobukti").trimmed();
    const QString item = c.text(u"KodeBrg").trimmed();
    // Only base goods are returned; a purchase line without a kind is one.
    const QString baseGoods = QStringLiteral(" and coalesce(JENISBRG, '') in ('', :2)");
    const QVariantList args{number, item, name(goodsKind(GoodsKind::Dasar).text)};
    const RowSet first = db.query(QStringLiteral("select ISI from dbBelidet where NOBUKTI=:0 "
                                                 "and KODEBRG=:1") +
                                      baseGoods + QStringLiteral(" order by URUT limit 1"),
                                  args);
    Fixed4 left;
    if (!first.isEmpty() && first.fixed(0, u"ISI") > Fixed4()) {
        const Fixed4 bought = db.query(QStringLiteral("select sum(QNT*ISI) as total from "
                                                      "dbBelidet where NOBUKTI=:0 and KODEBRG=:1") +
                                           baseGoods,
                                       args)
                                  .fixed(0, u"total");
        const Fixed4 returned =
            db.query(QStringLiteral("select sum(d.QNT*d.ISI) as total from dbRBelidet d "
                                    "join dbRBeli h on h.NOBUKTI=d.NOBUKTI "
                                    "where h.NoPBL=:0 and d.KODEBRG=:1"),
                     {number, item})
                .fixed(0, u"total");
        left = ((bought - returned) / first.fixed(0, u"ISI")).rounded(2);
    }
    return RowSet({QStringLiteral("sisa")}, {{QVariant::fromValue(left)}});
}

} // namespace

void registerPurchases()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_Blr", purchaseLine);
    registry.setBody(u"sp_RepostBeli", repostDocument);
    registry.setBody(u"sp_cekQntReturBeli", returnablePurchase);
}

} // namespace stok::server
