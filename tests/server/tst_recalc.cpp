#include "core/goodskinds.h"
#include "database/procedures.h"
#include "server/recalc.h"
#include "server/stockcheck.h"
#include "testdatabase.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace stok;
using server::Period;
using stok::test::TestDatabase;

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

QString text(GoodsKind kind)
{
    return name(goodsKind(kind).text);
}

// Three base goods, one of each composite kind with their bills of
// materials (level I of base goods, level II of level I and base goods,
// finished goods of level I and base goods), and a second warehouse.
void addGoods(Database &db)
{
    db.exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values ('G02', 'Cabang')"));
    for (const auto &[code, price] : {std::pair{"B1", 1000}, {"B2", 2500}, {"B3", 400}})
        db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, SAT_2, ISI1, ISI2, "
                               "HRGBELI_1) values (:0, :0, 'PCS', 'LSN', 1, 12, :1)"),
                {name(code), price});
    db.exec(QStringLiteral("insert into dbBarangRakit1(KodeBrgRakit1, NamaBrgRakit1, HRGBELI_1) "
                           "values ('R1', 'Rakit satu', 4500)"));
    db.exec(QStringLiteral("insert into dbBarangRakit2(KodeBrgRakit2, NamaBrgRakit2, HRGBELI_1) "
                           "values ('R2', 'Rakit dua', 5700)"));
    db.exec(QStringLiteral("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi, HRGBELI_1) "
                           "values ('J1', 'Jadi', 9500)"));
    const auto component = [&db](const char *table, const char *owner, const char *ownerCode,
                                 const char *item, const QString &kind, int qnt) {
        db.exec(QStringLiteral("insert into %1(%2, KodeBrg, TipeKodeBrg, Qnt, isSave) "
                               "values (:0, :1, :2, :3, 'Y')")
                    .arg(name(table), name(owner)),
                {name(ownerCode), name(item), kind, qnt});
    };
    component("dbBarangRakit1det", "KodeBrgRakit1", "R1", "B1", text(GoodsKind::Dasar), 2);
    component("dbBarangRakit1det", "KodeBrgRakit1", "R1", "B2", text(GoodsKind::Dasar), 1);
    component("dbBarangRakit2det", "KodeBrgRakit2", "R2", "R1", QStringLiteral("Barang Rakit I"),
              1);
    component("dbBarangRakit2det", "KodeBrgRakit2", "R2", "B3", text(GoodsKind::Dasar), 3);
    component("dbBarangJadidet", "KodeBrgJadi", "J1", "R1", text(GoodsKind::Rakit1), 1);
    component("dbBarangJadidet", "KodeBrgJadi", "J1", "B2", text(GoodsKind::Dasar), 2);
}

enum class Doc { Opening, Purchase, PurchaseReturn, Sale, SalesReturn, Correction, Production };

struct Line
{
    GoodsKind kind;
    QString item;
    int qnt = 0;    // in (corrections) or moved
    int price = 0;  // purchases; an opening's value
    int qntOut = 0; // corrections
};

struct Document
{
    Doc type;
    QString number;
    QDate date;
    QString warehouse;
    GoodsKind kind = GoodsKind::Dasar; // corrections and production
    QString sale;                      // a sales return's sale
    std::vector<Line> lines;
    bool deleted = false; // its lines taken back right after they were saved
};

QVariant money(Fixed4 v)
{
    return QVariant::fromValue(v);
}

// The line procedures of the kinds corrected and produced, with the name
// of their item parameter.
struct KindProcedures
{
    const char *correction;
    const char *production; // nullptr: not produced
    const char *itemParam;
};

const KindProcedures &procedures(GoodsKind kind)
{
    static const std::map<GoodsKind, KindProcedures> procedures = {
        {GoodsKind::Dasar, {"sp_Koreksi", nullptr, "KodeBrg"}},
        {GoodsKind::Rakit1, {"sp_KoreksiBarangRakit1", "sp_PrdBarangRakit1", "KodeBrgRakit1"}},
        {GoodsKind::Rakit2, {"sp_KoreksiBarangRakit2", "sp_PrdBarangRakit2", "KodeBrgRakit2"}},
        {GoodsKind::Jadi, {"sp_KoreksiBarangJadi", "sp_PrdBarangJadi", "KodeBrgJadi"}}};
    return procedures.at(kind);
}

// One line's call of its document's procedure, in unit 1.
ProcedureArgs lineCall(const Document &d, const Line &l, int urut, const QDateTime &entry)
{
    const bool purchase = d.type == Doc::Purchase || d.type == Doc::PurchaseReturn;
    const KindProcedures &kind = procedures(d.kind);
    ProcedureArgs a(purchase                    ? QStringLiteral("sp_Blr")
                    : d.type == Doc::Correction ? name(kind.correction)
                    : d.type == Doc::Production ? name(kind.production)
                                                : QStringLiteral("sp_Jlr"));
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"NoBukti", d.number)
        .set(u"Urut", urut)
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Tanggal", QDateTime(d.date, QTime(0, 0)))
        .set(u"TglInput", entry)
        .set(u"Pemakai", QStringLiteral("SA"));
    if (d.type == Doc::Correction)
        return a.set(name(kind.itemParam), l.item)
            .set(u"Isi", 1)
            .set(u"Harga", money(Fixed4()))
            .set(u"Kodegdg", d.warehouse)
            .set(u"qntIn", money(Fixed4(l.qnt)))
            .set(u"qntOut", money(Fixed4(l.qntOut)));
    a.set(u"Qnt", money(Fixed4(l.qnt))).set(u"Isi1", 1).set(u"KodeGdg", d.warehouse);
    if (d.type == Doc::Production)
        return a.set(name(kind.itemParam), l.item)
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"Harga", money(Fixed4()));
    a.set(purchase ? u"KodeBrg" : u"KodeBrgJadi", l.item)
        .set(u"JenisBrg", text(l.kind))
        .set(u"Kodet", d.type == Doc::Purchase || d.type == Doc::Sale ? QStringLiteral("BL")
                                                                      : QStringLiteral("BR"))
        .set(u"Harga", money(Fixed4(l.price)))
        .set(u"kodeCust", purchase ? QStringLiteral("S01") : QStringLiteral("C01"));
    if (d.type == Doc::SalesReturn)
        a.set(u"NoPnj", d.sale);
    return a;
}

