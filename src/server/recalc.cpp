#include "server/recalc.h"

#include "database/batchwriter.h"
#include "database/database.h"
#include "database/procedures.h"
#include "database/sqlname.h"
#include "database/streamcursor.h"
#include "server/goods.h"
#include "server/posting.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>

namespace stok::server {

namespace {

// The movements documents post. The recalculation rebuilds these and leaves
// the others (opening, transfers and the server's own) as they stand.
constexpr Movement kDocumentMovements[] = {
    Movement::Purchase,     Movement::PurchaseReturn, Movement::Sale,       Movement::SalesReturn,
    Movement::AdjustmentIn, Movement::AdjustmentOut,  Movement::Production, Movement::Material,
};
constexpr int kSlots = int(std::size(kDocumentMovements));

int slotOf(Movement movement)
{
    for (int i = 0; i < kSlots; ++i) {
        if (kDocumentMovements[i] == movement)
            return i;
    }
    return -1;
}

QDate dateOf(qint64 stamp)
{
    const qint64 day = stamp / 1000000;
    return QDate(int(day / 10000), int(day / 100 % 100), int(day % 100));
}

int monthOf(qint64 stamp)
{
    return int(stamp / 100000000 % 100);
}

qint64 periodStamp(Period p)
{
    return qint64(p.year) * 100 + p.month;
}

// The columns every line loader reads to place a line: where it is stored,
// its document and line number, its item, its entry and document dates, the
// header's warehouse, and the stock row its posting record names.
struct PlaceColumns
{
    PlaceColumns(const StreamCursor &r, const char *item)
        : rowKey(r.column("rowkey"))
        , number(r.column("NOBUKTI"))
        , urut(r.column("URUT"))
        , item(r.column(item))
        , entry(r.column("TGLINPUT"))
        , date(r.column("TANGGAL"))
        , warehouse(r.column("KODEGDG"))
        , postedWarehouse(r.column("STOKGDG"))
        , postedMonth(r.column("STOKBULAN"))
        , postedYear(r.column("STOKTAHUN"))
    {}
    int rowKey, number, urut, item, entry, date, warehouse, postedWarehouse, postedMonth,
        postedYear;
};

// Rows are found by where they were read; one another workstation moved
// meanwhile is not written, and the whole step is given up.
DatabaseError changedMeanwhile()
{
    return DatabaseError(
        QStringLiteral("Data berubah selama dihitung ulang; ulangi proses hitung ulang"));
}

struct ItemState;

// One document line of the range moving one item of the kind being done.
struct Event
{
    qint64 date = 0;  // document date
    int month = 0;    // of the date
    qint64 entry = 0; // the line's last save: the order within a day
    int source = 0;
    QString number;
    qint64 urut = 0;
    QVariant rowKey;  // where the line is stored
    qint64 place = 0; // the same as a number that sorts as the rows are stored
    QString item;
    ItemState *state = nullptr; // the item's, once grouped
    QString warehouse;
    CostRule rule = CostRule::Outflow;
    int slot = 0;    // of its (first) movement
    int slotOut = 0; // of its second, what goes out; else its first
    int table = 0;
    Fixed4 pieces;    // unit-1 pieces in (or out)
    Fixed4 piecesOut; // correction: pieces out
    Fixed4 value;     // purchase: net cost; production: material value
    QString sale;     // sales return: the sale it names
    // Consumption: the goods its production line makes, and their kind.
    QString product;
    GoodsKind made = GoodsKind::Dasar;
    // What the line holds now, and what it gets.
    Fixed4 oldHpp, oldQnt, oldValue, oldQntOut, oldValueOut;
    QString oldWarehouse;
    int oldMonth = 0, oldYear = 0;
    Fixed4 hpp, qnt, valueIn, qntOut, valueOut;
};

// One stock row of a month: its document movements, old and new.
struct RowState
{
    QString item;
    QString warehouse;
    bool stored = false;
    std::array<Fixed4, kSlots> oldQnt{}, oldValue{}, qnt{}, value{};
    Fixed4 oldRata;
    bool marked = false; // HITUNG 1: as the last recalculation left it
    StockAmount kept;    // the movements the recalculation leaves alone
    QVariant rowKey;     // where a stored row is
    qint64 place = 0;
};

struct Master
{
    QString code;
    Fixed4 average;
    qint64 setAt = 0; // TAHUNAVG * 100 + BULANAVG
    qint64 dateSet = 0;
    Fixed4 buyPrice;
    QVariant rowKey; // where it is stored
    qint64 place = 0;
};

struct MonthState
{
    std::map<QString, RowState> rows; // by warehouse, upper case
    Fixed4 average;                   // at the end of the month
};

struct ItemState
{
    std::vector<int> events;
    std::map<int, MonthState> months; // those with rows or lines
    StockAmount before;               // the year's months before the range
    // The master as the month passes leave it, when the item has one.
    std::optional<Master> master;
    // The month-end average of the latest month done, the HRGRATA a later
    // month would find on the rows before it.
    std::optional<Fixed4> lastAverage;
    // Something of the item was written: what follows the range started
    // from other values.
    bool changed = false;
};

// The first line of a sale per item, whose cost a return naming the sale takes.
struct SaleLine
{
    qint64 urut = 0;
    StockAmount sold;
};

// What a line's posting record gets, column by column.
using LineValue = RewriteRows::Value;
struct LineColumn
{
    const char *name;
    BatchType type;
    LineValue (*value)(const Event &e, int year);
};

const LineColumn kHpp{"HPP", BatchType::Decimal,
                      [](const Event &e, int) -> LineValue { return e.hpp; }};
// The stock row the line posted to.
const LineColumn kPlace[] = {
    {"STOKGDG", BatchType::Text, [](const Event &e, int) -> LineValue { return &e.warehouse; }},
    {"STOKBULAN", BatchType::Integer, [](const Event &e, int) -> LineValue { return e.month; }},
    {"STOKTAHUN", BatchType::Integer, [](const Event &, int year) -> LineValue { return year; }},
};

// How a line table keeps what its lines posted: a document's lines their
// HPP and, for each movement of their kind, its pieces and value (the
// first movement's what came in, a second's what went out); the material
// production consumed (dbPrdPakai) only its value. Both keep the stock row.
struct LineTable
{
    QString table;
    std::vector<LineColumn> columns;
    bool consumption = false;
    bool recordsOut = false; // a second movement
};

LineTable documentLines(const DocumentTypeInfo &type)
{
    const LineMovement &first = type.moves.front();
    LineTable t{QString::fromLatin1(type.lines),
                {kHpp,
                 {first.postedQuantity, BatchType::Decimal,
                  [](const Event &e, int) -> LineValue { return e.qnt; }},
                 {first.postedValue, BatchType::Decimal,
                  [](const Event &e, int) -> LineValue { return e.valueIn; }}}};
    if (type.moves.size() > 1) {
        const LineMovement &second = type.moves[1];
        t.recordsOut = true;
        t.columns.push_back({second.postedQuantity, BatchType::Decimal,
                             [](const Event &e, int) -> LineValue { return e.qntOut; }});
        t.columns.push_back({second.postedValue, BatchType::Decimal,
                             [](const Event &e, int) -> LineValue { return e.valueOut; }});
    }
    t.columns.insert(t.columns.end(), std::begin(kPlace), std::end(kPlace));
    return t;
}

LineTable consumptionLines()
{
    LineTable t{
        QStringLiteral("dbPrdPakai"),
        {{"NILAI", BatchType::Decimal, [](const Event &e, int) -> LineValue { return e.valueIn; }}},
        true};
    t.columns.insert(t.columns.end(), std::begin(kPlace), std::end(kPlace));
    return t;
}

// A table's changed lines as the database layer writes them back, each
// value taken from the line's event as it is written.
class ChangedLines final : public RewriteRows
{
public:
    // `lines` in storage order.
    ChangedLines(const std::vector<LineColumn> &columns, int year,
                 const std::vector<const Event *> &lines)
        : m_columns(columns)
        , m_year(year)
        , m_lines(lines)
    {}

