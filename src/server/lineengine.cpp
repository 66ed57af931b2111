/*
 * Runs the stored procedures that insert, change and delete one document line, driven by a
 * LineDocument that names the tables, columns and cost rule. runLine picks the choice; insertLine
 * reads or creates the header, holds the goods, posts stock through postLine and writes the line,
 * while changeLine reverses what the stored line posted and then deletes it or posts it anew.
 * postLine first takes a bill's components out under the material rule, adding their value to the
 * line's own move, then posts the line's goods through PostedMoves. A trade document writes its
 * line inside the posting through LineWrite callbacks; other documents write it afterwards and
 * record consumed components in dbPrdPakai.
 */
#include "server/lineengine.h"

#include "database/database.h"
#include "database/procedures.h"
#include "server/goods.h"
#include "server/lineguard.h"
#include "server/production.h"
#include "server/stock.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace stok::server {

namespace {

// The kind's text as it is written to JENISBRG and JENISPRD, and as consumedBy reads it back.
QString kindText(GoodsKind kind)
{
    return QString::fromLatin1(goodsKind(kind).text);
}

// Used both when a plain line is found before insert and when a trade insert writes no row.
DatabaseError lineThere(const LineCall &call)
{
    return DatabaseError(
        QStringLiteral("Baris %1 dokumen %2 sudah ada").arg(call.urut).arg(call.number));
}

// A document's columns as they are written: a column that holds the
// postings stands for their columns and the stock row's.
QStringList columnNames(const LineDocument &d, bool insert)
{
    // The order here must match columnValues exactly, since placeholders are positional. A Posting
    // entry becomes each part's quantity and value, then the stock key's three columns once;
    // insert-only columns are left out of updates.
    QStringList names;
    for (const StoredColumn &s : d.stored) {
        if (s.insertOnly && !insert)
            continue;
        if (s.from == LineValue::Posting) {
            for (const PostedColumns &p : d.posted)
                names << p.quantity << p.value;
            if (!d.posted.empty())
                names << QStringLiteral("STOKGDG") << QStringLiteral("STOKBULAN")
                      << QStringLiteral("STOKTAHUN");
        } else if (s.from != LineValue::Hpp || !d.posted.empty()) {
            // An Hpp column is dropped when the document posts nothing, just as columnValues then
            // adds no value for it.
            names << QStringView(s.column).toString();
        }
    }
    return names;
}

QVariantList columnValues(const LineDocument &d, const ProcedureCall &c, bool insert, Fixed4 factor,
                          Fixed4 hpp, std::span<const Posting> posted)
{
    // Walks the stored columns in the same order as columnNames, so a Posting entry with two parts
    // yields q1, v1, q2, v2, warehouse, month, year: seven values for seven names.
    QVariantList values;
    for (const StoredColumn &s : d.stored) {
        if (s.insertOnly && !insert)
            continue;
        const QStringView argument(s.argument);
        switch (s.from) {
        case LineValue::Argument:
            values << c.value(argument);
            break;
        case LineValue::Amount:
            values << QVariant::fromValue(c.decimal(argument));
            break;
        case LineValue::Text:
            values << c.text(argument);
            break;
        case LineValue::Unit:
            // The unit number the window sent, falling back to 1 through orDefault.
            values << orDefault(c.value(u"Nosat"), 1);
            break;
        case LineValue::Factor:
            values << QVariant::fromValue(factor);
            break;
        case LineValue::Hpp:
            if (!d.posted.empty())
                values << QVariant::fromValue(hpp);
            break;
        case LineValue::Posting:
            for (const Posting &p : posted)
                values << QVariant::fromValue(p.quantity) << QVariant::fromValue(p.value);
            // The key is taken once from the first posting; PostedMoves gives every part the same
            // key.
            if (!posted.empty())
                values << posted.front().key.warehouse << posted.front().key.month
                       << posted.front().key.year;
            break;
        }
    }
    return values;
}

// The insert of a new line: number, URUT, its goods (and their kind where
// the lines name it), then the stored columns; placeholders from `:first`.
QString insertSql(const LineDocument &d, int first)
{
    // Placeholders start at `first`, so a caller can put the line's arguments after its own. With
    // three fixed columns plus JENISBRG and first = 0, the stored columns begin at :4.
    QStringList columns{QStringLiteral("NOBUKTI"), QStringLiteral("URUT"), d.goodsColumn};
    if (d.newKind)
        columns << QStringLiteral("JENISBRG");
    columns += columnNames(d, true);
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString value = QStringLiteral(":%1").arg(first + i);
        const auto text = std::find_if(d.stored.begin(), d.stored.end(), [&](const auto &s) {
            return s.from == LineValue::Text && columns[i] == QStringView(s.column);
        });
        // A Text column gets coalesce(..., ''), so a custom price the window does not send is
        // stored as an empty string rather than null.
        values << (text != d.stored.end() ? QStringLiteral("coalesce(%1, '')").arg(value) : value);
    }
    // A trade line's key refuses a line already there; its caller tells.
    return QStringLiteral("insert into %1(%2) values (%3)%4")
        .arg(d.lines, columns.join(u", "), values.join(u", "),
             d.trade ? QStringLiteral(" on conflict (NOBUKTI, URUT) do nothing") : QString());
}