// The opening stock of an item in the document's warehouse and month.
void postOpening(Database &db, const Document &d, const Line &l)
{
    static const std::map<GoodsKind, const char *> params = {{GoodsKind::Dasar, "KodeBrg"},
                                                             {GoodsKind::Rakit1, "KodeBrgRakit1"},
                                                             {GoodsKind::Rakit2, "KodeBrgRakit2"},
                                                             {GoodsKind::Jadi, "KodeBrgjadi"}};
    db.call(ProcedureArgs(name(goodsKind(l.kind).openingSet))
                .set(name(params.at(l.kind)), l.item)
                .set(u"Bulan", d.date.month())
                .set(u"Tahun", d.date.year())
                .set(u"QntAwl", l.qnt)
                .set(u"HrgAWL", l.price)
                .set(u"KodeGdg", d.warehouse));
}

// Posts a document as its window does: one call of its procedure a line.
void post(Database &db, const Document &d, const QDateTime &entry)
{
    if (d.type == Doc::Opening) {
        for (const Line &l : d.lines)
            postOpening(db, d, l);
        return;
    }
    int urut = 0;
    for (const Line &l : d.lines)
        db.call(lineCall(d, l, ++urut, entry));
    for (int taken = 1; d.deleted && taken <= urut; ++taken)
        db.call(lineCall(d, d.lines[size_t(taken - 1)], taken, entry)
                    .set(u"Choice", QStringLiteral("D")));
}

// Posts the documents in the given order, each entered a minute after the last.
void postAll(Database &db, const std::vector<Document> &documents)
{
    QDateTime entry(QDate(2007, 3, 1), QTime(8, 0));
    for (const Document &d : documents) {
        post(db, d, entry);
        entry = entry.addSecs(60);
    }
}

// A random firm's documents from November 2006 to February 2007, one per
// day, in date order, after opening stock typed in for November; some
// productions are taken back at once, and the last day buys every item, so
// each is posted in both years.
std::vector<Document> scenario(quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<int> days;
    const QDate first(2006, 11, 1), last(2007, 2, 28);
    for (int d = 1; d < first.daysTo(last) - 1; ++d)
        days.push_back(d);
    std::shuffle(days.begin(), days.end(), random);
    days.resize(36);
    std::sort(days.begin(), days.end());

    const std::vector<Line> trade = {{GoodsKind::Dasar, QStringLiteral("B1")},
                                     {GoodsKind::Dasar, QStringLiteral("B2")},
                                     {GoodsKind::Dasar, QStringLiteral("B3")},
                                     {GoodsKind::Rakit1, QStringLiteral("R1")},
                                     {GoodsKind::Jadi, QStringLiteral("J1")}};
    const std::vector<Line> all = {
        {GoodsKind::Dasar, QStringLiteral("B1")},  {GoodsKind::Dasar, QStringLiteral("B2")},
        {GoodsKind::Dasar, QStringLiteral("B3")},  {GoodsKind::Rakit1, QStringLiteral("R1")},
        {GoodsKind::Rakit2, QStringLiteral("R2")}, {GoodsKind::Jadi, QStringLiteral("J1")}};
    const std::vector<Line> made = {{GoodsKind::Rakit1, QStringLiteral("R1")},
                                    {GoodsKind::Rakit2, QStringLiteral("R2")},
                                    {GoodsKind::Jadi, QStringLiteral("J1")}};
    // Thirds, so that a share of the value on hand rounds.
    std::vector<Document> documents = {{Doc::Opening,
                                        QStringLiteral("AWAL1"),
                                        first,
                                        QStringLiteral("G01"),
                                        GoodsKind::Dasar,
                                        {},
                                        {{GoodsKind::Dasar, QStringLiteral("B1"), 3, 1000},
                                         {GoodsKind::Rakit1, QStringLiteral("R1"), 6, 20000}}},
                                       {Doc::Opening,
                                        QStringLiteral("AWAL2"),
                                        first,
                                        QStringLiteral("G02"),
                                        GoodsKind::Dasar,
                                        {},
                                        {{GoodsKind::Dasar, QStringLiteral("B2"), 9, 25000}}}};
    // The sales with pieces not yet returned, and how many.
    std::vector<size_t> sales;
    std::map<QString, int> unreturned;
    const auto pick = [&random](const std::vector<Line> &from) {
        return from[size_t(random.bounded(int(from.size())))];
    };
    for (size_t i = 0; i < days.size(); ++i) {
        Document d;
        d.date = first.addDays(days[i]);
        d.number = QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'));
        d.warehouse = random.bounded(3) == 0 ? QStringLiteral("G02") : QStringLiteral("G01");
        const int roll = int(random.bounded(100));
        // Purchases first, so most outflows meet stock.
        d.type = i < 4 || roll < 30 ? Doc::Purchase
                 : roll < 38        ? Doc::PurchaseReturn
                 : roll < 60        ? Doc::Sale
                 : roll < 70        ? Doc::SalesReturn
                 : roll < 82        ? Doc::Correction
                                    : Doc::Production;
        if (d.type == Doc::SalesReturn && sales.empty())
            d.type = Doc::Sale;
        const int lineCount = 1 + int(random.bounded(2));
        for (int n = 0; n < lineCount; ++n) {
            // A return's one line is of the sale its header names.
            if (n > 0 && d.type == Doc::SalesReturn)
                break;
            Line l;
            switch (d.type) {
            case Doc::Purchase:
                l = pick(trade);
                l.price = 300 + int(random.bounded(5000));
                break;
            case Doc::PurchaseReturn:
                l = pick({trade.begin(), trade.begin() + 3});
                break;
            case Doc::Sale:
                l = pick(trade);
                break;
            case Doc::SalesReturn: {
                const Document &sale = documents[sales[size_t(random.bounded(int(sales.size())))]];
                d.sale = sale.number;
                l = sale.lines.front();
                l.qnt = 0;
                break;
            }
            case Doc::Correction:
                l = n == 0 ? pick(all) : d.lines.front();
                l.qntOut = int(random.bounded(4));
                break;
            case Doc::Production:
                l = n == 0 ? pick(made) : d.lines.front();
                d.deleted = roll >= 94;
                break;
            case Doc::Opening:
                break;
            }
            if (n > 0 && l.item == d.lines.front().item && d.type != Doc::Purchase)
                break;
            l.qnt = d.type == Doc::Correction ? int(random.bounded(5)) : 1 + int(random.bounded(9));
            if (d.type == Doc::SalesReturn) {
                // A return takes back no more than is left of its sale.
                int &left = unreturned[d.sale];
                l.qnt = std::min(l.qnt, left);
                left -= l.qnt;
                if (left == 0)
                    std::erase_if(sales, [&](size_t i) { return documents[i].number == d.sale; });
            }
            d.kind = l.kind;
            d.lines.push_back(l);
        }
        if (d.type == Doc::Sale) {
            sales.push_back(documents.size());
            unreturned[d.number] = d.lines.front().qnt;
        }
        documents.push_back(std::move(d));
    }
    Document restock{Doc::Purchase, QStringLiteral("D999"), last, QStringLiteral("G01")};
    for (Line l : trade) {
        l.qnt = 20;
        l.price = 1234;
        restock.lines.push_back(l);
    }
    documents.push_back(restock);
    documents.push_back({Doc::Correction,
                         QStringLiteral("D998"),
                         last.addDays(-1),
                         QStringLiteral("G01"),
                         GoodsKind::Rakit2,
                         {},
                         {{GoodsKind::Rakit2, QStringLiteral("R2"), 3, 0, 0}}});
    std::sort(documents.begin(), documents.end(),
              [](const Document &a, const Document &b) { return a.date < b.date; });
    return documents;
}

