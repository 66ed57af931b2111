#include "server/goods.h"

#include "database/database.h"
#include "database/procedures.h"

namespace stok::server {

namespace {

// Every quantity and value column of a stock row; a row where all are zero
// is an empty opening row.
const char *const kStockColumns =
    "QNTAWL,QNTPBL,QNTRPB,QNTPNJ,QNTRPJ,QNTUKI,QNTUKO,QNTTRI,QNTTRO,QNTADI,QNTADO,QNTBHN,QNTPRO,"
    "QNTBIAYA,QNTNSC,QNTNB,QNTNJB,QNTLAIN,XQNTAWL,HRGAWL,HRGPBL,HRGRPB,HRGPNJ,HRGRPJ,HRGUKI,"
    "HRGUKO,HRGTRI,HRGTRO,HRGADI,HRGADO,HRGBHN,HRGPRO,HRGBIAYA,HRGNSC,HRGNB,HRGNJB,HRGLAIN,XHRGAWL";

QString emptyRowCondition()
{
    QStringList parts;
    for (const QString &c : QString::fromLatin1(kStockColumns).split(u','))
        parts.append(c + QStringLiteral("=0"));
    return parts.join(QStringLiteral(" and "));
}

} // namespace

bool exists(Database &db, const QString &sql, const QVariantList &args)
{
    return !db.query(sql + QStringLiteral(" limit 1"), args).isEmpty();
}

const GoodsTables &tablesOf(GoodsKind kind)
{
    static const GoodsTables tables[] = {
        {"dbBarang", "KODEBRG", "dbStock", "KODEBRG", "Barang Dasar", nullptr, "dbKoreksidet"},
        {"dbBarangRakit1", "KodeBrgRakit1", "dbStockbarangRakit1", "KODEBRGRAKIT1", "Barang Rakit",
         "dbPrdBarangRakit1Det", "dbKoreksiBarangRakit1det"},
        {"dbBarangRakit2", "KodeBrgRakit2", "dbStockBarangRakit2", "KODEBRGRAKIT2", nullptr,
         "dbPrdBarangRakit2Det", "dbKoreksiBarangRakit2det"},
        {"dbBarangJadi", "KodeBrgJadi", "dbStockbarangjadi", "KODEBRGJADI", "Barang Jadi",
         "dbPrdBarangjadiDet", "dbKoreksiBarangJadidet"},
    };
    return tables[int(kind)];
}

bool isGoodsInUse(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsTables &t = tablesOf(kind);
    const QString lineKind = QString::fromLatin1(t.lineKind ? t.lineKind : "");
    if (t.lineKind) {
        // Trade lines name their goods with a kind; a line without one is a base item.
        struct Lines
        {
            const char *table;
            const char *column;
        };
        static const Lines trade[] = {
            {"dbBelidet", "KODEBRG"},     {"dbRBelidet", "KODEBRG"},
            {"dbJualdet", "KODEBRGJADI"}, {"dbRJualdet", "KODEBRGJADI"},
            {"dbSODet", "KODEBRGJADI"},   {"dbjualpackinglist", "KODEBRGJADI"}};
        for (const Lines &l : trade) {
            if (exists(db,
                       QStringLiteral("select 1 from %1 where %2=:0 and "
                                      "coalesce(nullif(JENISBRG,''),'Barang Dasar')=:1")
                           .arg(QLatin1String(l.table), QLatin1String(l.column)),
                       {code, lineKind}))
                return true;
        }
    }
    if (t.production && exists(db,
                               QStringLiteral("select 1 from %1 where %2=:0")
                                   .arg(QLatin1String(t.production), QLatin1String(t.stockCode)),
                               {code}))
        return true;
    if (exists(db,
               QStringLiteral("select 1 from %1 where %2=:0")
                   .arg(QLatin1String(t.correction), QLatin1String(t.stockCode)),
               {code}))
        return true;

    // Bills of materials that name the item as a component, with the kind text each list uses.
    struct Component
    {
        GoodsKind kind;
        const char *table;
        const char *text;
    };
    static const Component components[] = {
        {GoodsKind::Dasar, "dbBarangJadidet", "Barang Dasar"},
        {GoodsKind::Dasar, "dbBarangRakit1det", "Barang Dasar"},
        {GoodsKind::Dasar, "dbBarangRakit2det", "Barang Dasar"},
        {GoodsKind::Rakit1, "dbBarangJadidet", "Barang Rakit"},
        {GoodsKind::Rakit1, "dbBarangRakit2det", "Barang Rakit I"},
        {GoodsKind::Rakit2, "dbBarangJadidet", "Barang Rakit II"},
    };
    for (const Component &c : components) {
        if (c.kind == kind &&
            exists(db,
                   QStringLiteral("select 1 from %1 where KodeBrg=:0 and TipeKodeBrg=:1")
                       .arg(QLatin1String(c.table)),
                   {code, QString::fromLatin1(c.text)}))
            return true;
    }
    return exists(db,
                  QStringLiteral("select 1 from %1 where %2=:0 and not (%3)")
                      .arg(QLatin1String(t.stock), QLatin1String(t.stockCode), emptyRowCondition()),
                  {code});
}

void deleteEmptyStockRows(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsTables &t = tablesOf(kind);
    db.exec(QStringLiteral("delete from %1 where %2=:0 and %3")
                .arg(QLatin1String(t.stock), QLatin1String(t.stockCode), emptyRowCondition()),
            {code});
}

void registerOpeningStock()
{
    struct Procs
    {
        GoodsKind kind;
        const char *check;
        const char *set;
    };
    static const Procs procs[] = {
        {GoodsKind::Dasar, "sp_cekstockawal", "Sp_SetQnt"},
        {GoodsKind::Jadi, "sp_cekstockawalBarangJadi", "Sp_SetQntBarangJadi"},
        {GoodsKind::Rakit1, "sp_cekstockawalBarangRakit1", "Sp_SetQntBarangRakit1"},
        {GoodsKind::Rakit2, "sp_cekstockawalBarangRakit2", "Sp_SetQntBarangRakit2"},
    };
    auto &registry = ProcedureRegistry::instance();
    for (const Procs &p : procs) {
        const GoodsTables &t = tablesOf(p.kind);
        const QString stock = QLatin1String(t.stock);
        const QString column = QLatin1String(t.stockCode);
        // The month-1 rows of the year, one per warehouse, made when missing.
        registry.setBody(QString::fromLatin1(p.check), [stock, column](ProcedureCall &c) {
            const QVariant code = c.args().at(0);
            const QVariant year = c.args().at(2);
            c.db().exec(QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN) "
                                       "select :0, g.KodeGdg, 1, :1 from dbGudang g "
                                       "where not exists (select 1 from %1 s where s.%2=:0 "
                                       "and s.KODEGDG=g.KodeGdg and s.BULAN=1 and s.TAHUN=:1)")
                            .arg(stock, column),
                        {code, year});
            return RowSet();
        });
        // Opening quantity and value of one warehouse's row; the row is made when missing.
        registry.setBody(QString::fromLatin1(p.set), [stock, column](ProcedureCall &c) {
            const QVariantList &a = c.args();
            const QVariant code = a.at(0), month = a.at(1), year = a.at(2), qnt = a.at(3),
                           value = a.at(4), warehouse = a.at(5);
            if (c.db()
                    .query(QStringLiteral("select KodeGdg from dbGudang where KodeGdg=:0"),
                           {warehouse})
                    .isEmpty())
                throw DatabaseError(
                    QStringLiteral("Gudang %1 tidak ada").arg(warehouse.toString()));
            const int changed = c.db().exec(
                QStringLiteral("update %1 set QNTAWL=:0, HRGAWL=:1 where %2=:2 and KODEGDG=:3 "
                               "and BULAN=:4 and TAHUN=:5")
                    .arg(stock, column),
                {qnt, value, code, warehouse, month, year});
            if (changed == 0)
                c.db().exec(
                    QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN, QNTAWL, HRGAWL) "
                                   "values (:0, :1, :2, :3, :4, :5)")
                        .arg(stock, column),
                    {code, warehouse, month, year, qnt, value});
            return RowSet();
        });
    }
}

} // namespace stok::server
