#include "server/posting.h"

#include "database/database.h"

namespace stok::server {

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

// The signed sum of the value columns, as stockBalance() sums the quantities.
QString valueBalance()
{
    QString sql;
    for (const MovementColumns &m : movements()) {
        if (m.sign < 0)
            sql += u'-';
        else if (!sql.isEmpty())
            sql += u'+';
        sql += name(m.value);
    }
    return sql;
}

void writeAverage(Database &db, GoodsKind kind, const QString &item, Fixed4 average,
                  const QDate &date)
{
    const GoodsKindInfo &k = goodsKind(kind);
    db.exec(QStringLiteral("update %1 set HRGAVG=:0, TGLAVG=:1, BULANAVG=:2, TAHUNAVG=:3 "
                           "where %2=:4")
                .arg(name(k.master), name(k.code)),
            {QVariant::fromValue(average.rounded(2)), QDateTime(date, QTime(0, 0)), date.month(),
             date.year(), item});
}

} // namespace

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

Fixed4 movingAverage(const StockAmount &before, const StockAmount &in, Fixed4 current)
{
    if (in.quantity <= Fixed4())
        return current;
    if (before.quantity <= Fixed4())
        return (in.value / in.quantity).rounded(2);
    return ((before.value + in.value) / (before.quantity + in.quantity)).rounded(2);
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
                     .arg(stockBalance(), valueBalance(), name(k.stock), name(k.stockCode)),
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

void prepareYear(Database &db, GoodsKind kind, const QString &item, int year)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const QString stock = name(k.stock), column = name(k.stockCode);
    // Every warehouse that held the item before opens the year, so the
    // item's balance over all warehouses counts last year's closing stock.
    const RowSet earlier =
        db.query(QStringLiteral("select distinct KODEGDG from %1 where %2=:0 and TAHUN<:1")
                     .arg(stock, column),
                 {item, year});
    for (qsizetype i = 0; i < earlier.size(); ++i) {
        const QString w = earlier.text(i, u"KODEGDG");
        if (!db.query(QStringLiteral("select 1 from %1 where %2=:0 and KODEGDG=:1 and TAHUN=:2 "
                                     "and BULAN=1")
                          .arg(stock, column),
                      {item, w, year})
                 .isEmpty())
            continue;
        const RowSet closing = db.query(
            QStringLiteral("select sum(%1) as qnt, sum(%2) as nilai from %3 where %4=:0 "
                           "and KODEGDG=:1 and TAHUN=(select max(TAHUN) from %3 where %4=:0 "
                           "and KODEGDG=:1 and TAHUN<:2)")
                .arg(stockBalance(), valueBalance(), stock, column),
            {item, w, year});
        const Fixed4 qnt = closing.isEmpty() ? Fixed4() : closing.fixed(0, u"qnt");
        const Fixed4 value = closing.isEmpty() ? Fixed4() : closing.fixed(0, u"nilai");
        db.exec(QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN, QNTAWL, HRGAWL) "
                               "values (:0, :1, 1, :2, :3, :4) on conflict (%2, KODEGDG, TAHUN, "
                               "BULAN) do nothing")
                    .arg(stock, column),
                {item, w, year, QVariant::fromValue(qnt), QVariant::fromValue(value)});
    }
}

Posting postInflow(Database &db, StockKey key, Movement movement, Fixed4 quantity, Fixed4 value,
                   const QDate &date)
{
    key.warehouse = resolveWarehouse(db, key.warehouse);
    prepareYear(db, key.kind, key.item, key.year);
    const StockAmount before = itemStock(db, key.kind, key.item, key.year, key.month);
    const Fixed4 average =
        movingAverage(before, {quantity, value}, averageCost(db, key.kind, key.item));
    addMovement(db, key, movement, quantity, value);
    if (quantity > Fixed4())
        writeAverage(db, key.kind, key.item, average, date);
    return {key, movement, quantity.rounded(2), value.rounded(2)};
}

Posting postOutflow(Database &db, StockKey key, Movement movement, Fixed4 quantity)
{
    key.warehouse = resolveWarehouse(db, key.warehouse);
    prepareYear(db, key.kind, key.item, key.year);
    const Fixed4 value = (quantity * averageCost(db, key.kind, key.item)).rounded(2);
    addMovement(db, key, movement, quantity, value);
    return {key, movement, quantity.rounded(2), value};
}

void reversePosting(Database &db, const Posting &posted, const QDate &date)
{
    if (posted.quantity.isZero() && posted.value.isZero())
        return;
    addMovement(db, posted.key, posted.movement, -posted.quantity, -posted.value);
    if (movementColumns(posted.movement).sign > 0)
        rederiveAverage(db, posted.key.kind, posted.key.item, posted.key.year, date);
}

void rederiveAverage(Database &db, GoodsKind kind, const QString &item, int year, const QDate &date)
{
    const StockAmount stock = itemStock(db, kind, item, year, 12);
    if (stock.quantity <= Fixed4())
        return;
    writeAverage(db, kind, item, (stock.value / stock.quantity).rounded(2), date);
}

} // namespace stok::server