    qsizetype size() const override { return qsizetype(m_lines.size()); }
    const QVariant &rowKey(qsizetype row) const override { return m_lines[size_t(row)]->rowKey; }
    qint64 place(qsizetype row) const override { return m_lines[size_t(row)]->place; }
    Value value(qsizetype row, int column) const override
    {
        return m_columns[size_t(column)].value(*m_lines[size_t(row)], m_year);
    }

private:
    const std::vector<LineColumn> &m_columns;
    int m_year;
    const std::vector<const Event *> &m_lines;
};

// Months of one year of one kind, for one item, a few or all. Each item's
// months are done in calendar order from what the month before left, as
// separate month passes would find it in the database; reading and writing
// the whole range at once saves a statement per table and month.
class RangePass final
{
public:
    // `item` empty and `only` empty: every item with lines or rows in the range.
    RangePass(Database &db, GoodsKind kind, Period from, Period to, const QString &item,
              QStringList only = {})
        : m_db(db)
        , m_kind(kind)
        , m_info(goodsKind(kind))
        , m_year(from.year)
        , m_first(from.month)
        , m_last(to.month)
        , m_item(item)
        , m_only(std::move(only))
        , m_start(QDate(from.year, from.month, 1), QTime(0, 0))
        , m_next(QDateTime(QDate(to.year, to.month, 1), QTime(0, 0)).addMonths(1))
    {}

    int run(const RecalcProgress &progress);

private:
    QVariantList monthArgs() const { return {m_start, m_next}; }
    QString itemFilter(const QString &column, QVariantList &args) const;
    QString kindFilter(const QString &alias) const;
    StreamRows streamRows() const;
    QString warehouse(const QString &code);
    Event placed(const StreamCursor &rs, const PlaceColumns &c, int table);
    int addTable(LineTable table);
    void loadLines(const DocumentTypeInfo &type);
    void loadSaleLines(const DocumentTypeInfo &returns);
    void loadConsumption();
    void loadRows();
    void loadMasters();
    std::optional<Fixed4> startAverage(const QString &key, const ItemState &state, int month);
    void replay(const QString &key, ItemState &state);
    void write();
    void writeLines(BatchPipeline *batches);
    void writeRows(BatchPipeline *batches);
    void writeMasters(BatchPipeline *batches);
    void markFollowing();
    void markProducts();

