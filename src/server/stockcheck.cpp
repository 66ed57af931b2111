#include "server/stockcheck.h"

#include "database/database.h"
#include "server/posting.h"

#include <map>
#include <tuple>

namespace stok::server {

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

// Document lines that post one movement: their header (date, warehouse),
// the line's goods and quantity columns (in the line's unit, times ISI) and
// whether the line names its goods kind. Every posting document adds its
// row here.
struct MovementSource
{
    Movement movement;
    const char *header;
    const char *lines;
    const char *item;
    const char *quantity;
    bool kindOnLine;
};

const MovementSource kSources[] = {
    {Movement::Purchase, "dbBeli", "dbBelidet", "KODEBRG", "QNT", true},
    {Movement::PurchaseReturn, "dbRBeli", "dbRBelidet", "KODEBRG", "QNT", false},
    {Movement::Sale, "dbJual", "dbJualdet", "KODEBRGJADI", "QNT", true},
    {Movement::SalesReturn, "dbRJual", "dbRJualdet", "KODEBRGJADI", "QNT", true},
};

using Key = std::tuple<int, QString, QString, int, int, int>; // kind, item, warehouse, year,
                                                              // month, movement

Key keyOf(GoodsKind kind, const QString &item, const QString &warehouse, int year, int month,
          Movement movement)
{
    return {int(kind), item.toUpper(), warehouse.toUpper(), year, month, int(movement)};
}

} // namespace

std::vector<StockDifference> checkStock(Database &db)
{
    std::map<Key, StockDifference> rows;

    for (const MovementSource &s : kSources) {
        const RowSet rs =
            db.query(QStringLiteral("select l.%1 as item, %2 as kind, h.KODEGDG, "
                                    "h.TANGGAL, l.%5 as qnt, l.ISI from %3 l join %4 h "
                                    "on h.NOBUKTI=l.NOBUKTI")
                         .arg(name(s.item),
                              s.kindOnLine ? QStringLiteral("l.JENISBRG") : QStringLiteral("''"),
                              name(s.lines), name(s.header), name(s.quantity)));
        QHash<QString, QString> warehouses;
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const QString kindText = rs.text(i, u"kind").trimmed();
            GoodsKind kind = GoodsKind::Dasar;
            if (!kindText.isEmpty()) {
                const auto named = tradeLineKind(kindText);
                if (!named)
                    continue;
                kind = *named;
            }
            const QString code = rs.text(i, u"KODEGDG").trimmed().toUpper();
            if (!warehouses.contains(code))
                warehouses.insert(code, postingWarehouse(db, code));
            const QDate date = rs.date(i, u"TANGGAL");
            const QString item = rs.text(i, u"item");
            StockDifference &d = rows[keyOf(kind, item, warehouses.value(code), date.year(),
                                            date.month(), s.movement)];
            d.kind = kind;
            d.item = item;
            d.warehouse = warehouses.value(code);
            d.year = date.year();
            d.month = date.month();
            d.column = name(movementColumns(s.movement).quantity);
            d.recomputed += (rs.fixed(i, u"qnt") * rs.fixed(i, u"ISI")).rounded(2);
        }
    }

    for (const GoodsKindInfo &k : goodsKinds()) {
        const RowSet rs = db.query(QStringLiteral("select * from %1").arg(name(k.stock)));
        for (qsizetype i = 0; i < rs.size(); ++i) {
            for (const MovementSource &s : kSources) {
                const QString column = name(movementColumns(s.movement).quantity);
                const Fixed4 stored = rs.fixed(i, column);
                const QString item = rs.text(i, QString::fromLatin1(k.stockCode));
                const QString warehouse = rs.text(i, u"KODEGDG");
                const int year = int(rs.integer(i, u"TAHUN"));
                const int month = int(rs.integer(i, u"BULAN"));
                const Key key = keyOf(k.kind, item, warehouse, year, month, s.movement);
                auto found = rows.find(key);
                if (found == rows.end()) {
                    if (stored.isZero())
                        continue;
                    found = rows.emplace(key, StockDifference{k.kind, item, warehouse, month, year,
                                                              column, Fixed4(), Fixed4()})
                                .first;
                }
                found->second.stored = stored;
            }
        }
    }

    std::vector<StockDifference> differences;
    for (const auto &entry : rows) {
        if (entry.second.stored != entry.second.recomputed)
            differences.push_back(entry.second);
    }
    return differences;
}

} // namespace stok::server
