#include "server/stockcheck.h"

#include "core/documentkinds.h"
#include "database/database.h"
#include "database/sqlname.h"
#include "server/posting.h"
#include "server/production.h"

#include <map>
#include <set>
#include <tuple>

namespace stok::server {

namespace {

// Document lines that post one movement: their header (date, warehouse),
// the line's goods and quantity columns (in the line's unit, times the
// content column) and whether the line names its goods kind.
struct MovementSource
{
    Movement movement;
    QString header;
    QString lines;
    QString item;
    QString quantity;
    bool kindOnLine;
    // The kind of lines that name none.
    GoodsKind kind = GoodsKind::Dasar;
    // Empty: the quantity is in pieces already.
    QString content = QStringLiteral("ISI");
    // A condition on the lines (`l`) and its arguments.
    QString where = {};
    QVariantList args = {};
};

// Every movement of every kind of the catalogue, and what production
// consumed (dbPrdPakai) under its goods' kind.
const std::vector<MovementSource> &sources()
{
    static const std::vector<MovementSource> all = [] {
        std::vector<MovementSource> out;
        for (const DocumentTypeInfo &t : documentTypes()) {
            const QString header = name(t.header), lines = name(t.lines);
            const GoodsKind kind = t.goods.value_or(GoodsKind::Dasar);
            for (const LineMovement &m : t.moves)
                out.push_back({m.movement, header, lines, name(t.itemColumn), name(m.quantity),
                               !t.goods, kind});
            if (t.consumesMaterial)
                out.push_back({Movement::Material,
                               header,
                               QStringLiteral("dbPrdPakai"),
                               QStringLiteral("KODEBRG"),
                               QStringLiteral("QNT"),
                               true,
                               kind,
                               QString(),
                               QStringLiteral("l.JENISPRD=:0"),
                               {name(goodsKind(kind).text)}});
        }
        return out;
    }();
    return all;
}

// kind, item, warehouse, year, month, movement, and whether the column is the value
using Key = std::tuple<int, QString, QString, int, int, int, bool>;

Key keyOf(GoodsKind kind, const QString &item, const QString &warehouse, int year, int month,
          Movement movement, bool value = false)
{
    return {int(kind), item.toUpper(), warehouse.toUpper(), year, month, int(movement), value};
}

// One item's year in one warehouse: its January opening as stored and its
// closing, every movement of the year's rows summed with its sign.
struct Year
{
    GoodsKind kind;
    QString item;
    QString warehouse;
    StockAmount opening;
    StockAmount closing;
};

using YearKey = std::tuple<int, QString, QString, int>; // kind, item, warehouse, year

void addToYear(std::map<YearKey, Year> &years, const GoodsKindInfo &k, const RowSet &rs,
               qsizetype i)
{
    const QString item = rs.text(i, QString::fromLatin1(k.stockCode));
    const QString warehouse = rs.text(i, u"KODEGDG");
    const YearKey key{int(k.kind), item.toUpper(), warehouse.toUpper(),
                      int(rs.integer(i, u"TAHUN"))};
    Year &y = years.try_emplace(key, Year{k.kind, item, warehouse, {}, {}}).first->second;
    for (const MovementColumns &m : movements()) {
        const Fixed4 quantity = rs.fixed(i, name(m.quantity));
        const Fixed4 value = rs.fixed(i, name(m.value));
        if (m.sign < 0) {
            y.closing.quantity -= quantity;
            y.closing.value -= value;
        } else {
            y.closing.quantity += quantity;
            y.closing.value += value;
        }
    }
    if (rs.integer(i, u"BULAN") == 1) {
        const MovementColumns &opening = movementColumns(Movement::Opening);
        y.opening = {rs.fixed(i, name(opening.quantity)), rs.fixed(i, name(opening.value))};
    }
}

void compareOpening(std::map<Key, StockDifference> &rows, const Year &year, int number,
                    const StockAmount &stored, const StockAmount &closing)
{
    const MovementColumns &opening = movementColumns(Movement::Opening);
    rows[keyOf(year.kind, year.item, year.warehouse, number, 1, Movement::Opening)] = {
        year.kind,       year.item,       year.warehouse, 1, number, name(opening.quantity),
        stored.quantity, closing.quantity};
    rows[keyOf(year.kind, year.item, year.warehouse, number, 1, Movement::Opening, true)] = {
        year.kind, year.item,           year.warehouse, 1,
        number,    name(opening.value), stored.value,   closing.value};
}

// A January opens with the previous December's closing, per warehouse. The
// first year of an item in a warehouse has none: its opening is typed in. A
// year with rows of the kind is open for all its items, so an item and
// warehouse with rows the year before and none in it lacks its opening.
void compareOpenings(const std::map<YearKey, Year> &years, std::map<Key, StockDifference> &rows)
{
    std::set<std::pair<int, int>> open; // kind, year
    for (const auto &entry : years)
        open.emplace(std::get<0>(entry.first), std::get<3>(entry.first));
    for (const auto &[key, year] : years) {
        const auto &[kind, item, warehouse, number] = key;
        const auto previous = years.find({kind, item, warehouse, number - 1});
        if (previous != years.end())
            compareOpening(rows, year, number, year.opening, previous->second.closing);
        if (open.contains({kind, number + 1}) &&
            !years.contains({kind, item, warehouse, number + 1}))
            compareOpening(rows, year, number + 1, {}, year.closing);
    }
}

} // namespace

std::vector<StockDifference> checkStock(Database &db)
{
    std::map<Key, StockDifference> rows;

    for (const MovementSource &s : sources()) {
        const RowSet rs = db.query(
            QStringLiteral("select l.%1 as item, %2 as kind, h.KODEGDG, h.TANGGAL, l.%3 as qnt, "
                           "%4 as isi from %5 l join %6 h on h.NOBUKTI=l.NOBUKTI%7")
                .arg(s.item, s.kindOnLine ? QStringLiteral("l.JENISBRG") : QStringLiteral("''"),
                     s.quantity,
                     s.content.isEmpty() ? QStringLiteral("1") : QStringLiteral("l.") + s.content,
                     s.lines, s.header,
                     s.where.isEmpty() ? QString() : QStringLiteral(" where ") + s.where),
            s.args);
        QHash<QString, QString> warehouses;
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const QString kindText = rs.text(i, u"kind").trimmed();
            GoodsKind kind = s.kind;
            if (!kindText.isEmpty()) {
                const auto named = goodsKindOfText(kindText);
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
            d.recomputed += (rs.fixed(i, u"qnt") * rs.fixed(i, u"isi")).rounded(2);
        }
    }

    std::map<YearKey, Year> years;
    for (const GoodsKindInfo &k : goodsKinds()) {
        const RowSet rs = db.query(QStringLiteral("select * from %1").arg(name(k.stock)));
        for (qsizetype i = 0; i < rs.size(); ++i) {
            addToYear(years, k, rs, i);
            for (const MovementSource &s : sources()) {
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

    compareOpenings(years, rows);

    std::vector<StockDifference> differences;
    for (const auto &entry : rows) {
        if (entry.second.stored != entry.second.recomputed)
            differences.push_back(entry.second);
    }
    return differences;
}

} // namespace stok::server