    Database &m_db;
    GoodsKind m_kind;
    const GoodsKindInfo &m_info;
    int m_year;
    int m_first; // months of m_year
    int m_last;
    QString m_item;
    QStringList m_only; // the items to do, when not all
    QDateTime m_start;
    QDateTime m_next;
    std::vector<Event> m_events;
    std::vector<LineTable> m_tables;
    std::map<QString, ItemState> m_items; // by item, upper case
    QHash<QString, Master> m_masters;
    QHash<QString, Fixed4> m_previousRata;
    QHash<QString, QString> m_warehouses;
    std::pair<QString, QString> m_lastWarehouse; // as spelt, and as posted
    QHash<QString, SaleLine> m_sales;            // sale number and item, upper case
    // Goods whose production consumed material of another value, by kind:
    // the earliest month of each (upper case: as spelt, month).
    std::map<GoodsKind, std::map<QString, std::pair<QString, int>>> m_products;
};

// `column` is among the items the list holds: placeholders after `args`'s.
QString inItems(const QString &column, const QStringList &items, QVariantList &args)
{
    QStringList marks;
    for (const QString &item : items) {
        args.append(item);
        marks.append(QStringLiteral(":%1").arg(args.size() - 1));
    }
    return QStringLiteral("%1 in (%2)").arg(column, marks.join(u", "));
}

QString RangePass::itemFilter(const QString &column, QVariantList &args) const
{
    if (!m_item.isEmpty()) {
        args.append(m_item);
        return QStringLiteral(" and %1=:%2").arg(column).arg(args.size() - 1);
    }
    if (m_only.isEmpty())
        return {};
    return QStringLiteral(" and ") + inItems(column, m_only, args);
}

// Lines (`alias`) that name the kind being done, whose text is :2; a line
// that names none holds base goods.
QString RangePass::kindFilter(const QString &alias) const
{
    return (m_kind == GoodsKind::Dasar ? QStringLiteral(" and (%1.JENISBRG=:2 or "
                                                        "coalesce(%1.JENISBRG,'')='')")
                                       : QStringLiteral(" and %1.JENISBRG=:2"))
        .arg(alias);
}

// Runs `sql`, whose `%1` takes inItems() of `column`, for the items some
// hundreds at a time, each time with `args` first.
void execForItems(Database &db, const QString &sql, const QString &column, const QVariantList &args,
                  const QStringList &items)
{
    constexpr qsizetype kChunk = 500;
    for (qsizetype i = 0; i < items.size(); i += kChunk) {
        QVariantList values = args;
        const QString in = inItems(column, items.mid(i, kChunk), values);
        db.exec(sql.arg(in), values);
    }
}

// A pass over a whole kind streams each read through a cursor; one item's
// few rows are read at once through the layer's kept statements, which the
// next item's pass uses again.
StreamRows RangePass::streamRows() const
{
    return m_item.isEmpty() ? StreamRows::Many : StreamRows::Few;
}

QString RangePass::warehouse(const QString &code)
{
    // Most lines name the warehouse of the line before.
    if (code == m_lastWarehouse.first)
        return m_lastWarehouse.second;
    const QString key = code.trimmed().toUpper();
    auto found = m_warehouses.constFind(key);
    if (found == m_warehouses.constEnd())
        found = m_warehouses.insert(key, postingWarehouse(m_db, code));
    m_lastWarehouse = {code, *found};
    return *found;
}

// An event with what places it: its line, document, item, dates and
// warehouse; the loader adds the rule and the amounts.
Event RangePass::placed(const StreamCursor &rs, const PlaceColumns &c, int table)
{
    Event e;
    e.date = rs.stamp(c.date);
    e.month = monthOf(e.date);
    e.entry = rs.stamp(c.entry);
    e.source = table;
    e.table = table;
    e.rowKey = rs.rowKey(c.rowKey);
    e.place = rowKeyPlace(e.rowKey);
    e.number = rs.text(c.number);
    e.urut = rs.integer(c.urut);
    e.item = rs.text(c.item);
    e.warehouse = warehouse(rs.text(c.warehouse));
    e.oldWarehouse = rs.text(c.postedWarehouse);
    e.oldMonth = int(rs.integer(c.postedMonth));
    e.oldYear = int(rs.integer(c.postedYear));
    return e;
}

int RangePass::addTable(LineTable table)
{
    m_tables.push_back(std::move(table));
    return int(m_tables.size()) - 1;
}

// The lines of one document kind of the catalogue that move goods of the
// kind being done, in the range's dates: what places each line (PlaceColumns),
// its quantities, what it posted, and what its cost rule values it by.
void RangePass::loadLines(const DocumentTypeInfo &type)
{
    if (!type.rule || (type.goods ? *type.goods != m_kind : !m_info.onTradeLines))
        return;
    const CostRule rule = *type.rule;
    // A purchase is priced by its line and its header's terms; production
    // comes in at what its lines consumed; a sales return at the sale it names.
    const bool priced = rule == CostRule::OwnCost && !type.consumesMaterial;
    const bool returned = rule == CostRule::SalesReturn;
    const QString item = QStringLiteral("l.") + name(type.itemColumn);
    QVariantList args = monthArgs();
    QString filter;
    if (!type.goods || type.consumesMaterial)
        args.append(name(m_info.text));
    if (!type.goods)
        filter = kindFilter(QStringLiteral("l"));
    filter += itemFilter(item, args);
    // Each movement's quantity and what the line recorded of it.
    QString columns = QStringLiteral("l.ISI, l.HPP");
    for (const LineMovement &m : type.moves)
        columns += QStringLiteral(", l.%1, l.%2, l.%3")
                       .arg(name(m.quantity), name(m.postedQuantity), name(m.postedValue));
    QString joins;
    if (priced)
        columns += QStringLiteral(", l.HARGA, l.DISCRP, h.DISC, h.PPN, h.KURS");
    if (returned)
        columns += QStringLiteral(", h.%1 as link").arg(name(type.linkColumn));
    if (type.consumesMaterial) {
        columns += QStringLiteral(", m.material");
        // One pass over the consumption instead of a look-up per line
        // (on PostgreSQL two fifths of reading the production).
        joins = QStringLiteral(" left join (select p.NOBUKTI, p.URUT, sum(p.NILAI) as material "
                               "from dbPrdPakai p where p.JENISPRD=:2 group by p.NOBUKTI, "
                               "p.URUT) m on m.NOBUKTI=l.NOBUKTI and m.URUT=l.URUT");
    }
    StreamCursor rs = m_db.stream(
        QStringLiteral("select %1 as rowkey, l.NOBUKTI, l.URUT, %2 as item, %3, l.STOKGDG, "
                       "l.STOKBULAN, l.STOKTAHUN, %4 as TGLINPUT, %5 as TANGGAL, h.KODEGDG "
                       "from %6 l join %7 h on h.NOBUKTI=l.NOBUKTI%8 "
                       "where h.TANGGAL>=:0 and h.TANGGAL<:1")
                .arg(m_db.rowKeySql(QStringLiteral("l")), item, columns,
                     m_db.stampSql(QStringLiteral("l.TGLINPUT")),
                     m_db.stampSql(QStringLiteral("h.TANGGAL")), name(type.lines),
                     name(type.header), joins) +
            filter,
        args, streamRows());
    const PlaceColumns place(rs, "item");
    const int cIsi = rs.column("ISI"), cHpp = rs.column("HPP");
    const LineMovement &in = type.moves.front();
    const bool twoMoves = type.moves.size() > 1;
    const LineMovement &out = type.moves.back(); // a second: what goes out
    const int cQnt = rs.column(in.quantity), cStokQnt = rs.column(in.postedQuantity),
              cStokNilai = rs.column(in.postedValue);
    const int cOut = rs.column(out.quantity), cQntOut = rs.column(out.postedQuantity),
              cNilaiOut = rs.column(out.postedValue);
    const int cHarga = priced ? rs.column("HARGA") : -1, cDisc = priced ? rs.column("DISCRP") : -1,
              cHDisc = priced ? rs.column("DISC") : -1, cPpn = priced ? rs.column("PPN") : -1,
              cKurs = priced ? rs.column("KURS") : -1;
    const int cLink = returned ? rs.column("link") : -1;
    const int cMaterial = type.consumesMaterial ? rs.column("material") : -1;
    const int table = addTable(documentLines(type));
    const int slot = slotOf(in.movement), slotOut = slotOf(out.movement);
    while (rs.next()) {
        Event e = placed(rs, place, table);
        e.rule = rule;
        e.slot = slot;
        e.slotOut = slotOut;
        const Fixed4 qnt = rs.amount(cQnt);
        const Fixed4 isi = rs.amount(cIsi);
        e.pieces = qnt * isi;
        if (twoMoves) {
            e.piecesOut = rs.amount(cOut) * isi;
            e.oldQntOut = rs.amount(cQntOut);
            e.oldValueOut = rs.amount(cNilaiOut);
        } else if (priced) {
            e.value = purchaseLineCost(qnt, rs.amount(cHarga), rs.amount(cDisc),
                                       {rs.amount(cHDisc), rs.text(cPpn), rs.amount(cKurs)});
        } else if (returned) {
            e.sale = rs.text(cLink).trimmed();
        } else if (type.consumesMaterial) {
            e.value = rs.amount(cMaterial);
        }
        e.oldHpp = rs.amount(cHpp);
        e.oldQnt = rs.amount(cStokQnt);
        e.oldValue = rs.amount(cStokNilai);
        m_events.push_back(std::move(e));
    }
}

// The lines of the sales the range's returns (`returns`) name, with their
// cost as it stands: the first line of each item gives a return its cost.
void RangePass::loadSaleLines(const DocumentTypeInfo &returns)
{
    if (returns.rule != CostRule::SalesReturn || !m_info.onTradeLines)
        return;
    const DocumentTypeInfo &sales = documentType(*returns.returnsFrom);
    const QString item = QStringLiteral("s.") + name(sales.itemColumn);
    QVariantList args = monthArgs();
    args.append(name(m_info.text));
    StreamCursor rs = m_db.stream(
        QStringLiteral("select s.NOBUKTI, s.URUT, %1 as item, s.STOKQNT, s.STOKNILAI from %2 s "
                       "where s.NOBUKTI in (select h.%3 from %4 h where h.TANGGAL>=:0 "
                       "and h.TANGGAL<:1)")
                .arg(item, name(sales.lines), name(returns.linkColumn), name(returns.header)) +
            kindFilter(QStringLiteral("s")) + itemFilter(item, args),
        args, streamRows());
    const int cNumber = rs.column("NOBUKTI"), cUrut = rs.column("URUT"), cItem = rs.column("item"),
              cQnt = rs.column("STOKQNT"), cValue = rs.column("STOKNILAI");
    while (rs.next()) {
        const QString key = rs.text(cNumber).toUpper() + u'\n' + rs.text(cItem).toUpper();
        const qint64 urut = rs.integer(cUrut);
        auto found = m_sales.find(key);
        if (found == m_sales.end() || urut < found->urut)
            m_sales.insert(key, {urut, {rs.amount(cQnt), rs.amount(cValue)}});
    }
}

// Goods of the kind consumed by the month's production of any kind.
void RangePass::loadConsumption()
{
    for (const BillOfMaterials &bom : billsOfMaterials()) {
        // The texts the consumption rows may name this kind by.
        QStringList texts{name(m_info.text)};
        for (const ComponentKind &c : bom.components) {
            if (c.kind == m_kind && !texts.contains(c.text, Qt::CaseInsensitive))
                texts.append(c.text);
        }
        const GoodsKindInfo &made = goodsKind(bom.owner);
        const DocumentTypeInfo &production = *productionOf(bom.owner);
        QVariantList args = monthArgs();
        args.append(name(made.text));
        QStringList placeholders;
        for (const QString &t : texts) {
            args.append(t);
            placeholders.append(QStringLiteral(":%1").arg(args.size() - 1));
        }
        const QString filter = itemFilter(QStringLiteral("p.KODEBRG"), args);
        StreamCursor rs = m_db.stream(
            QStringLiteral(
                "select %4 as rowkey, p.JENISPRD, p.JENISBRG, p.NOBUKTI, p.URUT, p.KODEBRG, p.QNT, "
                "p.NILAI, p.STOKGDG, p.STOKBULAN, p.STOKTAHUN, %5 as TGLINPUT, %6 as TANGGAL, "
                "h.KODEGDG, l.%7 as product from dbPrdPakai p join %1 h on h.NOBUKTI=p.NOBUKTI "
                "left join %2 l on l.NOBUKTI=p.NOBUKTI and l.URUT=p.URUT "
                "where h.TANGGAL>=:0 and h.TANGGAL<:1 and p.JENISPRD=:2 "
                "and p.JENISBRG in (%3)")
                    .arg(name(production.header), name(production.lines), placeholders.join(u", "),
                         m_db.rowKeySql(QStringLiteral("p")))
                    .arg(m_db.stampSql(QStringLiteral("l.TGLINPUT")),
                         m_db.stampSql(QStringLiteral("h.TANGGAL")), name(production.itemColumn)) +
                filter,
            args, streamRows());
        const PlaceColumns place(rs, "KODEBRG");
        const int cQnt = rs.column("QNT"), cNilai = rs.column("NILAI"),
                  cProduct = rs.column("product");
        const int table = addTable(consumptionLines());
        while (rs.next()) {
            Event e = placed(rs, place, table);
            e.rule = CostRule::Material;
            e.made = bom.owner;
            e.product = rs.text(cProduct);
            e.slot = slotOf(Movement::Material);
            e.slotOut = e.slot;
            e.pieces = rs.amount(cQnt);
            e.oldValue = rs.amount(cNilai);
            e.oldQnt = e.pieces.rounded(2);
            m_events.push_back(std::move(e));
        }
    }
}

// The range's stock rows and the year's totals before the range.
void RangePass::loadRows()
{
    const QString stock = name(m_info.stock), code = name(m_info.stockCode);
    {
        QVariantList args{m_year, m_first, m_last};
        StreamCursor rs = m_db.stream(
            QStringLiteral("select s.*, %2 as rowkey from %1 s where s.TAHUN=:0 and s.BULAN>=:1 "
                           "and s.BULAN<=:2")
                    .arg(stock, m_db.rowKeySql(QStringLiteral("s"))) +
                itemFilter(QStringLiteral("s.") + code, args),
            args, streamRows());
        const int cItem = rs.column(m_info.stockCode), cGdg = rs.column("KODEGDG"),
                  cMonth = rs.column("BULAN"), cRata = rs.column("HRGRATA"),
                  cMarker = rs.column("HITUNG"), cRowKey = rs.column("rowkey");
        std::vector<std::pair<int, int>> slotColumns;
        std::vector<std::tuple<int, int, int>> keptColumns; // quantity, value, sign
        for (const MovementColumns &m : movements()) {
            const int slot = slotOf(m.movement);
            if (slot >= 0)
                slotColumns.emplace_back(rs.column(m.quantity), rs.column(m.value));
            else
                keptColumns.emplace_back(rs.column(m.quantity), rs.column(m.value), m.sign);
        }
        while (rs.next()) {
            const QString item = rs.text(cItem);
            const QString wh = rs.text(cGdg);
            RowState &r =
                m_items[item.toUpper()].months[int(rs.integer(cMonth))].rows[wh.toUpper()];
            r.item = item;
            r.warehouse = wh;
            r.stored = true;
            r.rowKey = rs.rowKey(cRowKey);
            r.place = rowKeyPlace(r.rowKey);
            for (int s = 0; s < kSlots; ++s) {
                r.oldQnt[size_t(s)] = rs.amount(slotColumns[size_t(s)].first);
                r.oldValue[size_t(s)] = rs.amount(slotColumns[size_t(s)].second);
            }
            for (const auto &[q, v, sign] : keptColumns) {
                r.kept.quantity += sign > 0 ? rs.amount(q) : -rs.amount(q);
                r.kept.value += sign > 0 ? rs.amount(v) : -rs.amount(v);
            }
            r.oldRata = rs.amount(cRata);
            r.marked = rs.integer(cMarker) == 1;
        }
    }
    QVariantList args{m_year, m_first};
    StreamCursor rs = m_db.stream(
        QStringLiteral("select s.%1 as item, sum(%2) as qnt, sum(%3) as nilai from %4 s "
                       "where s.TAHUN=:0 and s.BULAN<:1")
                .arg(code, stockBalance(QStringLiteral("s")),
                     stockValueBalance(QStringLiteral("s")), stock) +
            itemFilter(QStringLiteral("s.") + code, args) +
            QStringLiteral(" group by s.%1").arg(code),
        args, streamRows());
    const int cItem = rs.column("item"), cQnt = rs.column("qnt"), cValue = rs.column("nilai");
    while (rs.next()) {
        const QString key = rs.text(cItem).toUpper();
        // Only items with something to do in the range.
        auto found = m_items.find(key);
        if (found != m_items.end())
            found->second.before = {rs.amount(cQnt), rs.amount(cValue)};
    }
}

void RangePass::loadMasters()
{
    QVariantList args;
    const QString code = name(m_info.code);
    StreamCursor rs = m_db.stream(
        QStringLiteral("select m.%1 as item, m.HRGAVG, m.TGLAVG, m.BULANAVG, m.TAHUNAVG, "
                       "m.HRGBELI_1, %3 as rowkey from %2 m where 1=1")
                .arg(code, name(m_info.master), m_db.rowKeySql(QStringLiteral("m"))) +
            itemFilter(QStringLiteral("m.") + code, args),
        args, streamRows());
    const int cItem = rs.column("item"), cAvg = rs.column("HRGAVG"), cDate = rs.column("TGLAVG"),
              cMonth = rs.column("BULANAVG"), cYear = rs.column("TAHUNAVG"),
              cBuy = rs.column("HRGBELI_1"), cRowKey = rs.column("rowkey");
    while (rs.next()) {
        Master m;
        m.code = rs.text(cItem);
        m.average = rs.amount(cAvg);
        m.setAt = qint64(rs.integer(cYear)) * 100 + rs.integer(cMonth);
        m.dateSet = rs.stamp(cDate);
        m.buyPrice = rs.amount(cBuy);
        m.rowKey = rs.rowKey(cRowKey);
        m.place = rowKeyPlace(m.rowKey);
        m_masters.insert(rs.text(cItem).toUpper(), m);
    }
    // The HRGRATA each item's last month before the range left (the highest
    // of its rows there), read at once: looked up item by item as the range
    // starts it was a statement per item, on PostgreSQL a round trip each.
    // An item with no month before the range has none, which is 0.
    args = {m_year, m_first};
    const QString stockCode = name(m_info.stockCode), stock = name(m_info.stock);
    StreamCursor rata = m_db.stream(
        QStringLiteral("select s.%1 as item, max(s.HRGRATA) as rata from %2 s join "
                       "(select p.%1 as code, max(p.TAHUN * 100 + p.BULAN) as latest from %2 p "
                       "where (p.TAHUN<:0 or (p.TAHUN=:0 and p.BULAN<:1))%3 group by p.%1) l "
                       "on l.code=s.%1 and s.TAHUN * 100 + s.BULAN=l.latest group by s.%1")
            .arg(stockCode, stock, itemFilter(QStringLiteral("p.") + stockCode, args)),
        args, streamRows());
    const int rItem = rata.column("item"), rRata = rata.column("rata");
    while (rata.next())
        m_previousRata.insert(rata.text(rItem).toUpper(), rata.amount(rRata));
    for (const auto &[key, state] : m_items) {
        if (!m_previousRata.contains(key))
            m_previousRata.insert(key, Fixed4());
    }
}

// The average the item enters a month with: the master's when nothing set
// it since the month began; otherwise the month-end average the last
// recalculated month before this one left on its rows. Unknown when no
// earlier month left one (or left 0, as rows the posting made do).
std::optional<Fixed4> RangePass::startAverage(const QString &key, const ItemState &state, int month)
{
    if (state.master && state.master->setAt < periodStamp({month, m_year}))
        return state.master->average;
    if (state.lastAverage)
        return *state.lastAverage;
    Fixed4 rata;
    const auto previous = m_previousRata.constFind(key);
    if (month == m_first && previous != m_previousRata.constEnd()) {
        rata = *previous;
    } else {
        const RowSet rs = m_db.query(
            QStringLiteral("select HRGRATA from %1 where %2=:0 and (TAHUN<:1 or (TAHUN=:1 and "
                           "BULAN<:2)) order by TAHUN desc, BULAN desc limit 1")
                .arg(name(m_info.stock), name(m_info.stockCode)),
            {key, m_year, month});
        if (!rs.isEmpty())
            rata = rs.fixed(0, u"HRGRATA");
    }
    if (rata.isZero())
        return std::nullopt;
    return rata;
}

// The item's lines in date and entry order, valued by the posting rule,
// month by month.
void RangePass::replay(const QString &key, ItemState &state)
{
    std::vector<int> &order = state.events;
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const Event &x = m_events[size_t(a)], &y = m_events[size_t(b)];
        return std::tie(x.date, x.entry, x.source, x.number, x.urut) <
               std::tie(y.date, y.entry, y.source, y.number, y.urut);
    });
    const auto master = m_masters.constFind(key);
    if (master != m_masters.constEnd())
        state.master = *master;
    const Fixed4 buyPrice = state.master ? state.master->buyPrice : Fixed4();
    StockAmount before = state.before;
    bool setInRange = false;
    auto next = order.cbegin();
    for (auto &[month, monthState] : state.months) {
        std::map<QString, RowState> &rows = monthState.rows;
        // The average the month starts at: the last month's, or value /
        // quantity of the stock before it; only with none, what the rows
        // and the master knew before the range.
        Fixed4 start;
        if (state.lastAverage)
            start = *state.lastAverage;
        else if (before.quantity > Fixed4())
            start = (before.value / before.quantity).rounded(2);
        else
            start = startAverage(key, state, month).value_or(Fixed4());
        Valuation stock(before, start, buyPrice);
        qint64 dateSet = 0;
        // The opening typed into the month's rows (and the other movements
        // no document makes) come in before the month's first document.
        StockAmount kept;
        for (const auto &[wh, row] : rows) {
            kept.quantity += row.kept.quantity;
            kept.value += row.kept.value;
        }
        if (!kept.quantity.isZero() || !kept.value.isZero()) {
            stock.in(kept.quantity, kept.value);
            if (stock.averageMoved())
                dateSet = (qint64(m_year) * 10000 + month * 100 + 1) * 1000000;
        }

        // As the posting procedures post: an inflow sets the average (and
        // its date), an outflow only where it moves it by rounding.
        class Moves final : public StockMoves
        {
        public:
            Moves(Valuation &stock, qint64 &dateSet, std::map<QString, RowState> &rows, Event &e,
                  int outSlot)
                : m_stock(stock)
                , m_dateSet(dateSet)
                , m_rows(rows)
                , m_e(e)
                , m_outSlot(outSlot)
            {}
            StockAmount in(Fixed4 pieces, const InflowValue &value) override
            {
                const StockAmount a{pieces.rounded(2), value(m_stock).rounded(2)};
                m_stock.in(a.quantity, a.value);
                if (a.quantity > Fixed4() || m_stock.averageMoved())
                    m_dateSet = m_e.date;
                post(m_e.slot, a);
                return a;
            }
            Valuation::Taken out(Fixed4 pieces, Shortage shortage) override
            {
                const Fixed4 quantity = pieces.rounded(2);
                const Valuation::Taken t = m_stock.out(quantity, shortage);
                if (m_stock.averageMoved())
                    m_dateSet = m_e.date;
                post(m_outSlot, {quantity, t.value});
                return t;
            }

        private:
            // Into the row of the line's warehouse, as the stock rows hold it.
            void post(int slot, const StockAmount &a)
            {
                RowState &r = m_rows[m_e.warehouse.toUpper()];
                if (r.item.isEmpty()) {
                    r.item = m_e.item;
                    r.warehouse = m_e.warehouse;
                }
                r.qnt[size_t(slot)] += a.quantity;
                r.value[size_t(slot)] += a.value;
            }

            Valuation &m_stock;
            qint64 &m_dateSet;
            std::map<QString, RowState> &m_rows;
            Event &m_e;
            int m_outSlot;
        };

        for (; next != order.cend() && m_events[size_t(*next)].month == month; ++next) {
            Event &e = m_events[size_t(*next)];
            e.qnt = e.pieces.rounded(2);
            e.qntOut = e.piecesOut.rounded(2);
            LineMove move{e.pieces, e.piecesOut, e.value, std::nullopt};
            if (e.rule == CostRule::SalesReturn) {
                const auto found = m_sales.constFind(e.sale.toUpper() + u'\n' + e.item.toUpper());
                if (!e.sale.isEmpty() && found != m_sales.constEnd())
                    move.sold = found->sold;
            }
            Moves moves(stock, dateSet, rows, e, e.slotOut);
            const LineCost cost = runRule(e.rule, move, moves);
            e.hpp = cost.hpp;
            const bool outflow = e.rule == CostRule::Outflow || e.rule == CostRule::Material;
            e.valueIn = outflow ? cost.out.value : cost.in.value;
            e.valueOut = cost.out.value;
            // A sale's cost is what a return naming it comes back at.
            if (e.rule == CostRule::Outflow && e.slot == slotOf(Movement::Sale)) {
                const QString sale = e.number.toUpper() + u'\n' + e.item.toUpper();
                auto found = m_sales.find(sale);
                if (found != m_sales.end() && e.urut <= found->urut)
                    *found = {e.urut, {e.qnt, e.valueIn}};
            }
        }
        const Fixed4 average = stock.average();
        monthState.average = average;
        state.lastAverage = average;
        // The master takes the month-end average when the month set it.
        if (dateSet != 0 && state.master) {
            setInRange = true;
            const QDate date = dateOf(dateSet);
            state.master->average = average;
            state.master->dateSet = dateSet;
            state.master->setAt = periodStamp({date.month(), date.year()});
        }
        // The next month starts from the whole of this month's rows.
        for (const auto &[wh, row] : rows) {
            before.quantity += row.kept.quantity;
            before.value += row.kept.value;
            for (int s = 0; s < kSlots; ++s) {
                const bool in = movementColumns(kDocumentMovements[s]).sign > 0;
                before.quantity += in ? row.qnt[size_t(s)] : -row.qnt[size_t(s)];
                before.value += in ? row.value[size_t(s)] : -row.value[size_t(s)];
            }
        }
    }
    // A master set within the range by no line the range holds now (a line
    // deleted since) takes the range's own average, as if that line had never
    // been posted; when it was set is no longer known.
    if (state.master && !setInRange && state.lastAverage &&
        state.master->setAt >= periodStamp({m_first, m_year}) &&
        state.master->setAt <= periodStamp({m_last, m_year})) {
        state.master->average = *state.lastAverage;
        state.master->dateSet = 0;
        state.master->setAt = 0;
    }
}

