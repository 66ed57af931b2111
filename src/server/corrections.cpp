#include "server/corrections.h"

#include "database/database.h"
#include "database/procedures.h"
#include "database/sqlname.h"
#include "server/documentheader.h"
#include "server/goods.h"
#include "server/lineengine.h"
#include "server/lineguard.h"
#include "server/posting.h"

#include <optional>

namespace stok::server {

namespace {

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

void createHeader(ProcedureCall &c, const LineDocument &d, const QString &number)
{
    const QDateTime date = c.dateTime(u"Tanggal");
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    Database &db = c.db();
    db.exec(QStringLiteral("insert into %1(NOBUKTI, TANGGAL, KODEGDG, Keterangan, TGLINPUT, "
                           "PEMAKAI) values (:0, :1, :2, :3, :4, :5) "
                           "on conflict (NOBUKTI) do nothing")
                .arg(d.header),
            {number, QDateTime(date.date(), QTime(0, 0)), lineWarehouse(db, c.text(u"Kodegdg")),
             c.value(u"Keterangan"), c.value(u"TglInput"), c.value(u"Pemakai")});
}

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

LineFigures figuresOf(const LineCall &call, const LineDocument &, const TradeHeader &,
                      const HeldGoods &goods)
{
    ProcedureCall &c = call.c;
    const Fixed4 qntIn = quantityArgument(c, u"qntIn", "Qnt Masuk");
    const Fixed4 qntOut = quantityArgument(c, u"qntOut", "Qnt Keluar");
    const int unit = c.isNull(u"Nosat") ? 1 : int(c.integer(u"Nosat"));
    const Fixed4 factor = unitFactor(c.db(), goods.kind, goods.item, unit, c.decimal(u"Isi"));
    // Unrounded, as the recalculation reads them: a part of a few tenths of
    // a cent moves no piece but still sets the line's HPP.
    return {factor, {qntIn * factor, qntOut * factor, {}, {}}};
}

constexpr PostedColumns kPosted[] = {
    {u"STOKQNTIN", u"STOKNILAIIN", Movement::AdjustmentIn},
    {u"STOKQNTOUT", u"STOKNILAIOUT", Movement::AdjustmentOut},
};

constexpr StoredColumn kStored[] = {
    {u"NOSAT", LineValue::Unit},
    {u"SATUAN", LineValue::Argument, u"Satuan"},
    {u"ISI", LineValue::Factor},
    {u"QntIn", LineValue::Amount, u"qntIn"},
    {u"QntOut", LineValue::Amount, u"qntOut"},
    {u"HARGA", LineValue::Amount, u"Harga"},
    {u"HPP", LineValue::Hpp},
    {u"TGLINPUT", LineValue::Argument, u"TglInput"},
    {u"PEMAKAI", LineValue::Argument, u"Pemakai"},
    {u"STOK", LineValue::Posting},
};

LineDocument describe(const CorrectionProcedure &p)
{
    const GoodsKindInfo &k = goodsKind(p.kind);
    return {.header = correctionHeader(p.kind),
            .lines = name(k.correction),
            .goodsColumn = name(k.stockCode),
            .itemArgument = QString::fromLatin1(p.itemParam),
            .kind = p.kind,
            .createHeader = createHeader,
            .posted = kPosted,
            .stored = kStored,
            .rule = CostRule::Adjustment,
            .figures = figuresOf};
}

// Described once: every call reads the same description.
const LineDocument &documentOf(const CorrectionProcedure &p)
{
    static const LineDocument documents[] = {describe(kProcedures[0]), describe(kProcedures[1]),
                                             describe(kProcedures[2]), describe(kProcedures[3])};
    static_assert(std::size(documents) == std::size(kProcedures));
    return documents[&p - kProcedures];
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
                         settledBody([&p](ProcedureCall &c) { return runLine(c, documentOf(p)); }));
    }
}

} // namespace stok::server
