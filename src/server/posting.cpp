#include "server/posting.h"

#include "database/database.h"
#include "database/sqlname.h"
#include "server/recalc.h"

#include <algorithm>
#include <utility>

namespace stok::server {

namespace {

const QString kAverageSet = QStringLiteral("HRGAVG=:%1, TGLAVG=:%2, BULANAVG=:%3, TAHUNAVG=:%4");

// The date binds as midnight of that day, as a date and time would.
QVariantList averageValues(Fixed4 average, const QDate &date)
{
    return {QVariant::fromValue(average.rounded(2)), date, date.month(), date.year()};
}

void writeAverage(Database &db, GoodsKind kind, const QString &item, Fixed4 average,
                  const QDate &date)
{
    const GoodsKindInfo &k = goodsKind(kind);
    db.exec(QStringLiteral("update %1 set %3 where %2=:4")
                .arg(name(k.master), name(k.code), kAverageSet.arg(0).arg(1).arg(2).arg(3)),
            averageValues(average, date) << item);
}

// The line's statement after the posting's own: PostgreSQL takes it as the
// last part of the posting's data-modifying `with`, whose parts are `ctes`.
void writeWith(Database &db, const QString &ctes, QVariantList values, LineWrite *line,
               const Posting &posting)
{
    const int first = int(values.size());
    values += line->values(posting);
    line->written = db.exec(ctes + u' ' + line->sql(first), values);
}

// The stock row's upsert and the average's update as the parts of one
// data-modifying `with` (PostgreSQL); with `lineToo` the line's insert ends it.
QString inflowWith(GoodsKind kind, Movement movement, bool lineToo)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const QString update =
        QStringLiteral("update %1 set %3 where %2=:0")
            .arg(name(k.master), name(k.code), kAverageSet.arg(6).arg(7).arg(8).arg(9));
    const QString upsert = movementSql(kind, movement);
    const QString carry = carrySql(kind, movement);
    return lineToo
               ? QStringLiteral("with m as (%1), c as (%2), a as (%3)").arg(upsert, carry, update)
               : QStringLiteral("with m as (%1), c as (%2) %3").arg(upsert, carry, update);
}

QString outflowWith(GoodsKind kind, Movement movement)
{
    return QStringLiteral("with m as (%1), c as (%2)")
        .arg(movementSql(kind, movement), carrySql(kind, movement));
}

// The inflow's stock row and the item's new average (and the line when one
// comes with it). PostgreSQL takes them in one statement (a data-modifying
// `with`), which saves a round trip each; SQLite, in process, runs them in turn.
void addInflow(Database &db, const Posting &p, Fixed4 average, const QDate &date, LineWrite *line)
{
    if (db.backend() != Backend::PostgreSQL) {
        addMovement(db, p.key, p.movement, p.quantity, p.value);
        writeAverage(db, p.key.kind, p.key.item, average, date);
        if (line)
            line->written = db.exec(line->sql(0), line->values(p));
        return;
    }
    QVariantList values = movementValues(p.key, p.quantity, p.value) + averageValues(average, date);
    if (line)
        writeWith(db, inflowWith(p.key.kind, p.movement, true), std::move(values), line, p);
    else
        db.exec(inflowWith(p.key.kind, p.movement, false), values);
}

// An outflow's stock row, and its line as addInflow() writes it.
void addOutflow(Database &db, const Posting &p, LineWrite *line)
{
    if (!line || db.backend() != Backend::PostgreSQL) {
        addMovement(db, p.key, p.movement, p.quantity, p.value);
        if (line)
            line->written = db.exec(line->sql(0), line->values(p));
        return;
    }
    writeWith(db, outflowWith(p.key.kind, p.movement), movementValues(p.key, p.quantity, p.value),
              line, p);
}

struct ItemPosition
{
    StockAmount stock;
    Fixed4 average;
    Fixed4 buyPrice;
    bool yearToOpen = false;
    int lastPeriod = 0; // year * 100 + month of the item's latest row; 0: none
    // The kind's latest open year (0: no stock rows).
    int kindLatestYear = 0;
};

ItemPosition positionOf(const RowSet &rs, const QString &item)
{
    if (rs.isEmpty())
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
    return {{rs.fixed(0, u"qnt"), rs.fixed(0, u"nilai")},
            rs.fixed(0, u"HRGAVG"),
            rs.fixed(0, u"HRGBELI_1"),
            rs.integer(0, u"toopen") != 0,
            int(rs.integer(0, u"lastperiod")),
            int(rs.integer(0, u"latest"))};
}

ItemPosition readPosition(Database &db, const StockKey &key)
{
    const Database::Statement s = positionStatement(key);
    return positionOf(db.query(s.sql, s.args), key.item);
}

// The position with the year opened first where it is not: one statement
// when it is, none when `read` has it (rows read for the key's month). The
// kind's first posting into a year opens the year for all its items; a
// posting into a year before the kind's latest makes its row's openings in
// the later years first, so that the carry reaches them.
ItemPosition positionFor(Database &db, const StockKey &key, const PositionRead *read)
{
    const bool readAhead = read && !read->rows.isEmpty() && read->key.kind == key.kind &&
                           read->key.item == key.item && read->key.year == key.year &&
                           read->key.month == key.month;
    const ItemPosition p = readAhead ? positionOf(read->rows, key.item) : readPosition(db, key);
    bool moved = false;
    if (p.kindLatestYear > key.year) {
        openLaterYears(db, key);
        moved = openNewYear(db, key.kind, key.year) > 0;
    } else if (p.kindLatestYear != 0 && p.kindLatestYear < key.year) {
        moved = openYear(db, key.kind, key.year) > 0;
    }
    if (!moved && p.yearToOpen)
        moved = prepareYear(db, key.kind, key.item, key.year) > 0;
    return moved ? readPosition(db, key) : p;
}

// The item's position at the end of its latest year (`p`, read for a month
// of `key`'s year, names that year).
ItemPosition latestPosition(Database &db, StockKey key, const ItemPosition &p)
{
    key.year = std::max(key.year, p.lastPeriod / 100);
    key.month = 12;
    return readPosition(db, key);
}

// After a back-dated posting the average is the latest rows' value over
// their quantity, where they hold stock, as it would be had the posting
// come in date order; otherwise it stays as the posting left it.
void settleLatest(Database &db, const StockKey &key, const ItemPosition &p, Fixed4 current,
                  const QDate &date)
{
    if (p.lastPeriod <= key.year * 100 + key.month)
        return;
    const ItemPosition last = latestPosition(db, key, p);
    if (last.stock.quantity <= Fixed4())
        return;
    const Fixed4 average = (last.stock.value / last.stock.quantity).rounded(2);
    if (average != current)
        writeAverage(db, key.kind, key.item, average, date);
}

StockKey resolved(Database &db, StockKey key)
{
    if (!key.warehouseResolved) {
        key.warehouse = resolveWarehouse(db, key.warehouse);
        key.warehouseResolved = true;
    }
    return key;
}

} // namespace