void RangePass::write()
{
    // A pass over a whole kind writes one batch while it builds the next; a
    // pass over one item writes a few rows through statements kept prepared.
    std::optional<BatchPipeline> pipeline;
    if (m_item.isEmpty())
        pipeline.emplace(m_db);
    BatchPipeline *const batches = pipeline ? &*pipeline : nullptr;
    try {
        writeLines(batches);
        writeRows(batches);
        writeMasters(batches);
        if (pipeline)
            pipeline->finish();
    } catch (const DatabaseError &e) {
        if (e.kind() == DatabaseError::Kind::Moved)
            throw changedMeanwhile();
        throw;
    }
}

// Lines: only those whose values or posting record change.
void RangePass::writeLines(BatchPipeline *batches)
{
    std::vector<std::vector<const Event *>> changedLines(m_tables.size());
    for (const Event &e : m_events) {
        const bool samePlace = (e.oldWarehouse == e.warehouse ||
                                e.oldWarehouse.compare(e.warehouse, Qt::CaseInsensitive) == 0) &&
                               e.oldMonth == e.month && e.oldYear == m_year;
        const LineTable &lines = m_tables[size_t(e.table)];
        const bool same =
            samePlace && e.oldValue == e.valueIn &&
            (lines.consumption ||
             (e.oldHpp == e.hpp && e.oldQnt == e.qnt &&
              (!lines.recordsOut || (e.oldQntOut == e.qntOut && e.oldValueOut == e.valueOut))));
        if (same)
            continue;
        changedLines[size_t(e.table)].push_back(&e);
        e.state->changed = true;
        // The production line this row is material of is worth another value.
        if (lines.consumption && e.oldValue != e.valueIn) {
            auto [at, added] =
                m_products[e.made].try_emplace(e.product.toUpper(), e.product, e.month);
            if (!added)
                at->second.second = std::min(at->second.second, e.month);
        }
    }
    // In each table's storage order: the writes then walk it once instead
    // of jumping about it item by item. Only the changed lines are sorted:
    // after a small change, a few among a year's.
    for (std::vector<const Event *> &lines : changedLines)
        std::sort(lines.begin(), lines.end(),
                  [](const Event *x, const Event *y) { return x->place < y->place; });
    for (size_t t = 0; t < m_tables.size(); ++t) {
        const std::vector<LineColumn> &columns = m_tables[t].columns;
        BatchColumns sets;
        for (const LineColumn &c : columns)
            sets.push_back({QLatin1String(c.name), c.type});
        m_db.rewrite(m_tables[t].table, sets, ChangedLines(columns, m_year, changedLines[t]),
                     batches);
    }
}

