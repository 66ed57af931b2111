#include "server/stock.h"

#include "database/database.h"
#include "database/sqlname.h"

namespace stok::server {

namespace {

// The stock key columns in the order of the tables' primary key.
QString conflictTarget(const GoodsKindInfo &k)
{
    return name(k.stockCode) + QStringLiteral(", KODEGDG, TAHUN, BULAN");
}

} // namespace

QString resolveWarehouse(Database &db, const QString &code)
{
    const QString wanted = code.trimmed();
    const RowSet rs =
        wanted.isEmpty()
            ? db.query(QStringLiteral("select KodeGdg from dbGudang order by KodeGdg limit 1"))
            : db.query(QStringLiteral("select KodeGdg from dbGudang where KodeGdg=:0"), {wanted});
    if (rs.isEmpty())
        throw DatabaseError(wanted.isEmpty() ? QStringLiteral("Gudang belum ada")
                                             : QStringLiteral("Gudang %1 tidak ada").arg(wanted));
    return rs.text(0, u"KodeGdg");
}

QString heldGoodsSql(Database &db, GoodsKind kind, int parameter)
{
    const GoodsKindInfo &k = goodsKind(kind);
    QString sql = QStringLiteral("(select %2 from %1 where %2=:%3")
                      .arg(name(k.master), name(k.code))
                      .arg(parameter);
    if (db.backend() == Backend::PostgreSQL)
        sql += QStringLiteral(" for update");
    return sql + u')';
}

bool lockGoods(Database &db, GoodsKind kind, const QString &item)
{
    return !db.query(QStringLiteral("select %1 as held").arg(heldGoodsSql(db, kind, 0)), {item})
                .value(0, u"held")
                .isNull();
}

QString movementSql(GoodsKind kind, Movement movement)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const MovementColumns &m = movementColumns(movement);
    const QString q = name(m.quantity);
    const QString v = name(m.value);
    const QString t = name(k.stock);
    // One text for SQLite (3.24 and later) and PostgreSQL; the existing row is
    // named by its table, the new values by `excluded`. A new row's HITUNG
    // is 0 by default: the next recalculation replays the item.
    return QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN, %3, %4) "
                          "values (:0, :1, :2, :3, :4, :5) "
                          "on conflict (%5) do update set %3=%1.%3+excluded.%3, "
                          "%4=%1.%4+excluded.%4, HITUNG=0")
        .arg(t, name(k.stockCode), q, v, conflictTarget(k));
}

QString carrySql(GoodsKind kind, Movement movement)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const char sign = movementColumns(movement).sign < 0 ? '-' : '+';
    return QStringLiteral("update %1 set QNTAWL=QNTAWL%3:4, HRGAWL=HRGAWL%3:5, HITUNG=0 "
                          "where %2=:0 and KODEGDG=:1 and BULAN=1 and TAHUN>:3")
        .arg(name(k.stock), name(k.stockCode), QChar::fromLatin1(sign));
}

QVariantList movementValues(const StockKey &key, Fixed4 quantity, Fixed4 value)
{
    return {key.item,
            key.warehouse,
            key.month,
            key.year,
            QVariant::fromValue(quantity.rounded(2)),
            QVariant::fromValue(value.rounded(2))};
}

void addMovement(Database &db, const StockKey &key, Movement movement, Fixed4 quantity,
                 Fixed4 value)
{
    StockKey resolved = key;
    if (!key.warehouseResolved)
        resolved.warehouse = resolveWarehouse(db, key.warehouse);
    const QVariantList values = movementValues(resolved, quantity, value);
    if (db.backend() == Backend::PostgreSQL) {
        // One round trip: the carry is a part of the upsert's statement.
        db.exec(QStringLiteral("with c as (%1) %2")
                    .arg(carrySql(key.kind, movement), movementSql(key.kind, movement)),
                values);
        return;
    }
    db.exec(movementSql(key.kind, movement), values);
    db.exec(carrySql(key.kind, movement), values);
}

