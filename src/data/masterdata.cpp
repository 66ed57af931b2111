#include "data/masterdata.h"

#include "database/database.h"
#include "database/likefilter.h"

#include <utility>

namespace stok::data {

namespace {

QString latin(const char *name)
{
    return QString::fromLatin1(name);
}

QString whereOf(const ListQuery &q)
{
    return q.where.isEmpty() ? QString() : QStringLiteral(" where ") + q.where;
}

// Joins a lookup: its table and the condition that the code names its row.
void join(ListQuery &q, const ListLookup &lookup)
{
    q.from += QStringLiteral(",") + lookup.table;
    q.require(QStringLiteral("%1=%2").arg(lookup.code, lookup.key));
}

QString exprOf(const ListField &f)
{
    return f.expr.isEmpty() ? f.field : f.expr;
}

// `counting`: the statement reads every match (a count, the first match),
// which a letter-pair index may narrow; a page walks the order instead.
void addSearch(Backend backend, const ListRead &r, ListQuery &st, bool counting)
{
    if (r.searchColumn < 0)
        return;
    const ListField &c = r.fields[r.searchColumn];
    QString text = r.searchText;
    QString expr = exprOf(c);
    // Numbers are shown with thousands separators but stored without.
    if (c.number) {
        text.remove(u',');
        expr = QStringLiteral("cast(%1 as varchar(40))").arg(expr);
    }
    const QString pattern = containsPattern(text);
    QString condition = likeCondition(backend, expr, st.bind(pattern), pattern);
    if (const auto pair = letterPair(text);
        pair && counting && c.letterPairs && backend == Backend::PostgreSQL)
        condition =
            letterPairsCondition(expr, st.bind(*pair)) + QStringLiteral(" and ") + condition;
    // SQLite tests the conditions in the order written: the search comes
    // first, so the rest of a row that does not match is never decoded.
    st.where =
        st.where.isEmpty() ? condition : QStringLiteral("%1 and (%2)").arg(condition, st.where);
}

bool fromLookup(const ListRead &r, const ListLookup &lookup, int column)
{
    return column >= 0 && lookup.fields.contains(r.fields[column].field, Qt::CaseInsensitive);
}

// The list with the search applied.
ListQuery statement(Backend backend, const ListRead &r)
{
    ListQuery st = r.query;
    st.lookups.clear();
    for (const ListLookup &l : r.query.lookups)
        join(st, l);
    addSearch(backend, r, st, false);
    return st;
}

// The same rows for counting: lookups are joined only where the search or
// the order column `sortColumn` needs their fields.
ListQuery countStatement(Backend backend, const ListRead &r, int sortColumn)
{
    ListQuery st = r.query;
    st.lookups.clear();
    for (qsizetype i = 0; i < r.query.lookups.size(); ++i) {
        const ListLookup &l = r.query.lookups[i];
        if (fromLookup(r, l, r.searchColumn) || fromLookup(r, l, sortColumn))
            join(st, l);
        else if (r.lookupGaps.value(i, true))
            st.require(QStringLiteral("exists (select 1 from %1 where %2=%3)")
                           .arg(l.table, l.key, l.code));
        else
            st.require(l.code + QStringLiteral(" is not null"));
    }
    addSearch(backend, r, st, true);
    return st;
}

int count(Database &db, const ListQuery &st)
{
    return int(
        db.query(QStringLiteral("select count(*) as n from ") + st.from + whereOf(st), st.values)
            .integer(0, u"n"));
}

QString sortExpr(const ListRead &r, int column)
{
    return column < 0 ? r.query.key : exprOf(r.fields[column]);
}

QString orderBy(const ListRead &r, int column, bool ascending)
{
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString sort = sortExpr(r, column);
    if (sort.compare(r.query.key, Qt::CaseInsensitive) == 0)
        return sort + direction;
    // The key breaks ties, so that every row has one place in the order.
    return sort + direction + QStringLiteral(", ") + r.query.key + direction;
}

bool nullsFirst(Backend backend, bool ascending)
{
    // SQLite sorts nulls before every value, PostgreSQL after.
    return ascending == (backend == Backend::SQLite);
}

// Rows after (or before) the given row in the order.
QString beyond(Backend backend, const ListRead &r, ListQuery &st, int column, bool ascending,
               const QVariant &sortValue, const QVariant &keyValue)
{
    const QString op = ascending ? QStringLiteral(">") : QStringLiteral("<");
    const QString key = r.query.key;
    const QString k = st.bind(keyValue);
    const QString sort = sortExpr(r, column);
    if (sort.compare(key, Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1 %2 %3").arg(key, op, k);
    const bool first = nullsFirst(backend, ascending);
    if (sortValue.isNull())
        return first ? QStringLiteral("((%1 is null and %2 %3 %4) or %1 is not null)")
                           .arg(sort, key, op, k)
                     : QStringLiteral("(%1 is null and %2 %3 %4)").arg(sort, key, op, k);
    const QString s = st.bind(sortValue);
    // With the nulls behind, the rows from the value on are one range of the
    // order's index, which the first condition tells the database.
    return first
               ? QStringLiteral("%1 %6= %3 and (%1 %2 %3 or %4 %2 %5)").arg(sort, op, s, key, k, op)
               : QStringLiteral("(%1 %2 %3 or %1 is null or (%1 = %3 and %4 %2 %5))")
                     .arg(sort, op, s, key, k);
}

// `st` in the read's order; no limit when `limit` is 0.
RowSet ordered(Database &db, const ListRead &r, const ListQuery &st, int limit)
{
    const QString limited =
        limit > 0 ? QStringLiteral(" limit ") + QString::number(limit) : QString();
    return db.query(QStringLiteral("select %1 from %2%3 order by %4%5")
                        .arg(r.query.columns, st.from, whereOf(st),
                             orderBy(r, r.orderColumn, r.ascending), limited),
                    st.values);
}

} // namespace

QString ListQuery::bind(const QVariant &value)
{
    values.append(value);
    return QStringLiteral(":%1").arg(values.size() - 1);
}

void ListQuery::require(const QString &condition)
{
    where = where.isEmpty() ? condition : QStringLiteral("(%1) and %2").arg(where, condition);
}

ListQuery tableList(const QString &table, const QString &code)
{
    ListQuery q;
    q.from = table;
    q.key = code;
    q.keyField = code;
    return q;
}

ListQuery goodsList(GoodsKind kind)
{
    const GoodsKindInfo &k = goodsKind(kind);
    ListQuery q;
    q.from = latin(k.master) + QStringLiteral(" a");
    if (kind == GoodsKind::Dasar)
        q.lookups = {{QStringLiteral("dbgroup b"),
                      QStringLiteral("a.kodegrp"),
                      QStringLiteral("b.kodegrp"),
                      {QStringLiteral("namagrp")}},
                     {QStringLiteral("dbsubgroup c"),
                      QStringLiteral("a.kodesubgrp"),
                      QStringLiteral("c.kodesubgrp"),
                      {QStringLiteral("namasubgrp")}}};
    q.key = QStringLiteral("a.") + latin(k.code);
    q.keyField = latin(k.code);
    return q;
}

void requireActive(ListQuery &goods, bool inactive)
{
    goods.require(QStringLiteral("a.Aktif=%1").arg(goods.bind(inactive ? 1 : 0)));
}

void requireSubGroup(ListQuery &goods, const QString &subGroup)
{
    goods.require(QStringLiteral("a.kodesubgrp=%1").arg(goods.bind(subGroup)));
    goods.require(QStringLiteral("kategori=%1").arg(goods.bind(0)));
}

ListQuery openingStockList(const QString &table, const QString &itemColumn, const QString &item,
                           int year)
{
    ListQuery q;
    q.from = table;
    q.where = QStringLiteral("%1=:0 And bulan=:1 and tahun=:2").arg(itemColumn);
    q.values = {item, 1, year};
    q.key = QStringLiteral("KODEGDG");
    q.keyField = QStringLiteral("KODEGDG");
    return q;
}

ListQuery componentCandidates(GoodsKind kind)
{
    const GoodsKindInfo &k = goodsKind(kind);
    ListQuery q;
    q.columns = QStringLiteral("KODEBRG, NAMABRG, HRGBELI_1, HRGJUAL_1");
    q.from = QStringLiteral("(select %1 as KODEBRG, %2 as NAMABRG, HRGBELI_1, HRGJUAL_1, Aktif "
                            "from %3) s")
                 .arg(latin(k.code), latin(k.name), latin(k.master));
    q.key = QStringLiteral("KODEBRG");
    q.keyField = QStringLiteral("KODEBRG");
    // Only active goods are offered.
    q.require(QStringLiteral("Aktif=%1").arg(q.bind(0)));
    return q;
}

ListQuery withoutRows(ListQuery query)
{
    query.require(QStringLiteral("1=0"));
    return query;
}

QList<bool> listLookupGaps(Database &db, const ListQuery &query)
{
    QList<bool> gaps;
    // The codes in use are walked one distinct value at a time along the
    // code's index, so the check costs a probe per code, not a scan.
    for (const ListLookup &l : query.lookups) {
        const RowSet missing = db.query(
            QStringLiteral("with recursive codes(code) as (select min(%1) from %2 union all "
                           "select (select min(%1) from %2 where %1 > codes.code) from codes "
                           "where codes.code is not null) "
                           "select count(*) as n from codes where codes.code is not null and "
                           "not exists (select 1 from %3 where %4 = codes.code)")
                .arg(l.code, query.from, l.table, l.key));
        gaps.append(missing.integer(0, u"n") > 0);
    }
    return gaps;
}

int listCount(Database &db, const ListRead &read)
{
    return count(db, countStatement(db.backend(), read, -1));
}

ListStart listFirstRows(Database &db, const ListRead &read, int limit)
{
    const Backend backend = db.backend();
    ListQuery st = statement(backend, read);
    ListStart start;
    // PostgreSQL tests a search far slower than SQLite while it walks the
    // order's index, and a few matching rows may lie anywhere along it: with
    // two or more characters one scan, which a trigram index may serve,
    // counts them and finds the first, and the page is read from that match.
    // SQLite walks the index to the first page faster than it counts.
    if (backend == Backend::PostgreSQL && read.searchColumn >= 0 && read.searchText.size() > 1) {
        const QString sort = sortExpr(read, read.orderColumn);
        const ListQuery cs = countStatement(backend, read, read.orderColumn);
        const RowSet first =
            db.query(QStringLiteral("select count(*) as n, count(%1) as v, %2(%1) as f from %3%4")
                         .arg(sort, read.ascending ? QStringLiteral("min") : QStringLiteral("max"),
                              cs.from, whereOf(cs)),
                     cs.values);
        const int total = int(first.integer(0, u"n"));
        start.count = total;
        const qint64 valued = first.integer(0, u"v");
        const QVariant from = first.value(0, u"f");
        // Nulls in front of the values leave no range to start from; nulls
        // behind them belong to the first page when it has room for them.
        if (!from.isNull() && !(nullsFirst(backend, read.ascending) && valued < total)) {
            const QString op = read.ascending ? QStringLiteral(">=") : QStringLiteral("<=");
            const QString value = st.bind(from);
            st.require(!nullsFirst(backend, read.ascending) && valued < limit
                           ? QStringLiteral("(%1 %2 %3 or %1 is null)").arg(sort, op, value)
                           : QStringLiteral("%1 %2 %3").arg(sort, op, value));
        }
    }
    start.rows = ordered(db, read, st, limit);
    return start;
}

RowSet listRowsAfter(Database &db, const ListRead &read, const QVariant &sortValue,
                     const QVariant &keyValue, int limit)
{
    ListQuery st = statement(db.backend(), read);
    st.require(
        beyond(db.backend(), read, st, read.orderColumn, read.ascending, sortValue, keyValue));
    return ordered(db, read, st, limit);
}

std::optional<int> listPlaceOf(Database &db, const ListRead &read, const QString &code)
{
    const Backend backend = db.backend();
    ListQuery st = statement(backend, read);
    const QString pattern = likeLiteral(code) + u'%';
    st.require(likeCondition(backend, read.query.key, st.bind(pattern), pattern));
    const RowSet target = ordered(db, read, st, 1);
    if (target.isEmpty())
        return std::nullopt;
    const QVariant sortValue = target.value(
        0, read.orderColumn < 0 ? read.query.keyField : read.fields[read.orderColumn].field);
    ListQuery before = countStatement(backend, read, read.orderColumn);
    before.require(beyond(backend, read, before, read.orderColumn, !read.ascending, sortValue,
                          target.value(0, read.query.keyField)));
    return count(db, before);
}

RowSet listRows(Database &db, const ListRead &read)
{
    return ordered(db, read, statement(db.backend(), read), 0);
}

RowSet subGroups(Database &db)
{
    return db.query(QStringLiteral("Select * from dbSubGroup order by KODESUBGRP"));
}

RowSet goodsBarcodes(Database &db, GoodsKind kind, const QString &item)
{
    return db.query(QStringLiteral("select Satuan, Barcode from dbBarcode "
                                   "where JenisBrg=:0 and KodeBrg=:1 order by Barcode"),
                    {latin(goodsKind(kind).text), item});
}

QStringList warehousesWithStock(Database &db, const QString &item, const QDate &date)
{
    const GoodsKindInfo &kind = goodsKind(GoodsKind::Dasar);
    const RowSet rows = db.query(QStringLiteral("select KODEGDG, sum(%1) as akhir from %2 "
                                                "where %3=:0 and TAHUN=:1 and BULAN<=:2 "
                                                "group by KODEGDG order by KODEGDG")
                                     .arg(stockBalance(), latin(kind.stock), latin(kind.stockCode)),
                                 {item, date.year(), date.month()});
    QStringList warehouses;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (!rows.fixed(r, u"akhir").isZero())
            warehouses.append(rows.text(r, u"KODEGDG"));
    }
    return warehouses;
}

RowSet componentLines(Database &db, GoodsKind kind, const QString &item)
{
    const BillOfMaterials &bom = billOfMaterials(kind);
    // A line names its component in the master its kind gives.
    const LineGoodsSql goods = LineGoodsSql::components(bom, QStringLiteral("a"));
    return db.query(
        QStringLiteral("select a.TipeKodeBrg, a.KodeBrg, %1 as namabrg, a.Qnt, a.HRGBELI_1, "
                       "a.HRGJUAL_1 from %2 a %3 where a.%4=:0 order by a.TipeKodeBrg, a.KodeBrg")
            .arg(goods.name(), latin(bom.lines), goods.joins(), latin(goodsKind(kind).code)),
        {item});
}

ComponentTotals componentTotals(Database &db, GoodsKind kind, const QString &item)
{
    const RowSet rs =
        db.query(QStringLiteral("select sum(hrgbeli_1*Qnt) as beli, "
                                "sum(hrgjual_1*Qnt) as jual from %1 where %2=:0")
                     .arg(latin(billOfMaterials(kind).lines), latin(goodsKind(kind).code)),
                 {item});
    return {rs.fixed(0, u"beli"), rs.fixed(0, u"jual")};
}

} // namespace stok::data