// Values in the same order as insertSql's columns: number, URUT, item, the kind text when the line
// names it, then the stored columns.
QVariantList insertValues(const LineCall &call, const LineDocument &d, const HeldGoods &goods,
                          Fixed4 factor, Fixed4 hpp, std::span<const Posting> posted)
{
    QVariantList values{call.number, call.urut, goods.item};
    if (d.newKind)
        values << kindText(goods.kind);
    return values + columnValues(d, call.c, true, factor, hpp, posted);
}

void updateLine(const LineCall &call, const LineDocument &d, Fixed4 factor, Fixed4 hpp,
                std::span<const Posting> posted)
{
    // The set columns take :0 to :n-1 and the key follows; with 12 columns the statement ends
    // "where NOBUKTI=:12 and URUT=:13", matching the values with number and URUT appended last.
    const QString sql = [&d] {
        const QStringList columns = columnNames(d, false);
        QStringList sets;
        for (qsizetype i = 0; i < columns.size(); ++i)
            sets << QStringLiteral("%1=:%2").arg(columns[i]).arg(i);
        return QStringLiteral("update %1 set %2 where NOBUKTI=:%3 and URUT=:%4")
            .arg(d.lines, sets.join(u", "))
            .arg(columns.size())
            .arg(columns.size() + 1);
    }();
    call.c.db().exec(sql, columnValues(d, call.c, false, factor, hpp, posted)
                              << call.number << call.urut);
}

std::optional<StoredLine> readStoredLine(const LineCall &call, const LineDocument &d)
{
    // Reads the columns storedLineColumns lists; no row gives nullopt, which changeLine turns into
    // an error.
    const QString sql = QStringLiteral("select %1 from %2 where NOBUKTI=:0 and URUT=:1")
                            .arg(storedLineColumns(d), d.lines);
    const RowSet rs = call.c.db().query(sql, {call.number, call.urut});
    if (rs.isEmpty())
        return std::nullopt;
    return storedLine(d, rs, 0);
}

// The movements of one line's goods, posted as its rule makes them.
class PostedMoves final : public StockMoves
{
public:
    // Makes one Posting per part, all on the same key with zero figures. Each in or out replaces
    // that Posting with what the post returned. A LineWrite and a PositionRead are only passed on
    // the trade path.
    PostedMoves(Database &db, const StockKey &key, std::span<const PostedColumns> parts,
                const QDate &date, LineWrite *line = nullptr, const PositionRead *ahead = nullptr)
        : m_db(db)
        , m_date(date)
        , m_line(line)
        , m_ahead(ahead)
    {
        for (const PostedColumns &p : parts)
            m_posted.push_back({key, p.movement, Fixed4(), Fixed4(), Fixed4(), Fixed4()});
    }

    // The first part takes what comes in, the last what goes out.
    StockAmount in(Fixed4 pieces, const InflowValue &value) override
    {
        // Returns the quantity and value actually posted, which may differ from what was asked.
        Posting &p = m_posted.front();
        p = postInflow(m_db, p.key, p.movement, pieces, value, m_date, m_line, m_ahead);
        return {p.quantity, p.value};
    }
    Valuation::Taken out(Fixed4 pieces, Shortage shortage) override
    {
        // Reports value, unit cost and any shortfall, so a component short of stock still goes and
        // its lack can be warned about.
        Posting &p = m_posted.back();
        p = postOutflow(m_db, p.key, p.movement, pieces, m_date, m_line, m_ahead, shortage);
        return {p.value, p.unitCost, p.shortfall};
    }