// Stock rows: every document movement set, and the month-end average; only
// rows where one of them changes. Every row of the range is then as this
// recalculation leaves it (HITUNG 1): those written carry it, the others
// where they did not hold it get it alone.
void RangePass::writeRows(BatchPipeline *batches)
{
    const auto money = [](Fixed4 v) { return QVariant::fromValue(v); };
    BatchColumns sets;
    for (const Movement m : kDocumentMovements) {
        for (const char *c : {movementColumns(m).quantity, movementColumns(m).value})
            sets.push_back({name(c), BatchType::Decimal});
    }
    sets.push_back({QStringLiteral("HRGRATA"), BatchType::Decimal});
    sets.push_back({QStringLiteral("HITUNG"), BatchType::Integer});
    // Rows read are updated where they were read (on PostgreSQL an update
    // on the row's own page, without index entries); the others are new,
    // inserted in key order without the look-up an upsert makes first.
    const QString stock = name(m_info.stock);
    BatchWriter updates = m_db.updates(stock, sets, batches);
    BatchColumns keyed{{name(m_info.stockCode), BatchType::Text},
                       {QStringLiteral("KODEGDG"), BatchType::Text},
                       {QStringLiteral("TAHUN"), BatchType::Integer},
                       {QStringLiteral("BULAN"), BatchType::Integer}};
    keyed.insert(keyed.end(), sets.begin(), sets.end());
    BatchWriter inserts = m_db.inserts(stock, keyed, batches);
    const auto movementValues = [&money](QVariantList values, const RowState &r, Fixed4 average) {
        for (int s = 0; s < kSlots; ++s) {
            values.append(money(r.qnt[size_t(s)]));
            values.append(money(r.value[size_t(s)]));
        }
        values.append(money(average));
        values.append(1);
        return values;
    };
    std::vector<std::pair<const RowState *, Fixed4>> changed;
    std::vector<const RowState *> marked;
    for (auto &[key, state] : m_items) {
        const size_t changedBefore = changed.size();
        // The key's order: warehouse, then month.
        std::vector<std::tuple<QString, int, const RowState *, Fixed4>> added;
        for (const auto &[month, monthState] : state.months) {
            for (const auto &[wh, r] : monthState.rows) {
                if (!r.stored)
                    added.emplace_back(wh, month, &r, monthState.average);
                else if (r.oldQnt != r.qnt || r.oldValue != r.value ||
                         r.oldRata != monthState.average)
                    changed.emplace_back(&r, monthState.average);
                else if (!r.marked)
                    marked.push_back(&r);
            }
        }
        if (!added.empty() || changed.size() != changedBefore)
            state.changed = true;
        std::sort(added.begin(), added.end(), [](const auto &x, const auto &y) {
            return std::tie(std::get<0>(x), std::get<1>(x)) <
                   std::tie(std::get<0>(y), std::get<1>(y));
        });
        for (const auto &[wh, month, r, average] : added)
            inserts.add(movementValues({r->item, r->warehouse, m_year, month}, *r, average));
    }
    inserts.flush();
    std::sort(changed.begin(), changed.end(),
              [](const auto &x, const auto &y) { return x.first->place < y.first->place; });
    for (const auto &[r, average] : changed)
        updates.add(movementValues({r->rowKey}, *r, average));
    updates.flush();
    std::sort(marked.begin(), marked.end(),
              [](const RowState *x, const RowState *y) { return x->place < y->place; });
    BatchWriter markers =
        m_db.updates(stock, {{QStringLiteral("HITUNG"), BatchType::Integer}}, batches);
    for (const RowState *r : marked)
        markers.add({r->rowKey, 1});
    markers.flush();
}