// Every stock value, each line's HPP and posting record, what production
// consumed and the averages on the masters. Rows that hold nothing are left
// out; HRGRATA is the recalculation's own.
QStringList state(Database &db)
{
    QStringList out;
    for (const GoodsKindInfo &k : goodsKinds()) {
        const RowSet rs = db.query(QStringLiteral("select * from %1 order by %2, KODEGDG, TAHUN, "
                                                  "BULAN")
                                       .arg(name(k.stock), name(k.stockCode)));
        for (qsizetype i = 0; i < rs.size(); ++i) {
            QString row;
            for (const QString &c : stockColumns()) {
                if (!rs.fixed(i, c).isZero())
                    row += u' ' + c + u'=' + rs.fixed(i, c).toString(2);
            }
            if (!row.isEmpty())
                out.append(rs.text(i, QString::fromLatin1(k.stockCode)).toUpper() + u' ' +
                           rs.text(i, u"KODEGDG") + u' ' + rs.text(i, u"BULAN") + u'/' +
                           rs.text(i, u"TAHUN") + row);
        }
        const RowSet m = db.query(QStringLiteral("select %1 as item, HRGAVG, TGLAVG, BULANAVG, "
                                                 "TAHUNAVG from %2 order by %1")
                                      .arg(name(k.code), name(k.master)));
        for (qsizetype i = 0; i < m.size(); ++i)
            out.append(m.text(i, u"item") + QStringLiteral(" HRGAVG=") +
                       m.fixed(i, u"HRGAVG").toString(2) + u' ' + m.date(i, u"TGLAVG").toString() +
                       u' ' + m.text(i, u"BULANAVG") + u'/' + m.text(i, u"TAHUNAVG"));
    }
    QStringList tables{QStringLiteral("dbBelidet"), QStringLiteral("dbRBelidet"),
                       QStringLiteral("dbJualdet"), QStringLiteral("dbRJualdet")};
    for (const GoodsKindInfo &k : goodsKinds()) {
        if (k.production)
            tables.append(name(k.production));
    }
    for (const QString &t : tables) {
        const RowSet rs = db.query(QStringLiteral("select NOBUKTI, URUT, HPP, STOKQNT, STOKNILAI, "
                                                  "STOKGDG, STOKBULAN, STOKTAHUN from %1 "
                                                  "order by NOBUKTI, URUT")
                                       .arg(t));
        for (qsizetype i = 0; i < rs.size(); ++i)
            out.append(QStringList{
                t, rs.text(i, u"NOBUKTI"), rs.text(i, u"URUT"), rs.fixed(i, u"HPP").toString(2),
                rs.fixed(i, u"STOKQNT").toString(2), rs.fixed(i, u"STOKNILAI").toString(2),
                rs.text(i, u"STOKGDG"), rs.text(i, u"STOKBULAN"), rs.text(i, u"STOKTAHUN")}
                           .join(u' '));
    }
    for (const GoodsKindInfo &k : goodsKinds()) {
        const RowSet rs = db.query(QStringLiteral("select NOBUKTI, URUT, HPP, STOKQNTIN, "
                                                  "STOKNILAIIN, STOKQNTOUT, STOKNILAIOUT, STOKGDG "
                                                  "from %1 order by NOBUKTI, URUT")
                                       .arg(name(k.correction)));
        for (qsizetype i = 0; i < rs.size(); ++i)
            out.append(QStringList{
                name(k.correction), rs.text(i, u"NOBUKTI"), rs.text(i, u"URUT"),
                rs.fixed(i, u"HPP").toString(2), rs.fixed(i, u"STOKQNTIN").toString(2),
                rs.fixed(i, u"STOKNILAIIN").toString(2), rs.fixed(i, u"STOKQNTOUT").toString(2),
                rs.fixed(i, u"STOKNILAIOUT").toString(2), rs.text(i, u"STOKGDG")}
                           .join(u' '));
    }
    const RowSet used = db.query(QStringLiteral("select JENISPRD, NOBUKTI, URUT, KODEBRG, QNT, "
                                                "NILAI from dbPrdPakai order by JENISPRD, "
                                                "NOBUKTI, URUT, KODEBRG"));
    for (qsizetype i = 0; i < used.size(); ++i)
        out.append(QStringList{used.text(i, u"JENISPRD"), used.text(i, u"NOBUKTI"),
                               used.text(i, u"URUT"), used.text(i, u"KODEBRG"),
                               used.fixed(i, u"QNT").toString(2),
                               used.fixed(i, u"NILAI").toString(2)}
                       .join(u' '));
    return out;
}

// How a test runs the recalculation: the set-based month pass, the whole
// range kind by kind and year by year as the command does it, or the
// window's calls of the two procedures, item by item in list order.
enum class Path { Months, Steps, Procedures };

void recalculate(Database &db, Period from, Period to, Path path,
                 server::RecalcScope scope = server::RecalcScope::Changed)
{
    if (path == Path::Steps) {
        for (const server::RecalcStep &step : server::recalcSteps(from, to))
            server::recalcStep(db, step, {}, scope);
        return;
    }
    for (const Period p : server::recalcMonths(from, to)) {
        for (const GoodsKind kind : server::recalcKinds()) {
            if (path == Path::Months) {
                server::recalcMonthKind(db, kind, p, {}, scope);
                continue;
            }
            const int number = server::recalcKindNumber(kind);
            db.call(ProcedureArgs(u"sp_proseshitungulangprep")
                        .set(u"bulan", p.month)
                        .set(u"tahun", p.year)
                        .set(u"tipebrg", number));
            const GoodsKindInfo &k = goodsKind(kind);
            const RowSet items = db.query(
                QStringLiteral("select %1 from %2 order by %1").arg(name(k.code), name(k.master)));
            for (qsizetype i = 0; i < items.size(); ++i)
                db.call(ProcedureArgs(u"sp_proseshitungulang")
                            .set(u"bulan", p.month)
                            .set(u"tahun", p.year)
                            .set(u"tipebrg", number)
                            .set(u"kodebrg", items.text(i, QString::fromLatin1(k.code))));
        }
    }
}

