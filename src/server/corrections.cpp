#include "server/corrections.h"

#include "database/database.h"
#include "database/procedures.h"
#include "server/documentheader.h"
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

// One correction procedure per goods kind; its item parameter is named
// after the kind.
struct CorrectionProcedure
{
    const char *procedure;
    GoodsKind kind;
    const char *itemParam;
};

const CorrectionProcedure kProcedures[] = {
    {"sp_Koreksi", GoodsKind::Dasar, "KodeBrg"},
    {"sp_KoreksiBarangJadi", GoodsKind::Jadi, "KodeBrgJadi"},
    {"sp_KoreksiBarangRakit1", GoodsKind::Rakit1, "KodeBrgRakit1"},
    {"sp_KoreksiBarangRakit2", GoodsKind::Rakit2, "KodeBrgRakit2"},
};

void createHeader(ProcedureCall &c, GoodsKind kind, const QString &number)
{
    const QDateTime date = c.dateTime(u"Tanggal");
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    Database &db = c.db();
    db.exec(QStringLiteral("insert into %1(NOBUKTI, TANGGAL, KODEGDG, Keterangan, TGLINPUT, "
                           "PEMAKAI) values (:0, :1, :2, :3, :4, :5) "
                           "on conflict (NOBUKTI) do nothing")
                .arg(correctionHeader(kind)),
            {number, QDateTime(date.date(), QTime(0, 0)), lineWarehouse(db, c.text(u"Kodegdg")),
             c.value(u"Keterangan"), c.value(u"TglInput"), c.value(u"Pemakai")});
}

// What a line posted: the in and the out part, on one stock row.
struct CorrectionPosting
{
    Posting in;
    Posting out;
};

struct LinePosting
{
    CorrectionPosting posting;
    Fixed4 factor;
    Fixed4 hpp;
};

// A quantity to add or take away, never below 0; a refusal names the field
// by the caption the clerk typed it under.
Fixed4 quantityArgument(ProcedureCall &c, QStringView param, const char *caption)
{
    const Fixed4 q = c.decimal(param);
    if (q < Fixed4())
        throw DatabaseError(
            QStringLiteral("%1 tidak boleh kurang dari 0").arg(QLatin1String(caption)));
    return q;
}

// The in part first, then the out part: an item with no cost yet takes its
// out part at the price its in part entered at (Valuation::adjustmentPrice).
LinePosting postLine(ProcedureCall &c, GoodsKind kind, const QString &item, const DocumentHeader &h)
{
    Database &db = c.db();
    const Fixed4 qntIn = quantityArgument(c, u"qntIn", "Qnt Masuk");
    const Fixed4 qntOut = quantityArgument(c, u"qntOut", "Qnt Keluar");
    LinePosting lp;
    const int unit = c.isNull(u"Nosat") ? 1 : int(c.integer(u"Nosat"));
    lp.factor = unitFactor(db, kind, item, unit, c.decimal(u"Isi"));
    const StockKey key{kind, item, h.warehouse, h.date.month(), h.date.year()};
    lp.posting.in = {key, Movement::AdjustmentIn, Fixed4(), Fixed4()};
    lp.posting.out = {key, Movement::AdjustmentOut, Fixed4(), Fixed4()};
    if (qntIn > Fixed4()) {
        const Fixed4 pieces = (qntIn * lp.factor).rounded(2);
        const InflowValue value = [&lp, pieces](const Valuation &before) {
            lp.hpp = before.adjustmentPrice();
            return (pieces * lp.hpp).rounded(2);
        };
        lp.posting.in = postInflow(db, key, Movement::AdjustmentIn, pieces, value, h.date);
    }
    if (qntOut > Fixed4()) {
        lp.posting.out =
            postOutflow(db, key, Movement::AdjustmentOut, (qntOut * lp.factor).rounded(2), h.date);
        lp.hpp = lp.posting.out.unitCost;
    }
    return lp;
}

struct StoredLine
{
    QString item;
    CorrectionPosting posting;
};

std::optional<StoredLine> readLine(Database &db, GoodsKind kind, const QString &number, qint64 urut)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const RowSet rs = db.query(
        QStringLiteral("select %1 as item, STOKQNTIN, STOKNILAIIN, STOKQNTOUT, STOKNILAIOUT, "
                       "STOKGDG, STOKBULAN, STOKTAHUN from %2 where NOBUKTI=:0 and URUT=:1")
            .arg(name(k.stockCode), name(k.correction)),
        {number, urut});
    if (rs.isEmpty())
        return std::nullopt;
    StoredLine l;
    l.item = rs.text(0, u"item");
    const StockKey key{kind, l.item, rs.text(0, u"STOKGDG"), int(rs.integer(0, u"STOKBULAN")),
                       int(rs.integer(0, u"STOKTAHUN"))};
    l.posting.in = {key, Movement::AdjustmentIn, rs.fixed(0, u"STOKQNTIN"),
                    rs.fixed(0, u"STOKNILAIIN")};
    l.posting.out = {key, Movement::AdjustmentOut, rs.fixed(0, u"STOKQNTOUT"),
                     rs.fixed(0, u"STOKNILAIOUT")};
    return l;
}

void lock(Database &db, GoodsKind kind, const QString &item)
{
    if (!lockGoods(db, kind, item))
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
}

