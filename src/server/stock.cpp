#include "server/stock.h"

#include "database/database.h"

namespace stok::server {

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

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
    return sqlOnce(quint64(kind) << 8 | quint64(movement), [kind, movement] {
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
    });
}

QString carrySql(GoodsKind kind, Movement movement)
{
    return sqlOnce(quint64(kind) << 8 | quint64(movement), [kind, movement] {
        const GoodsKindInfo &k = goodsKind(kind);
        const char sign = movementColumns(movement).sign < 0 ? '-' : '+';
        return QStringLiteral("update %1 set QNTAWL=QNTAWL%3:4, HRGAWL=HRGAWL%3:5, HITUNG=0 "
                              "where %2=:0 and KODEGDG=:1 and BULAN=1 and TAHUN>:3")
            .arg(name(k.stock), name(k.stockCode), QChar::fromLatin1(sign));
    });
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

} // namespace stok::server