    const std::vector<Posting> &posted() const { return m_posted; }

private:
    Database &m_db;
    QDate m_date;
    LineWrite *m_line;
    const PositionRead *m_ahead;
    std::vector<Posting> m_posted;
};

// What a line's new values posted.
struct LinePosting
{
    // One entry per posted part of the line's own goods; empty when the document posts no stock.
    std::vector<Posting> posted;
    // The bill's components with their quantities scaled to the line and the postings they made.
    std::vector<Component> consumed;
    Fixed4 hpp;
};

// The one part a consumed component posts: QNT and NILAI under the material movement, the same
// columns dbPrdPakai keeps.
const PostedColumns kMaterial[] = {
    {QStringLiteral("QNT"), QStringLiteral("NILAI"), Movement::Material}};

// The components out first, the line's own goods after, at their value
// where the rule takes it (production).
LinePosting postLine(const LineDocument &d, const TradeHeader &h, const HeldGoods &goods,
                     LineMove move, std::vector<Component> bill, Database &db,
                     LineWrite *line = nullptr, const PositionRead *ahead = nullptr)
{
    // Components are scaled by the line's pieces and rounded to two places: 3 pieces with 0.333 of
    // a component per piece take 0.999, posted as 1.00.
    LinePosting lp;
    const auto keyOf = [&h](GoodsKind kind, const QString &item) {
        return StockKey{kind, item, h.warehouse, h.date.month(), h.date.year(), true};
    };
    for (Component &part : bill) {
        // A component short of stock still goes: valued at its cost, or at
        // its buy price while it has none, and the clerk is told.
        part.quantity = (move.pieces * part.quantity).rounded(2);
        // Component postings get no LineWrite or position; only the line's own goods may carry
        // them.
        PostedMoves moves(db, keyOf(part.kind, part.item), kMaterial, h.date);
        runRule(CostRule::Material, {part.quantity, {}, {}, {}}, moves);
        part.posting = moves.posted().front();
        // The product's inflow value is the sum of its components' values, so the components must
        // be posted before the goods.
        move.value += part.posting.value;
    }
    lp.consumed = std::move(bill);
    // A document without stock columns still consumes its components but posts nothing for its own
    // goods and leaves hpp zero.
    if (d.posted.empty())
        return lp;
    PostedMoves moves(db, keyOf(goods.kind, goods.item), d.posted, h.date, line, ahead);
    lp.hpp = runRule(d.rule, move, moves).hpp;
    lp.posted = moves.posted();
    return lp;
}

// The line's answer: a warning for each component it took below zero,
// naming it and the pieces it lacked.
RowSet shortages(const std::vector<Component> &consumed)
{
    // One warning row per component with a positive shortfall; no shortfall still gives a result
    // with the Peringatan column and no rows.
    QList<QVariantList> rows;
    for (const Component &part : consumed) {
        if (part.posting.shortfall > Fixed4())
            rows.append({QStringLiteral("Stok %1 kurang %2 !")
                             .arg(part.item, part.posting.shortfall.toString())});
    }
    return RowSet({QStringLiteral("Peringatan")}, rows);
}

RowSet answer(const LineDocument &d, const std::vector<Component> &consumed)
{
    // Only documents with a bill answer with rows; the others return an empty RowSet.
    return d.bill ? shortages(consumed) : RowSet();
}

// What the line consumed, as posted.
std::vector<Component> consumedBy(const LineCall &call, const LineDocument &d)
{
    // Rebuilds the components from dbPrdPakai with the stock key each was posted under, so
    // reversal undoes the same rows even if the bill or date has changed since. An unknown kind
    // text stops the call.
    const RowSet rs = call.c.db().query(
        QStringLiteral("select JENISBRG, KODEBRG, QNT, NILAI, STOKGDG, STOKBULAN, STOKTAHUN "
                       "from dbPrdPakai where JENISPRD=:0 and NOBUKTI=:1 and URUT=:2"),
        {kindText(d.kind), call.number, call.urut});
    std::vector<Component> out;
    for (qsizetype i = 0; i < rs.size(); ++i) {
        const auto kind = goodsKindOfText(rs.text(i, u"JENISBRG").trimmed());
        if (!kind)
            throw DatabaseError(
                QStringLiteral("Jenis barang %1 tidak dikenal").arg(rs.text(i, u"JENISBRG")));
        Component c{*kind, rs.text(i, u"KODEBRG"), rs.fixed(i, u"QNT"), {}};
        c.posting.key = {c.kind, c.item, rs.text(i, u"STOKGDG"), int(rs.integer(i, u"STOKBULAN")),
                         int(rs.integer(i, u"STOKTAHUN"))};
        c.posting.movement = Movement::Material;
        c.posting.quantity = c.quantity;
        c.posting.value = rs.fixed(i, u"NILAI");
        out.push_back(c);
    }
    return out;
}