const Period kFirst{11, 2006};
const Period kLast{2, 2007};

void addPathRows(bool seeds)
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("path");
    QTest::addColumn<quint32>("seed");
    for (const Backend b : TestDatabase::backends()) {
        for (const quint32 seed :
             seeds ? std::vector<quint32>{7, 2007, 90210} : std::vector<quint32>{1}) {
            QTest::addRow("%s months seed %u", TestDatabase::name(b), seed)
                << b << int(Path::Months) << seed;
            QTest::addRow("%s steps seed %u", TestDatabase::name(b), seed)
                << b << int(Path::Steps) << seed;
            QTest::addRow("%s procedures seed %u", TestDatabase::name(b), seed)
                << b << int(Path::Procedures) << seed;
        }
    }
}

// Stores the first row of `row` in `table`, as another workstation would.
void insertRow(Database &db, const QString &table, const RowSet &row)
{
    QStringList placeholders;
    for (qsizetype i = 0; i < row.columns().size(); ++i)
        placeholders.append(QStringLiteral(":%1").arg(i));
    db.exec(QStringLiteral("insert into %1(%2) values (%3)")
                .arg(table, row.columns().join(u", "), placeholders.join(u", ")),
            row.rows().first());
}

// The message the base goods' step from November to December 2006 stops
// with; empty when it does not. Every item: the row it has to write was
// changed by hand.
QString stepFailure(Database &db, const server::RecalcProgress &progress)
{
    try {
        server::recalcStep(db, {GoodsKind::Dasar, kFirst, {12, 2006}}, progress,
                           server::RecalcScope::All);
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return {};
}

// Rows the connection inserted, updated or deleted: in all (SQLite), or in
// its transaction (PostgreSQL).
qint64 rowsWritten(Database &db)
{
    return db
        .query(db.backend() == Backend::SQLite
                   ? QStringLiteral("select total_changes() as n")
                   : QStringLiteral("select coalesce(sum(n_tup_ins + n_tup_upd + n_tup_del), 0) "
                                    "as n from pg_stat_xact_user_tables"))
        .integer(0, u"n");
}

// The items each kind's steps replayed over the range, as their progress
// counts them.
std::map<GoodsKind, int> replayedItems(Database &db, Period from, Period to,
                                       server::RecalcScope scope = server::RecalcScope::Changed)
{
    std::map<GoodsKind, int> items;
    for (const server::RecalcStep &step : server::recalcSteps(from, to)) {
        int total = 0;
        server::recalcStep(
            db, step, [&total](int, int all) { total = all; }, scope);
        items[step.kind] += total;
    }
    return items;
}

QString describe(const std::map<GoodsKind, int> &items)
{
    QStringList out;
    for (const GoodsKind kind : server::recalcKinds())
        out.append(QString::number(items.count(kind) ? items.at(kind) : 0));
    return out.join(u' ');
}

// January 2007: base goods bought twice, level-I goods made of B1 and B2,
// level-II goods of R1 and B3, finished goods of R1 and B2, one level-I
// piece sold; posted in date order and recalculated.
void postJanuary(Database &db)
{
    addGoods(db);
    const QString g = QStringLiteral("G01");
    const auto purchase = [&g](const char *number, int day, int price) {
        return Document{Doc::Purchase,
                        name(number),
                        QDate(2007, 1, day),
                        g,
                        GoodsKind::Dasar,
                        {},
                        {{GoodsKind::Dasar, QStringLiteral("B1"), 10, price},
                         {GoodsKind::Dasar, QStringLiteral("B2"), 10, price},
                         {GoodsKind::Dasar, QStringLiteral("B3"), 10, price}}};
    };
    const auto production = [&g](const char *number, int day, GoodsKind kind, const char *item,
                                 int qnt) {
        return Document{Doc::Production,          name(number), QDate(2007, 1, day), g, kind, {},
                        {{kind, name(item), qnt}}};
    };
    postAll(db, {purchase("P1", 3, 1000),
                 purchase("P2", 5, 3000),
                 production("M1", 10, GoodsKind::Rakit1, "R1", 6),
                 production("M2", 12, GoodsKind::Rakit2, "R2", 2),
                 production("M3", 14, GoodsKind::Jadi, "J1", 1),
                 {Doc::Sale,
                  QStringLiteral("S1"),
                  QDate(2007, 1, 20),
                  g,
                  GoodsKind::Rakit1,
                  {},
                  {{GoodsKind::Rakit1, QStringLiteral("R1"), 1}}}});
    recalculate(db, {1, 2007}, {2, 2007}, Path::Steps);
}

QString differences(const QStringList &a, const QStringList &b)
{
    const std::set<QString> left(a.begin(), a.end()), right(b.begin(), b.end());
    QStringList out;
    for (const QString &s : a) {
        if (!right.count(s))
            out.append(QStringLiteral("- ") + s);
    }
    for (const QString &s : b) {
        if (!left.count(s))
            out.append(QStringLiteral("+ ") + s);
    }
    return out.mid(0, 12).join(u'\n');
}

} // namespace