void ensureYearRow(Database &db, GoodsKind kind, const QString &item, const QString &warehouse,
                   int year)
{
    const GoodsKindInfo &k = goodsKind(kind);
    db.exec(QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN) values (:0, :1, 1, :2) "
                           "on conflict (%3) do nothing")
                .arg(name(k.stock), name(k.stockCode), conflictTarget(k)),
            {item, resolveWarehouse(db, warehouse), year});
}

QString yearRowsSql(GoodsKind kind, const QString &year)
{
    // A latest year per warehouse, each an index seek (KODEGDG, TAHUN, BULAN):
    // PostgreSQL makes an `exists` over the table into a scan.
    return QStringLiteral("exists(select 1 from dbGudang w where (select max(o.TAHUN) from %1 o "
                          "where o.KODEGDG=w.KodeGdg and o.TAHUN<=%2)=%2)")
        .arg(name(goodsKind(kind).stock), year);
}

QString latestYearSql(GoodsKind kind)
{
    // The last key of the primary key, read backwards: no key is compared on
    // the way. A seek on the warehouse index instead compares a page of
    // equal case-folded codes and doubled the position's time.
    const GoodsKindInfo &k = goodsKind(kind);
    return QStringLiteral("coalesce((select TAHUN from %1 order by %2 desc, KODEGDG desc, "
                          "TAHUN desc, BULAN desc limit 1), 0)")
        .arg(name(k.stock), name(k.stockCode));
}

bool yearHasRows(Database &db, GoodsKind kind, int year)
{
    const RowSet rs = db.query(QStringLiteral("select case when %1 then 1 else 0 end as open")
                                   .arg(yearRowsSql(kind, QStringLiteral(":0"))),
                               {year});
    return rs.integer(0, u"open") != 0;
}

QString jitOff(Database &db)
{
    if (db.backend() != Backend::PostgreSQL)
        return {};
    return db
        .query(QStringLiteral(
            "select current_setting('jit') as was, set_config('jit', 'off', true) as now"))
        .text(0, u"was");
}

void jitBack(Database &db, const QString &was)
{
    if (db.backend() == Backend::PostgreSQL)
        db.query(QStringLiteral("select set_config('jit', :0, true) as now"), {was});
}

QString carriedSql(Backend backend, GoodsKind kind, CarriedItems items)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const QString stock = name(k.stock), code = name(k.stockCode);
    // The warehouses with stock rows before the year and the items, each
    // list read by an index seek per entry (no items when no warehouse has
    // such rows); then per pair a seek or two, so the cost does not grow with
    // the years kept. `h` and `p` are worked out once, not again for every
    // place that names them.
    QString from;
    switch (items) {
    case CarriedItems::All:
        from = QStringLiteral("i(item) as (select min(%1) from %2 where exists(select 1 from h) "
                              "union all select (select min(o.%1) from %2 o where o.%1>i.item) "
                              "from i where i.item is not null), ")
                   .arg(code, stock);
        break;
    case CarriedItems::OnMaster:
        from = QStringLiteral("i(item) as (select %1 from %2), ").arg(name(k.code), name(k.master));
        break;
    case CarriedItems::One:
        from =
            QStringLiteral("i(item) as (select %1 from %2 where %1=:1 limit 1), ").arg(code, stock);
        break;
    }
    const QString pairs =
        QStringLiteral("with recursive w(KodeGdg) as (select min(KODEGDG) from %1 "
                       "union all select (select min(o.KODEGDG) from %1 o "
                       "where o.KODEGDG>w.KodeGdg) from w where w.KodeGdg is not null), "
                       "h as materialized (select w.KodeGdg from w where w.KodeGdg is not null "
                       "and (select max(o.TAHUN) from %1 o where o.KODEGDG=w.KodeGdg "
                       "and o.TAHUN<:0) is not null), %3"
                       "p as materialized (select i.item, h.KodeGdg as gudang, "
                       "(select max(o.TAHUN) from %1 o where o.%2=i.item and o.KODEGDG=h.KodeGdg "
                       "and o.TAHUN<:0) as tahun from i, h where i.item is not null) ")
            .arg(stock, code, from);
    const QString rows = QStringLiteral("from %1 c where c.%2=p.item and c.KODEGDG=p.gudang "
                                        "and c.TAHUN=p.tahun")
                             .arg(stock, code);
    const QString quantity = QStringLiteral("sum(%1)").arg(stockBalance(QStringLiteral("c")));
    const QString value = QStringLiteral("sum(%1)").arg(stockValueBalance(QStringLiteral("c")));
    // A probe per pair: as a join, the planner may read the year's month-1
    // rows once for every pair.
    const QString unopened =
        QStringLiteral("p.tahun is not null and (select 1 from %1 n where n.%2=p.item "
                       "and n.KODEGDG=p.gudang and n.TAHUN=:0 and n.BULAN=1) is null")
            .arg(stock, code);
    // Both sums from one reading of the pair's rows where the database can.
    if (backend == Backend::PostgreSQL)
        return pairs + QStringLiteral("select p.item, p.gudang, s.qnt, s.nilai from p cross join "
                                      "lateral (select %1 as qnt, %2 as nilai %3) s where %4")
                           .arg(quantity, value, rows, unopened);
    return pairs + QStringLiteral("select p.item, p.gudang, (select %1 %3) as qnt, "
                                  "(select %2 %3) as nilai from p where %4")
                       .arg(quantity, value, rows, unopened);
}