// The masters of the items an inflow of the range set, where they were read.
void RangePass::writeMasters(BatchPipeline *batches)
{
    BatchWriter masters = m_db.updates(name(m_info.master),
                                       {{QStringLiteral("HRGAVG"), BatchType::Decimal},
                                        {QStringLiteral("TGLAVG"), BatchType::DateTime},
                                        {QStringLiteral("BULANAVG"), BatchType::Integer},
                                        {QStringLiteral("TAHUNAVG"), BatchType::Integer}},
                                       batches);
    std::vector<const Master *> set;
    for (auto &[key, state] : m_items) {
        const auto master = m_masters.constFind(key);
        if (!state.master || master == m_masters.constEnd())
            continue;
        const Master &now = *state.master;
        // TGLAVG is written as the day alone, which is what a later pass
        // reads back: the inflow's time of day is no change.
        const qint64 daySet = now.dateSet / 1000000 * 1000000;
        if (master->average != now.average || master->dateSet != daySet ||
            master->setAt != now.setAt) {
            set.push_back(&now);
            state.changed = true;
        }
    }
    std::sort(set.begin(), set.end(),
              [](const Master *x, const Master *y) { return x->place < y->place; });
    for (const Master *now : set) {
        if (now->dateSet == 0) {
            masters.add({now->rowKey, QVariant::fromValue(now->average), QVariant(), 0, 0});
            continue;
        }
        const QDate date = dateOf(now->dateSet);
        masters.add({now->rowKey, QVariant::fromValue(now->average), QDateTime(date, QTime(0, 0)),
                     date.month(), date.year()});
    }
    masters.flush();
}

