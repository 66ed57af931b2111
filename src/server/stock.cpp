#include "server/stock.h"

#include "database/database.h"

namespace stok::server {

namespace {

// The stock key columns in the order of the tables' primary key.
QString conflictTarget(const StockTables &t)
{
    return t.stockGoods + QStringLiteral(", KODEGDG, TAHUN, BULAN");
}

} // namespace

MovementColumns columnsOf(Movement movement)
{
    switch (movement) {
    case Movement::Opening:
        return {"QNTAWL", "HRGAWL", +1};
    case Movement::Purchase:
        return {"QNTPBL", "HRGPBL", +1};
    case Movement::PurchaseReturn:
        return {"QNTRPB", "HRGRPB", -1};
    case Movement::Sale:
        return {"QNTPNJ", "HRGPNJ", -1};
    case Movement::SalesReturn:
        return {"QNTRPJ", "HRGRPJ", +1};
    case Movement::AdjustmentIn:
        return {"QNTADI", "HRGADI", +1};
    case Movement::AdjustmentOut:
        return {"QNTADO", "HRGADO", -1};
    case Movement::TransferIn:
        return {"QNTTRI", "HRGTRI", +1};
    case Movement::TransferOut:
        return {"QNTTRO", "HRGTRO", -1};
    case Movement::OtherIn:
        return {"QNTUKI", "HRGUKI", +1};
    case Movement::OtherOut:
        return {"QNTUKO", "HRGUKO", -1};
    case Movement::Production:
        return {"QNTPRO", "HRGPRO", +1};
    case Movement::Material:
        return {"QNTBHN", "HRGBHN", -1};
    case Movement::Cost:
        return {"QNTBIAYA", "HRGBIAYA", -1};
    }
    throw DatabaseError(QStringLiteral("unknown stock movement %1").arg(int(movement)));
}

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

bool lockGoods(Database &db, const StockTables &tables, const QString &item)
{
    QString sql =
        QStringLiteral("select %2 from %1 where %2=:0").arg(tables.master, tables.masterCode);
    if (db.backend() == Backend::PostgreSQL)
        sql += QStringLiteral(" for update");
    return !db.query(sql, {item}).isEmpty();
}

void addMovement(Database &db, const StockTables &tables, const StockKey &key, Movement movement,
                 Fixed4 quantity, Fixed4 value)
{
    const MovementColumns m = columnsOf(movement);
    const QString q = QLatin1String(m.quantity);
    const QString v = QLatin1String(m.value);
    const QString &t = tables.stock;
    // One text for SQLite (3.24 and later) and PostgreSQL; the existing row is
    // named by its table, the new values by `excluded`.
    db.exec(QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN, %3, %4) "
                           "values (:0, :1, :2, :3, :4, :5) "
                           "on conflict (%5) do update set %3=%1.%3+excluded.%3, "
                           "%4=%1.%4+excluded.%4")
                .arg(t, tables.stockGoods, q, v, conflictTarget(tables)),
            {key.item, resolveWarehouse(db, key.warehouse), key.month, key.year,
             QVariant::fromValue(quantity.rounded(2)), QVariant::fromValue(value.rounded(2))});
}

void ensureYearRow(Database &db, const StockTables &tables, const QString &item,
                   const QString &warehouse, int year)
{
    db.exec(QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN) values (:0, :1, 1, :2) "
                           "on conflict (%3) do nothing")
                .arg(tables.stock, tables.stockGoods, conflictTarget(tables)),
            {item, resolveWarehouse(db, warehouse), year});
}

} // namespace stok::server