namespace {

// carriedSql()'s rows inserted as month-1 rows of `:0`.
QString openYearSql(Backend backend, GoodsKind kind, bool oneItem)
{
    const GoodsKindInfo &k = goodsKind(kind);
    // SQLite reads `on conflict` after a select as a join's constraint
    // unless the select has a where clause.
    return QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN, QNTAWL, HRGAWL) "
                          "select k.item, k.gudang, 1, cast(:0 as integer), k.qnt, k.nilai "
                          "from (%3) k where 1=1 on conflict (%4) do nothing")
        .arg(name(k.stock), name(k.stockCode),
             carriedSql(backend, kind, oneItem ? CarriedItems::One : CarriedItems::All),
             conflictTarget(k));
}

} // namespace

int openYear(Database &db, GoodsKind kind, int year, const QString &item)
{
    const bool oneItem = !item.isEmpty();
    const Backend backend = db.backend();
    const QString sql = openYearSql(backend, kind, oneItem);
    if (oneItem)
        return db.exec(sql, {year, item});
    return withoutJit(db, [&] { return db.exec(sql, {year}); });
}

int openNewYear(Database &db, GoodsKind kind, int year)
{
    return yearHasRows(db, kind, year) ? 0 : openYear(db, kind, year);
}

int openLaterYears(Database &db, const StockKey &key)
{
    const GoodsKindInfo &k = goodsKind(key.kind);
    const QString stock = name(k.stock), code = name(k.stockCode);
    // The pair's closing of its latest year before y.t. Rows this
    // statement makes are not counted, and need not be: a row made for
    // a year holds that year's closing, which is that of the year before.
    const QString closing =
        QStringLiteral("coalesce((select sum(%3) from %1 c where c.%2=:0 "
                       "and c.KODEGDG=g.KodeGdg and c.TAHUN=(select max(p.TAHUN) from %1 p "
                       "where p.%2=:0 and p.KODEGDG=g.KodeGdg and p.TAHUN<y.t)), 0)")
            .arg(stock, code);
    const QString sql =
        QStringLiteral("with recursive y(t) as (select cast(:2 as integer)+1 "
                       "union all select t+1 from y where t<%6) "
                       "insert into %1(%2, KODEGDG, BULAN, TAHUN, QNTAWL, HRGAWL) "
                       "select :0, g.KodeGdg, 1, y.t, %3, %4 from y, dbGudang g "
                       "where (g.KodeGdg=:1 or :1='') and %7 "
                       "and not exists(select 1 from %1 n where n.%2=:0 "
                       "and n.KODEGDG=g.KodeGdg and n.TAHUN=y.t and n.BULAN=1) "
                       "on conflict (%5) do nothing")
            .arg(stock, code, closing.arg(stockBalance(QStringLiteral("c"))),
                 closing.arg(stockValueBalance(QStringLiteral("c"))), conflictTarget(k),
                 latestYearSql(key.kind), yearRowsSql(key.kind, QStringLiteral("y.t")));
    return db.exec(sql, {key.item, key.warehouse, key.year});
}

} // namespace stok::server