class TestRecalc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The months of a range in calendar order; an end before the start has none.
    void months_data()
    {
        QTest::addColumn<int>("fromMonth");
        QTest::addColumn<int>("fromYear");
        QTest::addColumn<int>("toMonth");
        QTest::addColumn<int>("toYear");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one month") << 3 << 2007 << 3 << 2007 << "3/2007";
        QTest::newRow("February to March") << 2 << 2007 << 3 << 2007 << "2/2007 3/2007";
        QTest::newRow("December to January") << 12 << 2006 << 1 << 2007 << "12/2006 1/2007";
        QTest::newRow("a whole year") << 1 << 2007 << 12 << 2007
                                      << "1/2007 2/2007 3/2007 4/2007 5/2007 6/2007 7/2007 "
                                         "8/2007 9/2007 10/2007 11/2007 12/2007";
        QTest::newRow("end before start") << 3 << 2007 << 2 << 2007 << "";
        QTest::newRow("end a year before") << 1 << 2007 << 12 << 2006 << "";
    }
    void months()
    {
        QFETCH(int, fromMonth);
        QFETCH(int, fromYear);
        QFETCH(int, toMonth);
        QFETCH(int, toYear);
        QFETCH(QString, expected);
        QStringList got;
        for (const Period p : server::recalcMonths({fromMonth, fromYear}, {toMonth, toYear}))
            got.append(QStringLiteral("%1/%2").arg(p.month).arg(p.year));
        QCOMPARE(got.join(u' '), expected);
    }

    // The documents posted in a shuffled order and then recalculated end
    // exactly where posting them in date order ends.
    void anyOrderEqualsDateOrder_data() { addPathRows(true); }
    void anyOrderEqualsDateOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(int, path);
        QFETCH(quint32, seed);
        const std::vector<Document> documents = scenario(seed);
        TestDatabase inOrder(backend, TestDatabase::Content::Firm);
        addGoods(inOrder.db());
        postAll(inOrder.db(), documents);
        const QStringList expected = state(inOrder.db());

        std::vector<Document> shuffled = documents;
        std::shuffle(shuffled.begin(), shuffled.end(), QRandomGenerator(seed + 1));
        // A return names a sale already there: one shuffled ahead of its
        // sale moves to right after it.
        for (size_t i = 0; i < shuffled.size();) {
            const Document &d = shuffled[i];
            const auto sale = std::find_if(
                shuffled.begin() + qsizetype(i) + 1, shuffled.end(), [&d](const Document &s) {
                    return d.type == Doc::SalesReturn && s.number == d.sale;
                });
            if (sale == shuffled.end())
                ++i;
            else
                std::rotate(shuffled.begin() + qsizetype(i), shuffled.begin() + qsizetype(i) + 1,
                            sale + 1);
        }
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        postAll(t.db(), shuffled);
        QVERIFY2(state(t.db()) != expected, "the shuffle should value some line differently");

        recalculate(t.db(), kFirst, kLast, Path(path));
        const QStringList got = state(t.db());
        QVERIFY2(got == expected, qPrintable(differences(expected, got)));
        QVERIFY(server::checkStock(t.db()).empty());
    }

    // Recalculating a database posted in date order changes nothing.
    void unchangedDatabaseStaysUnchanged_data() { addPathRows(false); }
    void unchangedDatabaseStaysUnchanged()
    {
        QFETCH(Backend, backend);
        QFETCH(int, path);
        QFETCH(quint32, seed);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        postAll(t.db(), scenario(seed));
        const QStringList before = state(t.db());
        recalculate(t.db(), kFirst, kLast, Path(path));
        const QStringList after = state(t.db());
        QVERIFY2(after == before, qPrintable(differences(before, after)));
        QVERIFY(server::checkStock(t.db()).empty());
    }

    // A line whose pieces (quantity x content) are not whole cents: posting
    // it values it as the replay does, so recalculating the month changes
    // no stock row, line or average.
    void postingMatchesTheReplay_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("qnt"); // production's Qnt, a correction's qntIn
        QTest::addColumn<QString>("qntOut");
        QTest::addColumn<QString>("isi");
        QTest::addColumn<QString>("hpp"); // the line's, as posted
        struct Case
        {
            const char *name;
            Doc type;
            GoodsKind kind;
            const char *item;
            const char *qnt;
            const char *qntOut;
            const char *isi;
            const char *hpp;
        };
        static const Case cases[] = {
            // 1.995 pieces, 2.00 on the stock row: 3.99 B1 and 2 B2 at 8,990 is 4,495 a piece.
            {"production of 1.995 pieces", Doc::Production, GoodsKind::Rakit1, "R1", "1.5", "0",
             "1.33", "4495.00"},
            // 0.004 pieces in: none on the stock row, HPP the adjustment price.
            {"correction in below a cent", Doc::Correction, GoodsKind::Dasar, "B1", "0.01", "0",
             "0.4", "1000.00"},
            // 0.004 pieces out: none on the stock row, HPP the current cost.
            {"correction out below a cent", Doc::Correction, GoodsKind::Dasar, "B1", "0", "0.01",
             "0.4", "1000.00"},
        };
        for (const Backend b : TestDatabase::backends()) {
            for (const Case &c : cases)
                QTest::addRow("%s %s", TestDatabase::name(b), c.name)
                    << b << int(c.type) << int(c.kind) << name(c.item) << name(c.qnt)
                    << name(c.qntOut) << name(c.isi) << name(c.hpp);
        }
    }
    void postingMatchesTheReplay()
    {
        QFETCH(Backend, backend);
        QFETCH(int, type);
        QFETCH(int, kind);
        QFETCH(QString, item);
        QFETCH(QString, qnt);
        QFETCH(QString, qntOut);
        QFETCH(QString, isi);
        QFETCH(QString, hpp);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        const QString g = QStringLiteral("G01");
        postAll(db, {{Doc::Purchase,
                      QStringLiteral("P1"),
                      QDate(2007, 1, 3),
                      g,
                      GoodsKind::Dasar,
                      {},
                      {{GoodsKind::Dasar, QStringLiteral("B1"), 10, 1000},
                       {GoodsKind::Dasar, QStringLiteral("B2"), 10, 2500}}}});
        Document d{Doc(type), QStringLiteral("L1"), QDate(2007, 1, 10), g, GoodsKind(kind)};
        d.lines.push_back({GoodsKind(kind), item});
        ProcedureArgs call =
            lineCall(d, d.lines.front(), 1, QDateTime(QDate(2007, 3, 2), QTime(8, 0)));
        const Fixed4 amount = *Fixed4::parse(qnt);
        const Fixed4 content = *Fixed4::parse(isi);
        if (d.type == Doc::Correction)
            call.set(u"qntIn", money(amount))
                .set(u"qntOut", money(*Fixed4::parse(qntOut)))
                .set(u"Isi", money(content));
        else
            call.set(u"Qnt", money(amount)).set(u"Isi1", money(content));
        db.call(call);
        const GoodsKindInfo &k = goodsKind(d.kind);
        QCOMPARE(db.query(QStringLiteral("select HPP from %1")
                              .arg(name(d.type == Doc::Correction ? k.correction : k.production)))
                     .fixed(0, u"HPP")
                     .toString(2),
                 hpp);
        const QStringList posted = state(db);
        QVERIFY(server::checkStock(db).empty());
        recalculate(db, {1, 2007}, {1, 2007}, Path::Steps, server::RecalcScope::All);
        const QStringList replayed = state(db);
        QVERIFY2(replayed == posted, qPrintable(differences(posted, replayed)));
        QVERIFY(server::checkStock(db).empty());
    }

    // A range recalculated again, step by step as `stokctl recalc` does it,
    // replays no item (reads no line) and writes no line, stock row or goods
    // master, also where the documents are dated at a time of day (as
    // `stokctl generate --year` writes them) while a master keeps the day
    // alone, and across a year's end, whose January openings stay as the
    // first run carried them. (Month passes write a master as each month
    // leaves it, so a later month's average is written anew.)
    void secondRecalculationWritesNothing_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("lastMonth");
        QTest::addColumn<int>("lastYear");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s within a year", TestDatabase::name(b)) << b << 12 << 2006;
            QTest::addRow("%s across the year's end", TestDatabase::name(b)) << b << 2 << 2007;
        }
    }
    void secondRecalculationWritesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(int, lastMonth);
        QFETCH(int, lastYear);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        postAll(db, scenario(1));
        for (const char *header :
             {"dbBeli", "dbRBeli", "dbJual", "dbRJual", "dbKoreksi", "dbKoreksiBarangJadi",
              "dbKoreksiBarangRakit1", "dbKoreksiBarangRakit2", "dbPrdBarangjadi",
              "dbPrdBarangRakit1", "dbPrdBarangRakit2"})
            db.exec(QStringLiteral("update %1 set TANGGAL=%2")
                        .arg(QLatin1String(header),
                             backend == Backend::SQLite
                                 ? QStringLiteral("datetime(TANGGAL, '+8 hours')")
                                 : QStringLiteral("TANGGAL + interval '8 hours'")));
        const Period last{lastMonth, lastYear};
        recalculate(db, kFirst, last, Path::Steps);
        const QStringList first = state(db);
        Database::Transaction tx(db);
        const qint64 before = rowsWritten(db);
        QCOMPARE(describe(replayedItems(db, kFirst, last)), QStringLiteral("0 0 0 0"));
        QCOMPARE(rowsWritten(db) - before, qint64(0));
        QCOMPARE(state(db), first);
    }

    // After a back-dated document only its goods are replayed, and the goods
    // whose production consumed them at another value (in the kinds done
    // later); the result is what replaying every item gives, which then
    // writes nothing.
    void onlyChangedGoodsAreReplayed_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("replayed"); // items per kind in recalcKinds() order
        struct Case
        {
            const char *name;
            Doc type;
            int day;
            GoodsKind kind;
            const char *item;
            const char *replayed;
        };
        static const Case cases[] = {
            // B3 goes into R2 only.
            {"component of level II", Doc::Purchase, 8, GoodsKind::Dasar, "B3", "1 0 1 0"},
            // B1 goes into R1, and R1 into R2 and J1.
            {"component of level I", Doc::Purchase, 8, GoodsKind::Dasar, "B1", "1 1 1 1"},
            // After the month's production: nothing made of it changes.
            {"bought after production", Doc::Purchase, 25, GoodsKind::Dasar, "B2", "1 0 0 0"},
            // Out at the average, which stays: R2 and J1 take R1 as before.
            {"level I sold", Doc::Sale, 11, GoodsKind::Rakit1, "R1", "0 1 0 0"},
            {"level II corrected", Doc::Correction, 13, GoodsKind::Rakit2, "R2", "0 0 1 0"},
        };
        for (const Backend b : TestDatabase::backends()) {
            for (const Case &c : cases)
                QTest::addRow("%s %s", TestDatabase::name(b), c.name)
                    << b << int(c.type) << c.day << int(c.kind) << name(c.item) << name(c.replayed);
        }
    }
    void onlyChangedGoodsAreReplayed()
    {
        QFETCH(Backend, backend);
        QFETCH(int, type);
        QFETCH(int, day);
        QFETCH(int, kind);
        QFETCH(QString, item);
        QFETCH(QString, replayed);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        postJanuary(db);
        postAll(db, {{Doc(type),
                      QStringLiteral("LATE"),
                      QDate(2007, 1, day),
                      QStringLiteral("G01"),
                      GoodsKind(kind),
                      {},
                      {{GoodsKind(kind), item, 2, 9000}}}});
        QCOMPARE(describe(replayedItems(db, {1, 2007}, {2, 2007})), replayed);
        const QStringList recalculated = state(db);
        Database::Transaction tx(db);
        const qint64 before = rowsWritten(db);
        QCOMPARE(describe(replayedItems(db, {1, 2007}, {2, 2007}, server::RecalcScope::All)),
                 QStringLiteral("3 1 1 1"));
        QCOMPARE(rowsWritten(db) - before, qint64(0));
        QCOMPARE(state(db), recalculated);
    }

    // A range that values an item anew moves what its later months start
    // from: a later range replays the item although nothing was posted
    // into those months since.
    void laterMonthsFollowTheRange_data() { test::addBackendRows(); }
    void laterMonthsFollowTheRange()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        postJanuary(db);
        const QString g = QStringLiteral("G01");
        postAll(db, {{Doc::Sale,
                      QStringLiteral("S2"),
                      QDate(2007, 2, 10),
                      g,
                      GoodsKind::Dasar,
                      {},
                      {{GoodsKind::Dasar, QStringLiteral("B1"), 4}}}});
        QCOMPARE(describe(replayedItems(db, {1, 2007}, {2, 2007})), QStringLiteral("1 0 0 0"));
        postAll(db, {{Doc::Purchase,
                      QStringLiteral("LATE"),
                      QDate(2007, 1, 8),
                      g,
                      GoodsKind::Dasar,
                      {},
                      {{GoodsKind::Dasar, QStringLiteral("B1"), 2, 9000}}}});
        QCOMPARE(describe(replayedItems(db, {1, 2007}, {1, 2007})), QStringLiteral("1 1 1 1"));
        QCOMPARE(describe(replayedItems(db, {2, 2007}, {2, 2007})), QStringLiteral("1 0 0 0"));
        const QStringList recalculated = state(db);
        Database::Transaction tx(db);
        const qint64 before = rowsWritten(db);
        replayedItems(db, {1, 2007}, {2, 2007}, server::RecalcScope::All);
        QCOMPARE(rowsWritten(db) - before, qint64(0));
        QCOMPARE(state(db), recalculated);
    }

    // What was changed other than through the posting procedures marks
    // nothing: the default pass leaves it as it stands, replaying every item
    // puts it right.
    void changesByHandNeedEveryItem_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("probe"); // one amount
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s purchase price", TestDatabase::name(b))
                << b
                << QStringLiteral("update dbBelidet set HARGA=5000 where NOBUKTI='P2' and "
                                  "KODEBRG='B3'")
                << QStringLiteral("select HPP as amount from dbBelidet where NOBUKTI='P2' and "
                                  "KODEBRG='B3'")
                << QStringLiteral("3000.00") << QStringLiteral("5000.00");
            // 20 more at 4,000 before January's 20: M2 takes its 6 at 3,000.
            QTest::addRow("%s opening stock", TestDatabase::name(b))
                << b
                << QStringLiteral("update dbStock set QNTAWL=20, HRGAWL=80000 where "
                                  "KODEBRG='B3' and TAHUN=2007 and BULAN=1")
                << QStringLiteral("select NILAI as amount from dbPrdPakai where KODEBRG='B3'")
                << QStringLiteral("12000.00") << QStringLiteral("18000.00");
        }
    }
    void changesByHandNeedEveryItem()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, change);
        QFETCH(QString, probe);
        QFETCH(QString, before);
        QFETCH(QString, after);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        postJanuary(db);
        QCOMPARE(db.exec(change), 1);
        const QStringList changed = state(db);
        QCOMPARE(describe(replayedItems(db, {1, 2007}, {2, 2007})), QStringLiteral("0 0 0 0"));
        QCOMPARE(state(db), changed);
        QCOMPARE(db.query(probe).fixed(0, u"amount").toString(2), before);
        replayedItems(db, {1, 2007}, {2, 2007}, server::RecalcScope::All);
        QCOMPARE(db.query(probe).fixed(0, u"amount").toString(2), after);
    }

    // A sale's header saved with a new date (as its window saves it, then
    // its totals) marks its goods: the default pass moves the line to the
    // new month, as replaying every item does.
    void movedSaleReachesTheNextPass_data() { test::addBackendRows(); }
    void movedSaleReachesTheNextPass()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        postJanuary(db);
        db.exec(QStringLiteral("update dbJual set TANGGAL=:0 where NOBUKTI='S1'"),
                {QDateTime(QDate(2007, 2, 10), QTime(0, 0))});
        db.call(ProcedureArgs(u"sp_TotalJual")
                    .set(u"NoBukti", QStringLiteral("S1"))
                    .set(u"Kodet", QStringLiteral("BL")));
        QCOMPARE(describe(replayedItems(db, {1, 2007}, {2, 2007})), QStringLiteral("0 1 0 0"));
        QCOMPARE(db.query(QStringLiteral("select STOKBULAN from dbJualdet where NOBUKTI='S1'"))
                     .integer(0, u"STOKBULAN"),
                 2);
        const QStringList moved = state(db);
        replayedItems(db, {1, 2007}, {2, 2007}, server::RecalcScope::All);
        QVERIFY2(state(db) == moved, qPrintable(differences(moved, state(db))));
        QVERIFY(server::checkStock(db).empty());
    }

    // An item whose average nobody recorded before the range (an opening
    // typed in, the master's average set later in the month by a
    // correction) enters the range at its opening stock's own average, as
    // the sale that went out at the master's average did.
    void openingGivesTheStartAverage_data() { addPathRows(false); }
    void openingGivesTheStartAverage()
    {
        QFETCH(Backend, backend);
        QFETCH(int, path);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        db.call(ProcedureArgs(u"Sp_SetQnt")
                    .set(u"KodeBrg", QStringLiteral("B1"))
                    .set(u"Bulan", 1)
                    .set(u"Tahun", 2007)
                    .set(u"QntAwl", 10)
                    .set(u"HrgAWL", 12000)
                    .set(u"KodeGdg", QStringLiteral("G01")));
        db.exec(QStringLiteral("update dbBarang set HRGAVG=1200 where KODEBRG='B1'"));
        const QString g = QStringLiteral("G01");
        postAll(db, {{Doc::Sale,
                      QStringLiteral("J1"),
                      QDate(2007, 3, 10),
                      g,
                      GoodsKind::Dasar,
                      {},
                      {{GoodsKind::Dasar, QStringLiteral("B1"), 2}}},
                     {Doc::Correction,
                      QStringLiteral("K1"),
                      QDate(2007, 3, 10),
                      g,
                      GoodsKind::Dasar,
                      {},
                      {{GoodsKind::Dasar, QStringLiteral("B1"), 1}}}});
        QCOMPARE(db.query(QStringLiteral("select HPP from dbJualdet")).fixed(0, u"HPP"),
                 Fixed4(1200));
        const QStringList before = state(db);
        recalculate(db, {1, 2007}, {3, 2007}, Path(path));
        const QStringList after = state(db);
        QVERIFY2(after == before, qPrintable(differences(before, after)));
        QVERIFY(server::checkStock(db).empty());
    }

    // A step writes each line, stock row and goods master back where it
    // read it. One stored anew between the reading and the writing (another
    // workstation saving it again) stops the step, and nothing it did stays.
    void movedRowStopsTheStep_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("pick");  // the key of a row the step reads
        QTest::addColumn<QString>("wrong"); // so that the step has to write it
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s line", TestDatabase::name(b))
                << b << QStringLiteral("dbBelidet")
                << QStringLiteral("select l.NOBUKTI, l.URUT from dbBelidet l join dbBeli h on "
                                  "h.NOBUKTI=l.NOBUKTI where h.TANGGAL<'2007-01-01' and "
                                  "l.KODEBRG in (select KODEBRG from dbBarang) "
                                  "order by l.NOBUKTI, l.URUT")
                << QStringLiteral("HPP=HPP+1");
            // The first stored: stored anew it goes elsewhere on SQLite too.
            QTest::addRow("%s stock row", TestDatabase::name(b))
                << b << QStringLiteral("dbStock")
                << QStringLiteral("select KODEBRG, KODEGDG, TAHUN, BULAN from dbStock where "
                                  "TAHUN=2006 order by %1")
                       .arg(QLatin1String(b == Backend::SQLite ? "rowid" : "ctid"))
                << QStringLiteral("HRGRATA=HRGRATA+1");
            QTest::addRow("%s goods master", TestDatabase::name(b))
                << b << QStringLiteral("dbBarang")
                << QStringLiteral("select KODEBRG from dbBarang where KODEBRG in (select "
                                  "l.KODEBRG from dbBelidet l join dbBeli h on "
                                  "h.NOBUKTI=l.NOBUKTI where h.TANGGAL<'2007-01-01') order by %1")
                       .arg(QLatin1String(b == Backend::SQLite ? "rowid" : "ctid"))
                << QStringLiteral("HRGAVG=HRGAVG+1");
        }
    }
    void movedRowStopsTheStep()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, pick);
        QFETCH(QString, wrong);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        postAll(db, scenario(1));
        const RowSet picked = db.query(pick);
        QVERIFY(!picked.isEmpty());
        QStringList match;
        for (qsizetype i = 0; i < picked.columns().size(); ++i)
            match.append(QStringLiteral("%1=:%2").arg(picked.columns().at(i)).arg(i));
        const QString where = match.join(QStringLiteral(" and "));
        const QVariantList key = picked.rows().first();
        db.exec(QStringLiteral("update %1 set %2 where %3").arg(table, wrong, where), key);
        const QStringList before = state(db);
        bool moved = false;
        const auto move = [&](int, int) {
            if (moved)
                return;
            moved = true;
            const RowSet row =
                db.query(QStringLiteral("select * from %1 where %2").arg(table, where), key);
            db.exec(QStringLiteral("delete from %1 where %2").arg(table, where), key);
            insertRow(db, table, row);
        };
        const QString message = stepFailure(db, move);
        QVERIFY(moved);
        QCOMPARE(message, QStringLiteral("Data berubah selama dihitung ulang; ulangi proses "
                                         "hitung ulang"));
        const QStringList after = state(db);
        QVERIFY2(after == before, qPrintable(differences(before, after)));
    }

    // A month row the step has to make, made meanwhile by another
    // workstation: the step's insert fails on the key, the failure comes
    // back from the batch it was sent in, and nothing the step did stays.
    void takenMonthRowStopsTheStep_data() { test::addBackendRows(); }
    void takenMonthRowStopsTheStep()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        postAll(db, scenario(1));
        const RowSet picked = db.query(QStringLiteral(
            "select s.KODEBRG, s.KODEGDG, s.TAHUN, s.BULAN from dbStock s where s.TAHUN=2006 "
            "and s.QNTPBL>0 order by s.BULAN, s.KODEBRG"));
        QVERIFY(!picked.isEmpty());
        const QVariantList key = picked.rows().first();
        const QString where = QStringLiteral("KODEBRG=:0 and KODEGDG=:1 and TAHUN=:2 and BULAN=:3");
        const RowSet row = db.query(QStringLiteral("select * from dbStock where ") + where, key);
        db.exec(QStringLiteral("delete from dbStock where ") + where, key);
        const QStringList before = state(db);
        bool taken = false;
        const auto take = [&](int, int) {
            if (taken)
                return;
            taken = true;
            insertRow(db, QStringLiteral("dbStock"), row);
        };
        const QString message = stepFailure(db, take);
        QVERIFY(taken);
        QVERIFY2(message.contains(u"dbstock", Qt::CaseInsensitive), qPrintable(message));
        const QStringList after = state(db);
        QVERIFY2(after == before, qPrintable(differences(before, after)));
        // The connection is usable after the failed batch.
        QCOMPARE(db.query(QStringLiteral("select count(*) from dbStock where ") + where, key)
                     .rows()
                     .first()
                     .first()
                     .toInt(),
                 0);
    }

    // A back-dated purchase of a component moves the cost of the level-II
    // goods made of it; the recalculation puts their stock value and
    // average where date order has them.
    void levelTwoGoodsAreRecalculated_data() { test::addBackendRows(); }
    void levelTwoGoodsAreRecalculated()
    {
        QFETCH(Backend, backend);
        const QString g = QStringLiteral("G01");
        const auto purchase = [&g](const char *number, QDate date, int price) {
            return Document{Doc::Purchase,
                            name(number),
                            date,
                            g,
                            GoodsKind::Dasar,
                            {},
                            {{GoodsKind::Dasar, QStringLiteral("B1"), 10, price},
                             {GoodsKind::Dasar, QStringLiteral("B2"), 10, price},
                             {GoodsKind::Dasar, QStringLiteral("B3"), 10, price}}};
        };
        const auto production = [&g](const char *number, QDate date, GoodsKind kind,
                                     const char *item) {
            return Document{Doc::Production,        name(number), date, g, kind, {},
                            {{kind, name(item), 2}}};
        };
        const std::vector<Document> documents = {
            purchase("P1", QDate(2007, 1, 3), 1000),
            purchase("P2", QDate(2007, 1, 5), 3000),
            production("M1", QDate(2007, 1, 10), GoodsKind::Rakit1, "R1"),
            production("M2", QDate(2007, 1, 12), GoodsKind::Rakit2, "R2"),
        };
        TestDatabase inOrder(backend, TestDatabase::Content::Firm);
        addGoods(inOrder.db());
        postAll(inOrder.db(), documents);

        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        postAll(t.db(), {documents[0], documents[2], documents[3], documents[1]});
        const auto level2 = [](Database &db) {
            QStringList rows = state(db).filter(QStringLiteral("R2 "));
            rows.append(state(db).filter(QStringLiteral("dbPrdBarangRakit2Det")));
            return rows;
        };
        QVERIFY(level2(t.db()) != level2(inOrder.db()));
        recalculate(t.db(), {1, 2007}, {1, 2007}, Path::Months);
        QCOMPARE(level2(t.db()), level2(inOrder.db()));
        QCOMPARE(state(t.db()), state(inOrder.db()));
    }

    // A January row opens with last December's closing where last year has
    // rows, and keeps the opening the user typed where it has none.
    void januaryOpening_data() { test::addBackendRows(); }
    void januaryOpening()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        const auto opening = [&db](const char *item, int year, int qnt, int value) {
            db.call(ProcedureArgs(u"Sp_SetQnt")
                        .set(u"KodeBrg", name(item))
                        .set(u"Bulan", 1)
                        .set(u"Tahun", year)
                        .set(u"QntAwl", qnt)
                        .set(u"HrgAWL", value)
                        .set(u"KodeGdg", QStringLiteral("G01")));
        };
        opening("B1", 2006, 5, 5000);
        opening("B1", 2007, 99, 99);
        opening("B2", 2007, 7, 7000);
        postAll(db, {{Doc::Purchase,
                      QStringLiteral("P1"),
                      QDate(2006, 12, 4),
                      QStringLiteral("G01"),
                      GoodsKind::Dasar,
                      {},
                      {{GoodsKind::Dasar, QStringLiteral("B1"), 3, 2000}}}});
        recalculate(db, {12, 2006}, {1, 2007}, Path::Months);
        const RowSet rs = db.query(QStringLiteral("select KODEBRG, QNTAWL, HRGAWL from dbStock "
                                                  "where TAHUN=2007 and BULAN=1 order by KODEBRG"));
        QCOMPARE(rs.size(), 2);
        QCOMPARE(rs.fixed(0, u"QNTAWL"), Fixed4(8));
        QCOMPARE(rs.fixed(0, u"HRGAWL"), Fixed4(11000));
        QCOMPARE(rs.fixed(1, u"QNTAWL"), Fixed4(7));
        QCOMPARE(rs.fixed(1, u"HRGAWL"), Fixed4(7000));
    }
};

QTEST_GUILESS_MAIN(TestRecalc)
#include "tst_recalc.moc"