Database::Statement positionStatement(const StockKey &key)
{
    const GoodsKindInfo &k = goodsKind(key.kind);
    // The kind's latest open year tells the usual line that its year is
    // open and no later year waits for the posting.
    const QString sql =
        QStringLiteral(
            "select g.HRGAVG, g.HRGBELI_1, s.qnt, s.nilai, case when exists(select 1 from "
            "%3 p "
            "where p.%4=:0 and p.TAHUN<:1 and not exists(select 1 from %3 n "
            "where n.%4=:0 and n.KODEGDG=p.KODEGDG and n.TAHUN=:1 and n.BULAN=1)) "
            "then 1 else 0 end as toopen, %7 as latest, "
            "(select max(TAHUN*100+BULAN) from %3 where %4=:0) as lastperiod "
            "from %5 g, (select sum(%1) as qnt, sum(%2) as nilai from %3 "
            "where %4=:0 and TAHUN=:1 and BULAN<=:2) s where g.%6=:0")
            .arg(stockBalance(), stockValueBalance(), name(k.stock), name(k.stockCode),
                 name(k.master), name(k.code), latestYearSql(key.kind));
    return {sql, {key.item, key.year, key.month}};
}

QString postingWarehouseSql(const QString &column)
{
    return QStringLiteral("coalesce((select w.KodeGdg from dbGudang w where w.KodeGdg=trim(%1)), "
                          "(select w.KodeGdg from dbGudang w order by w.KodeGdg limit 1))")
        .arg(column);
}