void recordConsumption(const LineCall &call, const LineDocument &d,
                       const std::vector<Component> &consumed)
{
    // Writes one row per component with its posted quantity, value and key; consumedBy reads these
    // back on change or delete.
    for (const Component &part : consumed) {
        call.c.db().exec(
            QStringLiteral("insert into dbPrdPakai(JENISPRD, NOBUKTI, URUT, JENISBRG, KODEBRG, "
                           "QNT, NILAI, STOKGDG, STOKBULAN, STOKTAHUN) values "
                           "(:0, :1, :2, :3, :4, :5, :6, :7, :8, :9)"),
            {kindText(d.kind), call.number, call.urut, kindText(part.kind), part.item,
             QVariant::fromValue(part.posting.quantity), QVariant::fromValue(part.posting.value),
             part.posting.key.warehouse, part.posting.key.month, part.posting.key.year});
    }
}

// Holds every item a call posts, in one order for all postings (kind, then
// code; a product's kind always comes after its components'), so two
// postings sharing goods cannot wait on each other. A document that moves
// no stock only refuses goods that do not exist.
void holdGoods(Database &db, const LineDocument &d, LineChoice choice, const HeldGoods &goods,
               const std::vector<Component> &components)
{
    // Without stock columns only an insert checks that the goods exist; a change or delete holds
    // nothing.
    if (d.posted.empty()) {
        if (choice == LineChoice::Insert)
            requireGoods(db, goods.kind, goods.item);
        return;
    }
    // Codes are upper-cased before sorting and deduplicating, so codes that differ only in case
    // are held once and in one place in the order.
    std::vector<std::pair<int, QString>> keys;
    for (const Component &c : components)
        keys.emplace_back(int(c.kind), c.item.toUpper());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const auto &[k, code] : keys) {
        if (!lockGoods(db, GoodsKind(k), code))
            throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(code));
    }
    // The line's own goods are held after all components, whatever their code.
    if (!lockGoods(db, goods.kind, goods.item))
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(goods.item));
}

// The header as every line checks it: an open month, and a trade
// document's VAT mode.
void checkHeader(Database &db, const LineDocument &d, const TradeHeader &h)
{
    // The header's month must be open for every choice, and for trade documents the header's PPN
    // must pass requireVatMode.
    requireOpenPeriod(db, h.date);
    if (d.trade)
        requireVatMode(h.row.text(0, u"PPN"));
}

TradeHeader plainHeader(const DocumentHeader &h)
{
    // A plain header carries an empty row; checkHeader only reads the row for trade documents.
    return {h.date, h.warehouse, RowSet()};
}

HeldGoods newGoods(const LineCall &call, const LineDocument &d)
{
    // A document type without a fixed kind takes it from JenisBrg; the code goes through
    // codeArgument, which trims it and refuses an empty one.
    const GoodsKind kind = d.newKind ? d.newKind(call.c.text(u"JenisBrg")) : d.kind;
    return {kind, codeArgument(call.c.value(d.itemArgument))};
}

bool lineExists(const LineCall &call, const LineDocument &d)
{
    const QString sql =
        QStringLiteral("select URUT from %1 where NOBUKTI=:0 and URUT=:1").arg(d.lines);
    return !call.c.db().query(sql, {call.number, call.urut}).isEmpty();
}