// The months after the range of the items the pass changed started from
// other values: their rows there (the rest of the year, and each later
// year's first month) are no longer as a recalculation left them.
void RangePass::markFollowing()
{
    QStringList items;
    for (const auto &[key, state] : m_items) {
        if (state.changed)
            items.append(key);
    }
    if (items.isEmpty())
        return;
    const QString stock = name(m_info.stock), code = name(m_info.stockCode);
    execForItems(m_db,
                 QStringLiteral("update %1 set HITUNG=0 where HITUNG<>0 and ((TAHUN=:0 and "
                                "BULAN>:1) or (TAHUN>:0 and BULAN=(select min(f.BULAN) from %1 f "
                                "where f.%2=%1.%2 and f.TAHUN=%1.TAHUN))) and ")
                         .arg(stock, code) +
                     QStringLiteral("%1"),
                 code, {m_year, m_last}, items);
}

// A production line whose material the pass valued anew is worth another
// value: its goods' row of the month is marked for their kind's pass,
// which comes later in recalcKinds() order.
void RangePass::markProducts()
{
    for (const auto &[kind, products] : m_products) {
        const GoodsKindInfo &made = goodsKind(kind);
        std::map<int, QStringList> byMonth;
        for (const auto &[key, product] : products)
            byMonth[product.second].append(product.first);
        for (const auto &[month, items] : byMonth)
            execForItems(m_db,
                         QStringLiteral("update %1 set HITUNG=0 where HITUNG<>0 and TAHUN=:0 "
                                        "and BULAN=:1 and ")
                                 .arg(name(made.stock)) +
                             QStringLiteral("%1"),
                         name(made.stockCode), {m_year, month}, items);
    }
}

int RangePass::run(const RecalcProgress &progress)
{
    // In the catalogue's order, which orders a day's lines of one entry time.
    for (const DocumentTypeInfo &type : documentTypes()) {
        loadLines(type);
        loadSaleLines(type);
    }
    loadConsumption();
    // Codes as the lines spell them, each upper-cased and looked up once.
    QHash<QString, ItemState *> spelt;
    for (size_t i = 0; i < m_events.size(); ++i) {
        const Event &e = m_events[i];
        ItemState *&state = spelt[e.item];
        if (!state)
            state = &m_items[e.item.toUpper()];
        state->events.push_back(int(i));
        state->months[e.month];
        m_events[i].state = state;
    }
    loadRows();
    loadMasters();
    const int total = int(m_items.size());
    int done = 0;
    for (auto &[key, state] : m_items) {
        replay(key, state);
        if (progress)
            progress(++done, total);
    }

    write();
    markFollowing();
    markProducts();
    return total;
}

// A month-1 row takes last year's closing per warehouse as its opening when
// last year has rows there; it is made when missing (from the latest earlier
// year, as a posting opens the year), so the year's balance counts what the
// item had.
void carryOpening(Database &db, GoodsKind kind, Period period, const QString &item)
{
    if (period.month != 1)
        return;
    const GoodsKindInfo &k = goodsKind(kind);
    const QString stock = name(k.stock), code = name(k.stockCode);
    QVariantList args{period.year, period.year - 1};
    if (!item.isEmpty())
        args.append(item);
    openYear(db, kind, period.year, item);
    const QString closing =
        QStringLiteral("round((select coalesce(sum(%1), 0) from %2 p where p.%3=%2.%3 "
                       "and p.KODEGDG=%2.KODEGDG and p.TAHUN=:1), 2)");
    db.exec(QStringLiteral("update %1 set QNTAWL=%2, HRGAWL=%3, HITUNG=0 where TAHUN=:0 and "
                           "BULAN=1%4 and exists (select 1 from %1 p where p.%5=%1.%5 and "
                           "p.KODEGDG=%1.KODEGDG and p.TAHUN=:1) and (QNTAWL<>%2 or HRGAWL<>%3)")
                .arg(stock, closing.arg(stockBalance(QStringLiteral("p")), stock, code),
                     closing.arg(stockValueBalance(QStringLiteral("p")), stock, code),
                     item.isEmpty() ? QString() : QStringLiteral(" and %1=:2").arg(code), code),
            args);
}

// Up to this many items changed, a pass reads only their lines (through
// the lines' item indexes); beyond, every line of the range.
constexpr qsizetype kFewItems = 1000;