QString postingWarehouse(Database &db, const QString &code)
{
    const QString wanted = code.trimmed();
    if (!wanted.isEmpty()) {
        const RowSet rs =
            db.query(QStringLiteral("select KodeGdg from dbGudang where KodeGdg=:0"), {wanted});
        if (!rs.isEmpty())
            return rs.text(0, u"KodeGdg");
    }
    return resolveWarehouse(db, QString());
}

Fixed4 purchaseLineCost(Fixed4 quantity, Fixed4 price, Fixed4 discountPerUnit,
                        const PurchaseTerms &terms)
{
    const Fixed4 gross = quantity * price;
    Fixed4 net = gross - quantity * discountPerUnit - gross * terms.discountPercent / Fixed4(100);
    if (terms.vatMode.trimmed().compare(u"I", Qt::CaseInsensitive) == 0)
        net = net * Fixed4(100) / (Fixed4(100) + kPurchaseVatPercent);
    if (terms.rate > Fixed4())
        net = net * terms.rate;
    return net.rounded(2);
}

Fixed4 unitFactor(Database &db, GoodsKind kind, const QString &item, int unitNumber, Fixed4 given)
{
    if (given > Fixed4())
        return given;
    if (kind != GoodsKind::Dasar)
        return Fixed4(1);
    if (unitNumber < 1 || unitNumber > 3)
        throw DatabaseError(QStringLiteral("Satuan %1 tidak ada").arg(unitNumber));
    const RowSet rs = db.query(
        QStringLiteral("select ISI%1 as isi from dbBarang where KODEBRG=:0").arg(unitNumber),
        {item});
    if (rs.isEmpty())
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
    const Fixed4 factor = rs.fixed(0, u"isi");
    if (factor <= Fixed4())
        throw DatabaseError(
            QStringLiteral("Isi satuan %1 barang %2 belum diisi").arg(unitNumber).arg(item));
    return factor;
}

StockAmount itemStock(Database &db, GoodsKind kind, const QString &item, int year, int month)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const RowSet rs =
        db.query(QStringLiteral("select sum(%1) as qnt, sum(%2) as nilai from %3 where %4=:0 "
                                "and TAHUN=:1 and BULAN<=:2")
                     .arg(stockBalance(), stockValueBalance(), name(k.stock), name(k.stockCode)),
                 {item, year, month});
    if (rs.isEmpty())
        return {};
    return {rs.fixed(0, u"qnt"), rs.fixed(0, u"nilai")};
}

Fixed4 averageCost(Database &db, GoodsKind kind, const QString &item)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const RowSet rs = db.query(
        QStringLiteral("select HRGAVG from %1 where %2=:0").arg(name(k.master), name(k.code)),
        {item});
    if (rs.isEmpty())
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
    return rs.fixed(0, u"HRGAVG");
}

int prepareYear(Database &db, GoodsKind kind, const QString &item, int year)
{
    return openYear(db, kind, year, item);
}