// A trade line's header is read once, with the goods held, and the position
// with it for the month of the date the window sends with the header (a
// stored header of another month has it read again); its key refuses a
// line already there, and the refusal rolls the posting back with it.
// Another document's header comes first, then the refusal of a line
// already there, then the goods.
RowSet insertLine(const LineCall &call, const LineDocument &d)
{
    // A trade path posts with an empty bill, so a trade line consumes no components.
    Database &db = call.c.db();
    std::optional<HeldGoods> goods;
    std::optional<PositionRead> ahead;
    TradeHeader header;
    if (d.trade) {
        // The goods and position are worked out before the header because findTradeHeader reads
        // and holds them together.
        goods = newGoods(call, d);
        ahead = positionAhead(call.c, *goods);
        std::optional<TradeHeader> read =
            findTradeHeader(db, *d.trade, call.number, goods, ahead ? &*ahead : nullptr);
        // No header yet: createHeader makes it, then it is read again; the same applies to plain
        // documents below.
        if (!read) {
            d.createHeader(call.c, d, call.number);
            read = readTradeHeader(db, *d.trade, call.number, goods);
        }
        header = std::move(*read);
        checkHeader(db, d, header);
    } else {
        std::optional<DocumentHeader> read = findDocumentHeader(db, d.header, call.number);
        if (!read) {
            d.createHeader(call.c, d, call.number);
            read = readDocumentHeader(db, d.header, call.number);
        }
        header = plainHeader(*read);
        checkHeader(db, d, header);
        // A plain line already there is refused before the goods are read or held; a trade line is
        // only refused later by its key.
        if (lineExists(call, d))
            throw lineThere(call);
        goods = newGoods(call, d);
    }
    std::vector<Component> bill =
        d.bill ? d.bill(db, goods->kind, goods->item) : std::vector<Component>();
    // Trade goods were already held with the header read, so only plain documents hold them here.
    if (!d.trade)
        holdGoods(db, d, call.choice, *goods, bill);
    const LineFigures figures = d.figures(call, d, header, *goods);
    if (d.trade) {
        LineWrite line;
        // The posting calls these to write the line with the posted unit cost as HPP; placeholders
        // start where the posting's own arguments end.
        line.sql = [&d](int first) { return insertSql(d, first); };
        line.values = [&](const Posting &posted) {
            return insertValues(call, d, *goods, figures.factor, posted.unitCost, {&posted, 1});
        };
        postLine(d, header, *goods, figures.move, {}, db, &line, ahead ? &*ahead : nullptr);
        // Nothing written means the key conflict skipped the insert; the error rolls back what was
        // posted.
        if (line.written == 0)
            throw lineThere(call);
    } else {
        const LinePosting lp = postLine(d, header, *goods, figures.move, std::move(bill), db);
        // A plain line is written after posting, so its stock columns and HPP hold what was
        // actually posted.
        db.exec(insertSql(d, 0), insertValues(call, d, *goods, figures.factor, lp.hpp, lp.posted));
        recordConsumption(call, d, lp.consumed);
        // The answer then sees the consumed components' shortfalls.
        bill = lp.consumed;
    }
    // The after hook runs once every row of the line is written.
    if (d.after)
        d.after(db, d, call.number);
    return answer(d, bill);
}

// A change or removal takes back what the line posted, the line's own
// goods last posted first and its components after them, each average
// settled on what its rows still hold; a change then posts the line anew.
RowSet changeLine(const LineCall &call, const LineDocument &d)
{
    Database &db = call.c.db();
    const std::optional<StoredLine> stored = readStoredLine(call, d);
    if (!stored)
        throw DatabaseError(
            QStringLiteral("Baris %1 dokumen %2 tidak ada").arg(call.urut).arg(call.number));
    const HeldGoods goods{stored->kind, stored->item};
    // The stored line's kind and item are used, not the arguments, so the goods that posted are
    // the ones reversed.
    const TradeHeader header = d.trade ? readTradeHeader(db, *d.trade, call.number, goods)
                                       : plainHeader(readDocumentHeader(db, d.header, call.number));
    checkHeader(db, d, header);
    // The month recorded with the posting must still be open, as well as the header's.
    if (!stored->posted.empty())
        requirePostedOpen(db, stored->posted.front());
    std::vector<Component> consumed;
    std::vector<Component> bill;
    // The old consumption is always read for reversal; the bill is only read again when the line
    // will be posted anew.
    if (d.bill) {
        consumed = consumedBy(call, d);
        if (call.choice == LineChoice::Update)
            bill = d.bill(db, goods.kind, goods.item);
    }
    // Holds the old components and the new bill together with the goods, so both get locked in one
    // order.
    if (!d.trade) {
        std::vector<Component> touched = consumed;
        touched.insert(touched.end(), bill.begin(), bill.end());
        holdGoods(db, d, call.choice, goods, touched);
    }
    // Parts are reversed last to first, the reverse of the order they were posted in, and then the
    // components.
    for (auto p = stored->posted.rbegin(); p != stored->posted.rend(); ++p)
        reversePosting(db, *p, header.date);
    for (const Component &part : consumed)
        reversePosting(db, part.posting, header.date);
    // Consumption rows go before a new posting writes fresh ones under the same key.
    if (d.bill)
        db.exec(
            QStringLiteral("delete from dbPrdPakai where JENISPRD=:0 and NOBUKTI=:1 and URUT=:2"),
            {kindText(d.kind), call.number, call.urut});
    if (call.choice == LineChoice::Delete) {
        db.exec(QStringLiteral("delete from %1 where NOBUKTI=:0 and URUT=:1").arg(d.lines),
                {call.number, call.urut});
        if (d.after)
            d.after(db, d, call.number);
        return RowSet();
    }
    // Figures come from the new arguments but the goods stay those stored; a change cannot move a
    // line to other goods.
    const LineFigures figures = d.figures(call, d, header, goods);
    const LinePosting lp = postLine(d, header, goods, figures.move, std::move(bill), db);
    updateLine(call, d, figures.factor, lp.hpp, lp.posted);
    recordConsumption(call, d, lp.consumed);
    if (d.after)
        d.after(db, d, call.number);
    return answer(d, lp.consumed);
}

} // namespace

