#include "server/dashboard.h"

#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "server/ageing.h"
#include "server/inquiry.h"
#include "server/stock.h"

#include <QDate>

#include <array>

namespace stok::server {

namespace {

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// The working month of a call; throws for a month that does not exist.
QDate monthOf(const ProcedureCall &c)
{
    const QDate first(int(c.integer(u"tahun")), int(c.integer(u"bulan")), 1);
    if (!first.isValid())
        throw DatabaseError(QStringLiteral("Periode %1/%2 tidak ada")
                                .arg(c.integer(u"bulan"))
                                .arg(c.integer(u"tahun")));
    return first;
}

// A sum of whole numbers of `decimals` places read back.
Fixed4 fromWhole(const QVariant &v, int decimals)
{
    const qint64 whole = v.isNull() ? 0 : sqlvalue::toText(v).toLongLong();
    return Fixed4::fromRaw(decimals == 4 ? whole : whole * 100);
}

// The item information's closing value summed per group (base goods) or per
// kind (the others, which have no group), the kinds in their order.
RowSet stockByGroup(ProcedureCall &c)
{
    const QDate month = monthOf(c);
    RowSet out({QStringLiteral("jenisbrg"), QStringLiteral("kodegrp"), QStringLiteral("namagrp"),
                QStringLiteral("nilai")},
               {});
    for (const GoodsKindInfo &k : goodsKinds()) {
        const ItemFigures f = itemFigures(c.db(), k.kind, month.month(), month.year());
        // Rounded per item, as the item information shows each item's value.
        const QString sql = QStringLiteral("select f.grp as kodegrp, max(g.NAMAGRP) as namagrp, "
                                           "sum(round(f.nilai, 2)) as nilai from (%1) f "
                                           "left outer join dbGroup g on g.KODEGRP=f.grp "
                                           "group by f.grp order by f.grp")
                                .arg(f.sql);
        const RowSet rs = queryItemFigures(c.db(), f, sql);
        for (qsizetype r = 0; r < rs.size(); ++r)
            out.append({latin(k.text), rs.text(r, u"kodegrp"), rs.text(r, u"namagrp"),
                        QVariant::fromValue(rs.fixed(r, u"nilai"))});
    }
    return out;
}

// The sales report's line amount (quantity times price less quantity times
// the line discount) and the line's cost, the value its goods left the
// stock at, per day of the 12 months up to the working month; then added up
// per month. The months without sales are 0. Each line's figure is a whole
// number of ten-thousandths and of hundredths, so SQLite, which keeps
// amounts as REAL, sums them as exactly as PostgreSQL; one rounding per
// figure, as a line's amount has at most four decimals.
RowSet salesByMonth(ProcedureCall &c)
{
    const QDate last = monthOf(c);
    const QDate first = last.addMonths(-11);
    const QString sql = QStringLiteral(
        "select year(d.tanggal) as tahun, month(d.tanggal) as bulan, sum(d.jual) as jual, "
        "sum(d.hpp) as hpp from (select a.TANGGAL as tanggal, "
        "sum(cast(round(b.QNT*(b.HARGA-b.DISCRP)*10000) as bigint)) as jual, "
        "sum(cast(round(b.STOKNILAI*100) as bigint)) as hpp "
        "from dbJual a join dbJualdet b on b.NOBUKTI=a.NOBUKTI "
        "where a.TANGGAL>=:0 and a.TANGGAL<:1 group by a.TANGGAL) d "
        "group by year(d.tanggal), month(d.tanggal)");
    const RowSet rs = c.db().query(sql, {first.startOfDay(), last.addMonths(1).startOfDay()});
    RowSet out({QStringLiteral("tahun"), QStringLiteral("bulan"), QStringLiteral("jual"),
                QStringLiteral("hpp"), QStringLiteral("laba")},
               {});
    for (QDate m = first; m <= last; m = m.addMonths(1)) {
        Fixed4 sales;
        Fixed4 cost;
        for (qsizetype r = 0; r < rs.size(); ++r) {
            if (rs.integer(r, u"tahun") == m.year() && rs.integer(r, u"bulan") == m.month()) {
                sales = fromWhole(rs.value(r, u"jual"), 4);
                cost = fromWhole(rs.value(r, u"hpp"), 2);
            }
        }
        out.append({m.year(), m.month(), QVariant::fromValue(sales), QVariant::fromValue(cost),
                    QVariant::fromValue(sales - cost)});
    }
    return out;
}

// How fast goods move: the pieces sold less the pieces returned by customers
// over the 12 months up to the working month, from the monthly stock rows of
// every kind (in the stock's unit). The goods counted are the active ones
// with a stock row in those months: they held stock or moved. The 10 with
// the most and the 10 with the fewest, ties by kind and code.
RowSet movingGoods(ProcedureCall &c)
{
    const QDate last = monthOf(c);
    const QDate first = last.addMonths(-11);
    const QString sold = QStringLiteral("s.%1-s.%2")
                             .arg(latin(movementColumns(Movement::Sale).quantity),
                                  latin(movementColumns(Movement::SalesReturn).quantity));
    // The stock rows summed per item first, in their key's order, and only
    // then matched to the masters. PostgreSQL groups CITEXT codes by
    // lowering both sides at each comparison: their lower-case text groups
    // the same, lowered once per row (as the item information does). The
    // ties go by that key too: it orders as the code does, without lowering
    // it again at every comparison of the two sorts.
    const auto key = [&c](const QString &column) {
        return c.db().backend() == Backend::PostgreSQL
                   ? QStringLiteral("lower(%1::text)").arg(column)
                   : column;
    };
    QStringList kinds;
    for (const GoodsKindInfo &k : goodsKinds())
        kinds.append(QStringLiteral("select %1 as urut, '%2' as jenisbrg, m.%3 as kodebrg, "
                                    "m.%4 as namabrg, k.qnt as qnt, k.item as kunci from "
                                    "(select %5 as item, "
                                    "sum(%6) as qnt from %7 s where (s.TAHUN=:0 and s.BULAN>=:1) "
                                    "or (s.TAHUN=:2 and s.BULAN<=:3) group by %5) k "
                                    "join %8 m on %9=k.item where m.AKTIF<>1")
                         .arg(int(k.kind))
                         .arg(latin(k.text), latin(k.code), latin(k.name),
                              key(QStringLiteral("s.") + latin(k.stockCode)), sold, latin(k.stock),
                              latin(k.master), key(QStringLiteral("m.") + latin(k.code))));
    const QString sql =
        QStringLiteral("select * from (select g.*, "
                       "row_number() over (order by g.qnt desc, g.urut, g.kunci) as cepat, "
                       "row_number() over (order by g.qnt, g.urut, g.kunci) as lambat "
                       "from (%1) g) r where r.cepat<=10 or r.lambat<=10")
            .arg(kinds.join(QStringLiteral(" union all ")));
    // PostgreSQL cannot tell how many goods match their lowered codes and
    // plans for millions: its JIT then spent seconds compiling a plan that
    // reads in a quarter of one.
    const RowSet rs = withoutJit(c.db(), [&] {
        return c.db().query(sql, {first.year(), first.month(), last.year(), last.month()});
    });
    RowSet out({QStringLiteral("urutan"), QStringLiteral("peringkat"), QStringLiteral("jenisbrg"),
                QStringLiteral("kodebrg"), QStringLiteral("namabrg"), QStringLiteral("qnt")},
               {});
    for (const QString &order : {QStringLiteral("cepat"), QStringLiteral("lambat")}) {
        for (qint64 rank = 1; rank <= 10; ++rank) {
            for (qsizetype r = 0; r < rs.size(); ++r) {
                const Fixed4 qnt = rs.fixed(r, u"qnt");
                // The fastest have sold something.
                if (rs.integer(r, order) != rank || (order == u"cepat" && qnt <= Fixed4()))
                    continue;
                out.append({order, rank, rs.text(r, u"jenisbrg"), rs.text(r, u"kodebrg"),
                            rs.text(r, u"namabrg"), QVariant::fromValue(qnt)});
            }
        }
    }
    return out;
}

// The receivables ageing's buckets at the day, over all customers.
RowSet receivablesByAge(ProcedureCall &c)
{
    const QDateTime asOf = c.dateTime(u"Tanggal");
    if (!asOf.isValid())
        throw DatabaseError(QStringLiteral("Tanggal belum diisi"));
    std::array<Fixed4, kAgeingBuckets> buckets{};
    for (const CustomerAgeing &a : receivableAgeing(c.db(), asOf.date())) {
        for (std::size_t b = 0; b < kAgeingBuckets; ++b)
            buckets[b] += a.buckets[b];
    }
    RowSet out({QStringLiteral("umur"), QStringLiteral("nilai")}, {});
    for (std::size_t b = 0; b < kAgeingBuckets; ++b)
        out.append({int(b), QVariant::fromValue(buckets[b])});
    return out;
}

} // namespace

void registerDashboard()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_DashboardStok", stockByGroup);
    registry.setBody(u"sp_DashboardJual", salesByMonth);
    registry.setBody(u"sp_DashboardPerputaran", movingGoods);
    registry.setBody(u"sp_DashboardPiutang", receivablesByAge);
}

} // namespace stok::server