Posting postInflow(Database &db, StockKey key, Movement movement, Fixed4 quantity,
                   const InflowValue &value, const QDate &date, LineWrite *line,
                   const PositionRead *read)
{
    key = resolved(db, key);
    const ItemPosition p = positionFor(db, key, read);
    Valuation v(p.stock, p.average, p.buyPrice);
    const Fixed4 pieces = quantity.rounded(2);
    const Fixed4 worth = value(v).rounded(2);
    const Fixed4 unitCost = pieces > Fixed4() ? (worth / pieces).rounded(2) : Fixed4();
    const Posting posting{key, movement, pieces, worth, unitCost, {}};
    v.in(pieces, worth);
    if (pieces > Fixed4()) {
        addInflow(db, posting, v.average(), date, line);
    } else {
        addOutflow(db, posting, line);
        if (v.averageMoved())
            writeAverage(db, key.kind, key.item, v.average(), date);
    }
    settleLatest(db, key, p, v.average(), date);
    return posting;
}

Posting postInflow(Database &db, StockKey key, Movement movement, Fixed4 quantity, Fixed4 value,
                   const QDate &date, LineWrite *line, const PositionRead *read)
{
    return postInflow(
        db, key, movement, quantity, [value](const Valuation &) { return value; }, date, line,
        read);
}

Posting postOutflow(Database &db, StockKey key, Movement movement, Fixed4 quantity,
                    const QDate &date, LineWrite *line, const PositionRead *read, Shortage shortage)
{
    key = resolved(db, key);
    const ItemPosition p = positionFor(db, key, read);
    Valuation v(p.stock, p.average, p.buyPrice);
    const Valuation::Taken t = v.out(quantity.rounded(2), shortage);
    const Posting posting{key, movement, quantity.rounded(2), t.value, t.unitCost, t.shortfall};
    addOutflow(db, posting, line);
    if (p.lastPeriod > key.year * 100 + key.month)
        settleLatest(db, key, p, p.average, date);
    else if (v.averageMoved())
        writeAverage(db, key.kind, key.item, v.average(), date);
    return posting;
}

namespace {

struct Replay
{
    GoodsKind kind;
    QString item;
    int year;
    friend bool operator==(const Replay &, const Replay &) = default;
};

// The replays the running settledBody owes, if one runs.
thread_local std::vector<Replay> *owed = nullptr;

void replay(Database &db, const Replay &r)
{
    replayItem(db, r.kind, r.item, r.year);
}

} // namespace

void reversePosting(Database &db, const Posting &posted, const QDate &date)
{
    if (posted.quantity.isZero() && posted.value.isZero())
        return;
    addMovement(db, posted.key, posted.movement, -posted.quantity, -posted.value);
    // The average is the item's latest: what its last year with rows holds.
    StockKey yearEnd = posted.key;
    yearEnd.month = 12;
    ItemPosition p = readPosition(db, yearEnd);
    if (p.lastPeriod / 100 > yearEnd.year)
        p = latestPosition(db, yearEnd, p);
    // A taken-back inflow that leaves its item no stock, or stock with no
    // value left (later outflows took their share of the inflow), is
    // settled by replaying the item: the rows alone cannot say what the
    // average was. Otherwise later outflows keep what they took until the
    // next recalculation, which the posting has marked the item for.
    const bool replayed = movementColumns(posted.movement).sign > 0 &&
                          (p.stock.quantity <= Fixed4() || p.stock.value <= Fixed4());
    if (!replayed) {
        if (p.stock.quantity > Fixed4()) {
            const Fixed4 average = (p.stock.value / p.stock.quantity).rounded(2);
            if (average != p.average)
                writeAverage(db, posted.key.kind, posted.key.item, average, date);
        }
        return;
    }
    const Replay r{posted.key.kind, posted.key.item, posted.key.year};
    if (!owed)
        replay(db, r);
    else if (std::find(owed->begin(), owed->end(), r) == owed->end())
        owed->push_back(r);
}

ProcedureBody settledBody(ProcedureBody body)
{
    return [body = std::move(body)](ProcedureCall &c) {
        std::vector<Replay> replays;
        std::vector<Replay> *const outer = std::exchange(owed, &replays);
        RowSet result;
        try {
            result = body(c);
        } catch (...) {
            owed = outer;
            throw;
        }
        owed = outer;
        for (const Replay &r : replays)
            replay(c.db(), r);
        return result;
    };
}

} // namespace stok::server