// The untrimmed Choice text is named in the error.
DatabaseError unknownChoice(const ProcedureCall &c)
{
    return DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c.text(u"Choice")));
}

std::span<const StoredColumn> goodsLineColumns()
{
    // This table's order fixes the column order of both insert and update. ONGKOS, LAIN2 and
    // HargaCustom are insert-only and keep their value when a line changes.
    static constexpr StoredColumn columns[] = {
        {u"NOSAT", LineValue::Unit},
        {u"SATUAN", LineValue::Argument, u"Satuan"},
        {u"ISI", LineValue::Factor},
        {u"QNT", LineValue::Amount, u"Qnt"},
        {u"HARGA", LineValue::Amount, u"Harga"},
        {u"DISCP", LineValue::Amount, u"DiscP"},
        {u"DISCRP", LineValue::Amount, u"DiscRP"},
        {u"HPP", LineValue::Hpp},
        {u"ONGKOS", LineValue::Amount, u"Ongkos", true},
        {u"LAIN2", LineValue::Amount, u"Lain", true},
        {u"PERKIRAAN", LineValue::Argument, u"perkiraan"},
        // The window sends no custom price for most lines.
        {u"HargaCustom", LineValue::Text, u"HargaCustom", true},
        {u"TGLINPUT", LineValue::Argument, u"TglInput"},
        {u"PEMAKAI", LineValue::Argument, u"Pemakai"},
        {u"STOK", LineValue::Posting},
    };
    return columns;
}

RowSet runLine(ProcedureCall &c, const LineDocument &d)
{
    // Trimmed and upper-cased, so " i" selects insert.
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    const QString number = codeArgument(c.value(u"NoBukti"));
    // A null Urut is refused before integer() reads it.
    if (c.isNull(u"Urut"))
        throw DatabaseError(QStringLiteral("Urut kosong"));
    const qint64 urut = c.integer(u"Urut");
    // Arguments are checked before any header or stock is touched.
    checkLineArguments(c);
    if (choice == u"I")
        return insertLine({c, LineChoice::Insert, number, urut}, d);
    // Only U and D reach changeLine; any other text is refused.
    if (choice != u"U" && choice != u"D")
        throw unknownChoice(c);
    return changeLine({c, choice == u"D" ? LineChoice::Delete : LineChoice::Update, number, urut},
                      d);
}

QString storedLineColumns(const LineDocument &d)
{
    // The goods column is aliased item; storedLine reads it and the other columns by these names.
    QStringList columns{QStringLiteral("%1 as item").arg(d.goodsColumn)};
    if (d.newKind)
        columns << QStringLiteral("JENISBRG");
    for (const PostedColumns &p : d.posted)
        columns << p.quantity << p.value;
    if (!d.posted.empty())
        columns << QStringLiteral("STOKGDG") << QStringLiteral("STOKBULAN")
                << QStringLiteral("STOKTAHUN");
    return columns.join(u", ");
}