// The items of the kind with a row posted into since the last
// recalculation in `to`'s year up to its month: a change before a range
// moves what the range starts from.
QStringList changedItems(Database &db, GoodsKind kind, Period to)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const RowSet rs = db.query(QStringLiteral("select %1 as item from %2 where TAHUN=:0 and "
                                              "BULAN<=:1 and HITUNG=0 group by %1")
                                   .arg(name(k.stockCode), name(k.stock)),
                               {to.year, to.month});
    QStringList items;
    for (qsizetype i = 0; i < rs.size(); ++i)
        items.append(rs.text(i, u"item"));
    return items;
}

Period periodArgument(ProcedureCall &c)
{
    const qint64 month = c.integer(u"bulan"), year = c.integer(u"tahun");
    if (c.isNull(u"bulan") || month < 1 || month > 12)
        throw DatabaseError(QStringLiteral("Bulan %1 tidak sah").arg(c.text(u"bulan")));
    if (c.isNull(u"tahun") || year < 1 || year > 9999)
        throw DatabaseError(QStringLiteral("Tahun %1 tidak sah").arg(c.text(u"tahun")));
    return {int(month), int(year)};
}

GoodsKind kindArgument(ProcedureCall &c)
{
    const auto kind = c.isNull(u"tipebrg") ? std::nullopt : recalcKindOf(c.integer(u"tipebrg"));
    if (!kind)
        throw DatabaseError(QStringLiteral("Tipe barang %1 tidak dikenal").arg(c.text(u"tipebrg")));
    return *kind;
}

} // namespace

std::vector<Period> recalcMonths(Period from, Period to)
{
    std::vector<Period> months;
    for (Period p = from; periodStamp(p) <= periodStamp(to);) {
        months.push_back(p);
        p = p.month == 12 ? Period{1, p.year + 1} : Period{p.month + 1, p.year};
    }
    return months;
}

const std::vector<GoodsKind> &recalcKinds()
{
    static const std::vector<GoodsKind> kinds = {GoodsKind::Dasar, GoodsKind::Rakit1,
                                                 GoodsKind::Rakit2, GoodsKind::Jadi};
    return kinds;
}

int recalcKindNumber(GoodsKind kind)
{
    switch (kind) {
    case GoodsKind::Dasar:
        return 0;
    case GoodsKind::Rakit1:
        return 1;
    case GoodsKind::Rakit2:
        return 2;
    case GoodsKind::Jadi:
        return 3;
    }
    return -1;
}

std::optional<GoodsKind> recalcKindOf(qint64 number)
{
    for (const GoodsKind k : recalcKinds()) {
        if (recalcKindNumber(k) == number)
            return k;
    }
    return std::nullopt;
}

void prepareRecalc(Database &db, GoodsKind kind, Period period, const QString &item)
{
    carryOpening(db, kind, period, item);
    const GoodsKindInfo &k = goodsKind(kind);
    QStringList zero;
    for (const Movement m : kDocumentMovements) {
        zero.append(QStringLiteral("%1=0").arg(name(movementColumns(m).quantity)));
        zero.append(QStringLiteral("%1=0").arg(name(movementColumns(m).value)));
    }
    // Until each item's pass counts them again.
    zero.append(QStringLiteral("HITUNG=0"));
    QVariantList args{period.year, period.month};
    QString only;
    if (!item.isEmpty()) {
        args.append(item);
        only = QStringLiteral(" and %1=:2").arg(name(k.stockCode));
    }
    db.exec(QStringLiteral("update %1 set %2 where TAHUN=:0 and BULAN=:1%3")
                .arg(name(k.stock), zero.join(u", "), only),
            args);
}

int recalcItems(Database &db, GoodsKind kind, Period period, const QString &item,
                const RecalcProgress &progress)
{
    return RangePass(db, kind, period, period, item).run(progress);
}

std::vector<RecalcStep> recalcSteps(Period from, Period to)
{
    std::vector<RecalcStep> steps;
    for (const GoodsKind kind : recalcKinds()) {
        for (Period first = from; periodStamp(first) <= periodStamp(to);
             first = {1, first.year + 1}) {
            const Period last = first.year < to.year ? Period{12, first.year} : to;
            steps.push_back({kind, first, last});
        }
    }
    return steps;
}

int recalcStep(Database &db, const RecalcStep &step, const RecalcProgress &progress,
               RecalcScope scope)
{
    Database::Transaction tx(db);
    // Every stored row of the months belongs to an item the pass does and is
    // written whole, so zeroing the movements first would change nothing.
    carryOpening(db, step.kind, step.from, {});
    QStringList only;
    if (scope == RecalcScope::Changed) {
        only = changedItems(db, step.kind, step.to);
        if (only.isEmpty()) {
            tx.commit();
            return 0;
        }
        // Many: one pass over every line costs less than finding theirs.
        if (only.size() > kFewItems)
            only.clear();
    }
    const int items = RangePass(db, step.kind, step.from, step.to, {}, only).run(progress);
    tx.commit();
    return items;
}

void replayItem(Database &db, GoodsKind kind, const QString &item, int fromYear)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const QString stock = name(k.stock), code = name(k.stockCode);
    // A year that opens with no stock takes its average from the years
    // before it: start where the item last opened a year with stock (or
    // with its first year).
    int first = fromYear;
    for (;;) {
        const RowSet before = db.query(
            QStringLiteral("select max(TAHUN) as earlier, (select sum(QNTAWL) from %1 where "
                           "%2=:0 and TAHUN=:1 and BULAN=1) as opening from %1 where %2=:0 "
                           "and TAHUN<:1")
                .arg(stock, code),
            {item, first});
        if (before.value(0, u"earlier").isNull() || before.fixed(0, u"opening") > Fixed4())
            break;
        first = int(before.integer(0, u"earlier"));
    }
    const RowSet rs = db.query(
        QStringLiteral("select max(TAHUN) as last from %1 where %2=:0").arg(stock, code), {item});
    const int last = rs.isEmpty() || rs.value(0, u"last").isNull()
                         ? fromYear
                         : std::max(fromYear, int(rs.integer(0, u"last")));
    for (int year = first; year <= last; ++year) {
        if (year > first)
            carryOpening(db, kind, {1, year}, item);
        RangePass(db, kind, {1, year}, {12, year}, item).run({});
    }
}

int recalcMonthKind(Database &db, GoodsKind kind, Period period, const RecalcProgress &progress,
                    RecalcScope scope)
{
    return recalcStep(db, {kind, period, period}, progress, scope);
}

void registerRecalc()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_proseshitungulangprep", [](ProcedureCall &c) {
        prepareRecalc(c.db(), kindArgument(c), periodArgument(c));
        return RowSet();
    });
    registry.setBody(u"sp_proseshitungulang", [](ProcedureCall &c) {
        const Period period = periodArgument(c);
        const GoodsKind kind = kindArgument(c);
        const QString item = codeArgument(c.value(u"kodebrg"));
        lockGoods(c.db(), kind, item);
        recalcItems(c.db(), kind, period, item);
        return RowSet();
    });
}

} // namespace stok::server