RowSet correctionLine(ProcedureCall &c, const CorrectionProcedure &p)
{
    Database &db = c.db();
    const GoodsKindInfo &k = goodsKind(p.kind);
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    const QString number = codeArgument(c.value(u"NoBukti"));
    if (c.isNull(u"Urut"))
        throw DatabaseError(QStringLiteral("Urut kosong"));
    const qint64 urut = c.integer(u"Urut");
    const QString lines = name(k.correction);
    checkLineArguments(c);

    if (choice == u"I") {
        std::optional<DocumentHeader> header =
            findDocumentHeader(db, correctionHeader(p.kind), number);
        if (!header) {
            createHeader(c, p.kind, number);
            header = readDocumentHeader(db, correctionHeader(p.kind), number);
        }
        requireOpenPeriod(db, header->date);
        if (readLine(db, p.kind, number, urut))
            throw DatabaseError(
                QStringLiteral("Baris %1 dokumen %2 sudah ada").arg(urut).arg(number));
        const QString item = codeArgument(c.value(QString::fromLatin1(p.itemParam)));
        lock(db, p.kind, item);
        const LinePosting lp = postLine(c, p.kind, item, *header);
        db.exec(
            QStringLiteral("insert into %1(NOBUKTI, URUT, %2, NOSAT, SATUAN, ISI, QntIn, "
                           "QntOut, HARGA, HPP, TGLINPUT, PEMAKAI, STOKQNTIN, STOKNILAIIN, "
                           "STOKQNTOUT, STOKNILAIOUT, STOKGDG, STOKBULAN, STOKTAHUN) values "
                           "(:0, :1, :2, :3, :4, :5, :6, :7, :8, :9, :10, :11, :12, :13, "
                           ":14, :15, :16, :17, :18)")
                .arg(lines, name(k.stockCode)),
            {number, urut, item, c.isNull(u"Nosat") ? QVariant(1) : c.value(u"Nosat"),
             c.value(u"Satuan"), QVariant::fromValue(lp.factor),
             QVariant::fromValue(c.decimal(u"qntIn")), QVariant::fromValue(c.decimal(u"qntOut")),
             QVariant::fromValue(c.decimal(u"Harga")), QVariant::fromValue(lp.hpp),
             c.value(u"TglInput"), c.value(u"Pemakai"), QVariant::fromValue(lp.posting.in.quantity),
             QVariant::fromValue(lp.posting.in.value), QVariant::fromValue(lp.posting.out.quantity),
             QVariant::fromValue(lp.posting.out.value), lp.posting.in.key.warehouse,
             lp.posting.in.key.month, lp.posting.in.key.year});
        return RowSet();
    }
    if (choice != u"U" && choice != u"D")
        throw DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c.text(u"Choice")));

    const auto stored = readLine(db, p.kind, number, urut);
    if (!stored)
        throw DatabaseError(QStringLiteral("Baris %1 dokumen %2 tidak ada").arg(urut).arg(number));
    lock(db, p.kind, stored->item);
    const DocumentHeader h = readDocumentHeader(db, correctionHeader(p.kind), number);
    requireOpenPeriod(db, h.date);
    requirePostedOpen(db, stored->posting.in);
    // The out part first, so the in part's average is derived from rows
    // that hold neither.
    reversePosting(db, stored->posting.out, h.date);
    reversePosting(db, stored->posting.in, h.date);
    if (choice == u"D") {
        db.exec(QStringLiteral("delete from %1 where NOBUKTI=:0 and URUT=:1").arg(lines),
                {number, urut});
        return RowSet();
    }
    const LinePosting lp = postLine(c, p.kind, stored->item, h);
    db.exec(QStringLiteral("update %1 set NOSAT=:0, SATUAN=:1, ISI=:2, QntIn=:3, QntOut=:4, "
                           "HARGA=:5, HPP=:6, TGLINPUT=:7, PEMAKAI=:8, STOKQNTIN=:9, "
                           "STOKNILAIIN=:10, STOKQNTOUT=:11, STOKNILAIOUT=:12, STOKGDG=:13, "
                           "STOKBULAN=:14, STOKTAHUN=:15 where NOBUKTI=:16 and URUT=:17")
                .arg(lines),
            {c.isNull(u"Nosat") ? QVariant(1) : c.value(u"Nosat"), c.value(u"Satuan"),
             QVariant::fromValue(lp.factor), QVariant::fromValue(c.decimal(u"qntIn")),
             QVariant::fromValue(c.decimal(u"qntOut")), QVariant::fromValue(c.decimal(u"Harga")),
             QVariant::fromValue(lp.hpp), c.value(u"TglInput"), c.value(u"Pemakai"),
             QVariant::fromValue(lp.posting.in.quantity), QVariant::fromValue(lp.posting.in.value),
             QVariant::fromValue(lp.posting.out.quantity),
             QVariant::fromValue(lp.posting.out.value), lp.posting.in.key.warehouse,
             lp.posting.in.key.month, lp.posting.in.key.year, number, urut});
    return RowSet();
}

} // namespace

QString correctionHeader(GoodsKind kind)
{
    return name(goodsKind(kind).correction).chopped(int(qstrlen("det")));
}

void registerCorrections()
{
    auto &registry = ProcedureRegistry::instance();
    for (const CorrectionProcedure &p : kProcedures) {
        registry.setBody(QString::fromLatin1(p.procedure),
                         settledBody([&p](ProcedureCall &c) { return correctionLine(c, p); }));
    }
}

} // namespace stok::server