StoredLine storedLine(const LineDocument &d, const RowSet &rs, qsizetype row)
{
    StoredLine l;
    // The kind comes from the row's JENISBRG when the type has no fixed kind.
    l.kind = d.storedKind ? d.storedKind(rs.text(row, u"JENISBRG")) : d.kind;
    l.item = rs.text(row, u"item");
    if (d.posted.empty())
        return l;
    // The last key field is true only when a warehouse was recorded; an empty STOKGDG gives false.
    const QString warehouse = rs.text(row, u"STOKGDG");
    // The recorded warehouse was resolved when the line posted.
    const StockKey key{l.kind,
                       l.item,
                       warehouse,
                       int(rs.integer(row, u"STOKBULAN")),
                       int(rs.integer(row, u"STOKTAHUN")),
                       !warehouse.isEmpty()};
    // Unit cost and shortfall are not stored, so they come back as zero.
    for (const PostedColumns &p : d.posted)
        l.posted.push_back({key, p.movement, rs.fixed(row, p.quantity), rs.fixed(row, p.value),
                            Fixed4(), Fixed4()});
    return l;
}

Fixed4 positiveQuantity(const ProcedureCall &c)
{
    // Zero and negative quantities are both refused.
    const Fixed4 qnt = c.decimal(u"Qnt");
    if (qnt <= Fixed4())
        throw DatabaseError(QStringLiteral("Qnt harus lebih dari 0"));
    return qnt;
}

Fixed4 lineFactor(const ProcedureCall &c, const HeldGoods &goods)
{
    // Passes the unit number Nosat and the window's Isi1 to unitFactor for the line's goods.
    return unitFactor(c.db(), goods.kind, goods.item, int(c.integer(u"Nosat")), c.decimal(u"Isi1"));
}

namespace {

GoodsKind kindOnLine(const QString &text)
{
    // Fits namedKind to the one-argument newKind and storedKind hooks.
    return namedKind(text);
}

// Where a line records what it posted, movement by movement.
std::vector<PostedColumns> recordedColumns(std::span<const LineMovement> moves)
{
    // One entry per movement of the type, keeping its order, which columnNames and storedLine
    // follow.
    std::vector<PostedColumns> out;
    for (const LineMovement &m : moves)
        out.push_back({QString::fromLatin1(m.postedQuantity), QString::fromLatin1(m.postedValue),
                       m.movement});
    return out;
}

} // namespace

LineDocument lineDocument(const DocumentTypeInfo &type)
{
    // A type without fixed goods gets Dasar here, but the hooks below then read each line's own
    // kind. The cost rule defaults to Outflow.
    LineDocument d{.type = &type,
                   .header = QString::fromLatin1(type.header),
                   .lines = QString::fromLatin1(type.lines),
                   .goodsColumn = QString::fromLatin1(type.itemColumn),
                   .itemArgument = QString::fromLatin1(type.itemArgument),
                   .kind = type.goods.value_or(GoodsKind::Dasar),
                   .posted = recordedColumns(type.moves),
                   .stored = goodsLineColumns(),
                   .rule = type.rule.value_or(CostRule::Outflow)};
    if (!type.goods) {
        d.newKind = kindOnLine;
        d.storedKind = kindOnLine;
    }
    return d;
}

void registerLineProcedures(bool (*pick)(const DocumentTypeInfo &),
                            LineDocument (*describe)(const DocumentTypeInfo &))
{
    // Each procedure's lambda keeps its LineDocument through the shared pointer, so the
    // description lives as long as the registration.
    auto &registry = ProcedureRegistry::instance();
    for (const DocumentTypeInfo &t : documentTypes()) {
        if (!pick(t))
            continue;
        const auto document = std::make_shared<const LineDocument>(describe(t));
        registry.setBody(
            QString::fromLatin1(t.procedure),
            settledBody([document](ProcedureCall &c) { return runLine(c, *document); }));
    }
}

// Blank text gives `empty`; other text is trimmed and looked up through tradeLineKind, and the
// error names the text as sent.
GoodsKind namedKind(const QString &text, GoodsKind empty)
{
    if (text.trimmed().isEmpty())
        return empty;
    if (const auto kind = tradeLineKind(text.trimmed()))
        return *kind;
    throw DatabaseError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(text));
}

RowSet returnableOn(ProcedureCall &c, ReturnSource source)
{
    // One row, sisa, giving what can still be returned in the source document's unit.
    const Returnable r = returnable(c.db(), source, c.text(u"Nobukti"), c.text(u"KodeBrg"));
    return RowSet({QStringLiteral("sisa")}, {{QVariant::fromValue(r.inSourceUnit())}});
}

} // namespace stok::server
