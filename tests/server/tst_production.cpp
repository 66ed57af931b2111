/*
 * Runs the stored production and correction procedures against each test database backend. It
 * checks what they post to stock, to bill-of-materials consumption and to average cost. Helpers in
 * the anonymous namespace build a fixed goods catalogue (addGoods), shape procedure arguments the
 * way the client windows send them (purchase, production, correction), and read results back
 * (stockOf, balance, average, consumed, state). Most tests run addGoods and then produceJ1, so
 * their expected numbers start from the same stock and averages. Every test ends with
 * verifyStockChecks. Snapshots from state let tests assert that deletions, corrections and failed
 * calls restore stock rows and averages exactly.
 */
#include "database/procedures.h"
#include "server/posting.h"
#include "server/stockcheck.h"
#include "testdatabase.h"

#include <QTest>

#include <thread>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// Every posting shares this timestamp, so all movements fall in one month of one year; balance()
// reads the closing month of that year.
const QDateTime kDate(QDate(2007, 3, 15), QTime(0, 0));

// Dereferences the parse result, so the text must be a valid decimal; only literals written in
// this file are passed.
Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

// Wraps a Fixed4 in a QVariant for procedure parameters and SQL binds.
QVariant money(const char *text)
{
    return QVariant::fromValue(amount(text));
}

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// A line procedure of one goods kind and the name of its item parameter.
struct KindProcedures
{
    GoodsKind kind;
    // Null for base goods, which have no production procedure; only the three assembled kinds are
    // passed to production().
    const char *production;
    const char *correction;
    // The item-code parameter's name differs per kind; production() and correction() set the item
    // under this name.
    const char *itemParam;
    const char *item; // the fixture's item of that kind
};

// Indexed by the integer value of GoodsKind in procedures() and correctionsMoveTheBalance, so the
// rows must stay in the enum's order.
const KindProcedures kKinds[] = {
    {GoodsKind::Dasar, nullptr, "sp_Koreksi", "KodeBrg", "B1"},
    {GoodsKind::Rakit1, "sp_PrdBarangRakit1", "sp_KoreksiBarangRakit1", "KodeBrgRakit1", "R1"},
    {GoodsKind::Rakit2, "sp_PrdBarangRakit2", "sp_KoreksiBarangRakit2", "KodeBrgRakit2", "R2"},
    {GoodsKind::Jadi, "sp_PrdBarangJadi", "sp_KoreksiBarangJadi", "KodeBrgJadi", "J1"},
};

// Looks the kind up by its integer value, relying on kKinds being in enum order.
const KindProcedures &procedures(GoodsKind kind)
{
    return kKinds[size_t(kind)];
}

// Inserts a master row into the kind's own table, with table and column names taken from
// goodsKind(). The name is built as "Nama <code>". HRGBELI_1 is the buy price, which the tests
// expect the procedures to fall back on while an item has no cost.
void addItem(Database &db, GoodsKind kind, const char *code, const char *buyPrice)
{
    const GoodsKindInfo &k = goodsKind(kind);
    db.exec(QStringLiteral("insert into %1(%2, %3, HRGBELI_1) values (:0, :1, :2)")
                .arg(latin(k.master), latin(k.code), latin(k.name)),
            {latin(code), QStringLiteral("Nama %1").arg(latin(code)), money(buyPrice)});
}

// Adds one bill-of-materials line to the owner kind's line table. saved fills isSave, and the
// tests expect production to ignore lines marked "N". kindText fills TipeKodeBrg; R2's R1 line
// uses "Barang Rakit I", yet its consumption row is still expected to report "Barang Rakit".
void addComponent(Database &db, GoodsKind owner, const char *item, const char *component,
                  const QString &kindText, const char *qnt, const char *saved = "Y")
{
    const BillOfMaterials &bom = billOfMaterials(owner);
    db.exec(QStringLiteral("insert into %1(%2, KodeBrg, TipeKodeBrg, Qnt, isSave) "
                           "values (:0, :1, :2, :3, :4)")
                .arg(latin(bom.lines), latin(goodsKind(owner).code)),
            {latin(item), latin(component), kindText, money(qnt), latin(saved)});
}

// Component type labels, stored in TipeKodeBrg and expected back in dbPrdPakai.JENISBRG.
const QString kBase = QStringLiteral("Barang Dasar");
const QString kLevelOne = QStringLiteral("Barang Rakit");

// Base goods B1, B2; level-I R1 of 2 B1 and 4 B2; finished J1 of 2 R1 and
// 3 B1 (and an unsaved line of B2, which does not count); finished J2 with
// only an unsaved line; level-II R2 of 1 R1 and 2 B2.
void addGoods(Database &db)
{
    addItem(db, GoodsKind::Dasar, "B1", "900");
    addItem(db, GoodsKind::Dasar, "B2", "240");
    // R1's buy price 2,760 is what deletedProductionLeavesNoAverage expects a correction to enter
    // at once R1 has no average.
    addItem(db, GoodsKind::Rakit1, "R1", "2760");
    addItem(db, GoodsKind::Rakit2, "R2", "3240");
    addItem(db, GoodsKind::Jadi, "J1", "8220");
    addItem(db, GoodsKind::Jadi, "J2", "240");
    addComponent(db, GoodsKind::Rakit1, "R1", "B1", kBase, "2");
    addComponent(db, GoodsKind::Rakit1, "R1", "B2", kBase, "4");
    addComponent(db, GoodsKind::Jadi, "J1", "R1", kLevelOne, "2");
    addComponent(db, GoodsKind::Jadi, "J1", "B1", kBase, "3");
    // Unsaved, so each J1 piece takes 2 R1 and 3 B1 and no B2.
    addComponent(db, GoodsKind::Jadi, "J1", "B2", kBase, "10", "N");
    addComponent(db, GoodsKind::Jadi, "J2", "B2", kBase, "1", "N");
    addComponent(db, GoodsKind::Rakit2, "R2", "R1", QStringLiteral("Barang Rakit I"), "1");
    addComponent(db, GoodsKind::Rakit2, "R2", "B2", kBase, "2");
}

// Buys base goods through sp_Blr with choice I, one line, one unit per piece. The tests use it to
// put stock in at a known price; for example, 200 B1 at 1,100 sets B1's average to 1,100.
ProcedureArgs purchase(const char *document, const char *item, const char *qnt, const char *price)
{
    ProcedureArgs a(u"sp_Blr");
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", latin(document))
        .set(u"Urut", 1)
        .set(u"KodeBrg", latin(item))
        .set(u"Qnt", money(qnt))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Isi1", 1)
        .set(u"Harga", money(price))
        .set(u"Tanggal", kDate)
        .set(u"kodeCust", QStringLiteral("S01"))
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"JenisBrg", kBase);
    return a;
}

// One production line as the window sends it: no partner, no warehouse.
ProcedureArgs production(GoodsKind kind, const char *choice, const char *document, int urut,
                         const char *item, const char *qnt)
{
    const KindProcedures &p = procedures(kind);
    ProcedureArgs a(latin(p.production));
    a.set(u"Choice", latin(choice))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", latin(document))
        .set(u"Urut", urut)
        .set(latin(p.itemParam), latin(item))
        .set(u"Qnt", money(qnt))
        .set(u"Satuan", QStringLiteral("Set"))
        .set(u"Nosat", 1)
        .set(u"Harga", money("0"))
        .set(u"TglInput", kDate)
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"Tanggal", kDate)
        .set(u"NoSo", QStringLiteral("-"))
        .set(u"KodeGdg", QString());
    return a;
}

// One correction line as the window sends it.
ProcedureArgs correction(GoodsKind kind, const char *choice, const char *document, int urut,
                         const QString &in, const QString &out)
{
    // Always corrects the fixture item of the kind. qntIn and qntOut are parsed and dereferenced,
    // so both must be numbers. Harga is sent as 1,500, but the values expected in
    // correctionsMoveTheBalance come from the buy price or the average, never from it.
    const KindProcedures &p = procedures(kind);
    ProcedureArgs a(latin(p.correction));
    a.set(u"Choice", latin(choice))
        .set(u"NoBukti", latin(document))
        .set(u"Urut", urut)
        .set(latin(p.itemParam), latin(p.item))
        .set(u"Harga", money("1500"))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Isi", 1)
        .set(u"TglInput", kDate)
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"Tanggal", kDate)
        .set(u"Keterangan", QStringLiteral("Stok opname"))
        .set(u"Kodegdg", QString())
        .set(u"qntIn", QVariant::fromValue(*Fixed4::parse(in)))
        .set(u"qntOut", QVariant::fromValue(*Fixed4::parse(out)));
    return a;
}

// B1 200 at 1,100 and B2 200 at 250; then R1 30 (B1 60, B2 120: 96,000)
// and J1 10 (R1 20 at 3,200, B1 30 at 1,100: 97,000).
void produceJ1(Database &db)
{
    db.call(purchase("P1", "B1", "200", "1100"));
    db.call(purchase("P2", "B2", "200", "250"));
    // Leaves R1 with 30 made and none used yet, at an average of 96,000 / 30 = 3,200.
    db.call(production(GoodsKind::Rakit1, "I", "PR1-1", 1, "R1", "30"));
    // Takes 20 R1, leaving R1 a balance of 10, and gives J1 an average of 9,700. B1 keeps 110
    // pieces at 1,100.
    db.call(production(GoodsKind::Jadi, "I", "PRD-1", 1, "J1", "10"));
}

// Every non-empty stock row of every kind and every item's average.
QStringList state(Database &db)
{
    QStringList out;
    for (const GoodsKindInfo &k : goodsKinds()) {
        const QString code = latin(k.stockCode);
        // Rows are ordered by item, warehouse, year and month, so two snapshots of equal data list
        // their rows in the same order.
        const RowSet rs = db.query(QStringLiteral("select * from %1 order by %2, KODEGDG, "
                                                  "TAHUN, BULAN")
                                       .arg(latin(k.stock), code));
        for (qsizetype i = 0; i < rs.size(); ++i) {
            QString row;
            for (const QString &c : stockColumns()) {
                // Zero columns are omitted and all-zero rows dropped, so a row that a deletion
                // leaves at zero compares equal to no row. Amounts are rounded to two decimals.
                if (!rs.fixed(i, c).isZero())
                    row += u' ' + c + u'=' + rs.fixed(i, c).toString(2);
            }
            if (!row.isEmpty())
                out.append(rs.text(i, code) + u' ' + rs.text(i, u"KODEGDG") + u' ' +
                           rs.text(i, u"BULAN") + row);
        }
        // Lists the average of every item, including those without stock rows, so a deletion must
        // also restore HRGAVG to match an earlier snapshot.
        const RowSet m = db.query(QStringLiteral("select %1 as item, HRGAVG from %2 order by %1")
                                      .arg(latin(k.code), latin(k.master)));
        for (qsizetype i = 0; i < m.size(); ++i)
            out.append(m.text(i, u"item") + QStringLiteral(" HRGAVG=") +
                       m.fixed(i, u"HRGAVG").toString(2));
    }
    return out;
}

// Sums one column over every stock row of the item, across warehouses and months. The tests read
// QNTPRO/HRGPRO for goods produced, QNTBHN/HRGBHN for goods used as components, and QNTADI/HRGADI
// and QNTADO/HRGADO for corrections in and out.
Fixed4 stockOf(Database &db, GoodsKind kind, const char *item, const char *column)
{
    const GoodsKindInfo &k = goodsKind(kind);
    return db
        .query(QStringLiteral("select sum(%1) as total from %2 where %3=:0")
                   .arg(latin(column), latin(k.stock), latin(k.stockCode)),
               {latin(item)})
        .fixed(0, u"total");
}

Fixed4 balance(Database &db, GoodsKind kind, const char *item)
{
    // Asks for month 12 of the postings' year, so the result is the balance after every posting.
    // For example, after produceJ1, R1 has 30 made minus 20 used, which gives 10.
    return server::itemStock(db, kind, latin(item), 2007, 12).quantity;
}

Fixed4 average(Database &db, GoodsKind kind, const char *item)
{
    return server::averageCost(db, kind, latin(item));
}

int count(Database &db, const QString &sql)
{
    // The query must name its count column n.
    return int(db.query(sql).integer(0, u"n"));
}

// What a production line consumed, as "kind code quantity value".
QStringList consumed(Database &db, const char *document)
{
    // JENISPRD is the producing kind and JENISBRG the component's kind. Sorting by component kind
    // and code makes the lists compare in a fixed order.
    const RowSet rs = db.query(QStringLiteral("select JENISPRD, JENISBRG, KODEBRG, QNT, NILAI "
                                              "from dbPrdPakai where NOBUKTI=:0 "
                                              "order by JENISBRG, KODEBRG"),
                               {latin(document)});
    QStringList out;
    for (qsizetype i = 0; i < rs.size(); ++i)
        out.append(QStringLiteral("%1>%2 %3 %4 %5")
                       .arg(rs.text(i, u"JENISPRD"), rs.text(i, u"JENISBRG"),
                            rs.text(i, u"KODEBRG"), rs.fixed(i, u"QNT").toString(2),
                            rs.fixed(i, u"NILAI").toString(2)));
    return out;
}

void verifyStockChecks(Database &db)
{
    // server::checkStock returns stored stock columns that differ from a recomputation. QFAIL
    // returns from this helper, so only the first difference is reported, and it is recorded as a
    // failure of the calling test.
    for (const server::StockDifference &d : server::checkStock(db))
        QFAIL(qPrintable(QStringLiteral("%1 %2 %3/%4 %5: %6, recomputed %7")
                             .arg(d.item, d.warehouse)
                             .arg(d.month)
                             .arg(d.year)
                             .arg(d.column, d.stored.toString(2), d.recomputed.toString(2))));
}

} // namespace

// Each test slot has a _data slot supplying backend rows, plus extra columns where a test varies.
// Every test builds a fresh Firm database through TestDatabase, so no state carries between rows.
class TestProduction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each saved component leaves at its average, the product enters at
    // their sum: a level-I product first, then a finished one made of it.
    void productionPostsItsBillOfMaterials_data() { test::addBackendRows(); }
    void productionPostsItsBillOfMaterials()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        produceJ1(t.db());

        QCOMPARE(stockOf(t.db(), GoodsKind::Dasar, "B1", "QNTBHN"), amount("90"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Dasar, "B1", "HRGBHN"), amount("99000"));
        // B2's 30,000 is 120 at 250; J1's unsaved line for 10 B2 took nothing.
        QCOMPARE(stockOf(t.db(), GoodsKind::Dasar, "B2", "QNTBHN"), amount("120"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Dasar, "B2", "HRGBHN"), amount("30000"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "QNTPRO"), amount("30"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "HRGPRO"), amount("96000"));
        // R1's use as a component is J1's 20 pieces at R1's average of 3,200.
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "QNTBHN"), amount("20"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "HRGBHN"), amount("64000"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Jadi, "J1", "QNTPRO"), amount("10"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Jadi, "J1", "HRGPRO"), amount("97000"));
        QCOMPARE(average(t.db(), GoodsKind::Dasar, "B1"), amount("1100"));
        QCOMPARE(average(t.db(), GoodsKind::Rakit1, "R1"), amount("3200"));
        QCOMPARE(average(t.db(), GoodsKind::Jadi, "J1"), amount("9700"));
        QCOMPARE(balance(t.db(), GoodsKind::Rakit1, "R1"), amount("10"));

        // The detail line records the unit cost HPP and the stock quantity and value after
        // posting.
        const RowSet line =
            t->query(QStringLiteral("select HPP, STOKQNT, STOKNILAI from dbPrdBarangjadiDet"));
        QCOMPARE(line.fixed(0, u"HPP"), amount("9700"));
        QCOMPARE(line.fixed(0, u"STOKQNT"), amount("10"));
        QCOMPARE(line.fixed(0, u"STOKNILAI"), amount("97000"));
        QCOMPARE(consumed(t.db(), "PRD-1"),
                 QStringList({QStringLiteral("Barang Jadi>Barang Dasar B1 30.00 33000.00"),
                              QStringLiteral("Barang Jadi>Barang Rakit R1 20.00 64000.00")}));
        // production() sends no partner, so the header's customer stays null.
        QCOMPARE(count(t.db(), QStringLiteral("select count(*) as n from dbPrdBarangjadi where "
                                              "KODECUST is null")),
                 1);
        verifyStockChecks(t.db());
    }

    // A level-II product takes level-I goods from their own stock table.
    void levelTwoConsumesLevelOne_data() { test::addBackendRows(); }
    void levelTwoConsumesLevelOne()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        produceJ1(t.db());
        // Five R2 take 5 R1 at 3,200 (16,000) and 10 B2 at 250 (2,500). That is 18,500, an average
        // of 3,700. R1's component use grows from 20 to 25.
        t->call(production(GoodsKind::Rakit2, "I", "PR2-1", 1, "R2", "5"));
        QCOMPARE(consumed(t.db(), "PR2-1"),
                 QStringList({QStringLiteral("Barang Rakit II>Barang Dasar B2 10.00 2500.00"),
                              QStringLiteral("Barang Rakit II>Barang Rakit R1 5.00 16000.00")}));
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "QNTBHN"), amount("25"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit2, "R2", "HRGPRO"), amount("18500"));
        QCOMPARE(average(t.db(), GoodsKind::Rakit2, "R2"), amount("3700"));
        verifyStockChecks(t.db());
    }

    // An item whose bill of materials has no saved line is produced at 0
    // and takes nothing from stock.
    void emptyBillProducesAtZero_data() { test::addBackendRows(); }
    void emptyBillProducesAtZero()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(purchase("P2", "B2", "10", "250"));
        // J2's only bill line is unsaved, so 4 J2 enter at 0. The B2 just bought shows no
        // component use.
        t->call(production(GoodsKind::Jadi, "I", "PRD-9", 1, "J2", "4"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Jadi, "J2", "QNTPRO"), amount("4"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Jadi, "J2", "HRGPRO"), Fixed4());
        QCOMPARE(stockOf(t.db(), GoodsKind::Dasar, "B2", "QNTBHN"), Fixed4());
        QCOMPARE(average(t.db(), GoodsKind::Jadi, "J2"), Fixed4());
        QVERIFY(consumed(t.db(), "PRD-9").isEmpty());
        // The detail line is written even though nothing was consumed.
        QCOMPARE(count(t.db(), QStringLiteral("select count(*) as n from dbPrdBarangjadiDet")), 1);
        verifyStockChecks(t.db());
    }

    // Components short in stock do not stop a production: their stock goes
    // below zero at their cost, or at their buy price while they have none,
    // and the line's answer names each with the pieces it lacked.
    void shortComponentsGoNegative_data() { test::addBackendRows(); }
    void shortComponentsGoNegative()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(purchase("P1", "B1", "1", "1000"));
        // B1 has 1 piece and needs 6; B2 has none and needs 12. Each short component yields one
        // answer row with a Peringatan text.
        const RowSet answer = t->call(production(GoodsKind::Rakit1, "I", "PR1-1", 1, "R1", "3"));
        // 1 in minus 6 used gives -5.
        QCOMPARE(balance(t.db(), GoodsKind::Dasar, "B1"), amount("-5"));
        QCOMPARE(balance(t.db(), GoodsKind::Dasar, "B2"), amount("-12"));
        // B1 6 at 1,000 (the one piece's cost), B2 12 at its buy price 240.
        QCOMPARE(consumed(t.db(), "PR1-1"),
                 QStringList({QStringLiteral("Barang Rakit>Barang Dasar B1 6.00 6000.00"),
                              QStringLiteral("Barang Rakit>Barang Dasar B2 12.00 2880.00")}));
        // 6,000 + 2,880 = 8,880 for 3 pieces, an average of 2,960.
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "HRGPRO"), amount("8880"));
        QCOMPARE(average(t.db(), GoodsKind::Rakit1, "R1"), amount("2960"));
        QStringList warnings;
        for (qsizetype i = 0; i < answer.size(); ++i)
            warnings.append(answer.text(i, u"Peringatan"));
        QCOMPARE(warnings, QStringList({QStringLiteral("Stok B1 kurang 5 !"),
                                        QStringLiteral("Stok B2 kurang 12 !")}));
        // Stock enough: no warning.
        t->call(purchase("P2", "B1", "100", "1000"));
        t->call(purchase("P3", "B2", "100", "250"));
        // With enough stock the answer has no rows at all.
        QCOMPARE(t->call(production(GoodsKind::Rakit1, "I", "PR1-2", 1, "R1", "1")).size(), 0);
        verifyStockChecks(t.db());
    }

    // Taking back the only production of an item leaves its average where
    // it was before (none): a later adjustment in enters at the buy price,
    // not at the deleted production's cost.
    void deletedProductionLeavesNoAverage_data() { test::addBackendRows(); }
    void deletedProductionLeavesNoAverage()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(purchase("P1", "B1", "10", "1000"));
        t->call(purchase("P2", "B2", "20", "250"));
        // The snapshot is taken before any R1 production, so R1 has no average in it.
        const QStringList before = state(t.db());
        t->call(production(GoodsKind::Rakit1, "I", "PR1-1", 1, "R1", "2"));
        // 4 B1 at 1,000 + 8 B2 at 250 = 6,000 for 2 pieces.
        QCOMPARE(average(t.db(), GoodsKind::Rakit1, "R1"), amount("3000"));
        // Deletes the same document and line number that was just inserted.
        t->call(production(GoodsKind::Rakit1, "D", "PR1-1", 1, "R1", "2"));
        QCOMPARE(state(t.db()), before);
        t->call(correction(GoodsKind::Rakit1, "I", "KR1-1", 1, QStringLiteral("1"),
                           QStringLiteral("0")));
        // With no average left, the correction in enters at R1's buy price 2,760, not at the
        // deleted production's 3,000.
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "HRGADI"), amount("2760"));
        QCOMPARE(average(t.db(), GoodsKind::Rakit1, "R1"), amount("2760"));
        verifyStockChecks(t.db());
    }

    // Deleting a production takes back exactly what it posted, also after
    // its item's bill of materials changed; every row and average is as
    // before the production.
    void deletionRestoresWhatWasPosted_data()
    {
        // Two rows per backend: with the bill left as it was, and with it changed before the
        // deletion.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("billChanged");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s same bill", TestDatabase::name(b)) << b << false;
            QTest::addRow("%s bill changed", TestDatabase::name(b)) << b << true;
        }
    }
    void deletionRestoresWhatWasPosted()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, billChanged);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        produceJ1(t.db());
        // A dearer purchase, so the second production meets another average.
        t->call(purchase("P3", "B1", "50", "1600"));
        const QStringList before = state(t.db());
        t->call(production(GoodsKind::Jadi, "I", "PRD-2", 1, "J1", "4"));
        QCOMPARE(consumed(t.db(), "PRD-2"),
                 QStringList({QStringLiteral("Barang Jadi>Barang Dasar B1 12.00 15075.00"),
                              QStringLiteral("Barang Jadi>Barang Rakit R1 8.00 25600.00")}));
        // J1 held 10 at 97,000; adding 4 at 15,075 + 25,600 = 40,675 gives 137,675 for 14, which
        // is 9,833.93 rounded.
        QCOMPARE(average(t.db(), GoodsKind::Jadi, "J1"), amount("9833.93"));
        // R1 becomes 5 per piece, B1's line goes and B2's line becomes saved. The expectations
        // stay the same, so deletion must reverse what was recorded, not what the current bill
        // says.
        if (billChanged) {
            t->exec(QStringLiteral("update dbBarangJadidet set Qnt=5 where KodeBrg='R1'"));
            t->exec(QStringLiteral("delete from dbBarangJadidet where KodeBrg='B1'"));
            t->exec(QStringLiteral("update dbBarangJadidet set isSave='Y' where KodeBrg='B2'"));
        }
        t->call(production(GoodsKind::Jadi, "D", "PRD-2", 1, "J1", "4"));
        QCOMPARE(state(t.db()), before);
        QVERIFY(consumed(t.db(), "PRD-2").isEmpty());
        // Only PRD-1's detail line remains.
        QCOMPARE(count(t.db(), QStringLiteral("select count(*) as n from dbPrdBarangjadiDet")), 1);
        // The PRD-2 header is expected to stay after its only line is deleted, so two headers
        // remain.
        QCOMPARE(count(t.db(), QStringLiteral("select count(*) as n from dbPrdBarangjadi")), 2);
        verifyStockChecks(t.db());
    }

    // A corrected quantity takes back what the line consumed and consumes
    // by the bill as it is now.
    void correctionFollowsTheCurrentBill_data() { test::addBackendRows(); }
    void correctionFollowsTheCurrentBill()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        produceJ1(t.db());
        // Now each J1 takes 1 R1 and no B1.
        t->exec(QStringLiteral("update dbBarangJadidet set Qnt=1 where KodeBrg='R1'"));
        t->exec(QStringLiteral("delete from dbBarangJadidet where KodeBrg='B1'"));
        // Correcting PRD-1 from 10 to 6 returns the 20 R1 and 30 B1 it consumed, then consumes 6
        // R1 at 3,200.
        t->call(production(GoodsKind::Jadi, "U", "PRD-1", 1, "J1", "6"));
        QCOMPARE(consumed(t.db(), "PRD-1"),
                 QStringList({QStringLiteral("Barang Jadi>Barang Rakit R1 6.00 19200.00")}));
        // B1 keeps only the 60 used by R1's production.
        QCOMPARE(stockOf(t.db(), GoodsKind::Dasar, "B1", "QNTBHN"), amount("60"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "QNTBHN"), amount("6"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Jadi, "J1", "QNTPRO"), amount("6"));
        QCOMPARE(stockOf(t.db(), GoodsKind::Jadi, "J1", "HRGPRO"), amount("19200"));
        // 19,200 / 6 pieces.
        QCOMPARE(average(t.db(), GoodsKind::Jadi, "J1"), amount("3200"));
        const RowSet line = t->query(QStringLiteral("select QNT, HPP from dbPrdBarangjadiDet"));
        QCOMPARE(line.fixed(0, u"QNT"), amount("6"));
        QCOMPARE(line.fixed(0, u"HPP"), amount("3200"));
        verifyStockChecks(t.db());
    }

    // A correction line moves the balance by its quantity in less its
    // quantity out; in at the current cost, or at the buy price while there
    // is none; out by value. Correcting and deleting it leave no trace.
    void correctionsMoveTheBalance_data()
    {
        QTest::addColumn<Backend>("backend");
        // Holds int(GoodsKind), used to index kKinds in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("openingValue"); // of 10 pieces
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("valueIn");
        QTest::addColumn<QString>("valueOut");
        QTest::addColumn<QString>("hpp");
        for (const Backend b : TestDatabase::backends()) {
            // Each item gets five rows: in from an opening of no value, out, nothing, in at the
            // average, and both. HPP is the cost per piece the line records; for "both" it is
            // 3,500 / 15 = 233.33.
            for (const KindProcedures &k : kKinds) {
                const char *n = TestDatabase::name(b);
                const int kind = int(k.kind);
                // An opening of no value gives no cost: in at the buy price.
                QTest::addRow("%s %s in 5", n, k.item) << b << kind << "0"
                                                       << "5"
                                                       << "0"
                                                       << "5"
                                                       << "3500"
                                                       << "0"
                                                       << "700";
                // An opening of 10,000 for 10 pieces gives an average of 1,000, so 3 out are worth
                // 3,000.
                QTest::addRow("%s %s out 3", n, k.item) << b << kind << "10000"
                                                        << "0"
                                                        << "3"
                                                        << "-3"
                                                        << "0"
                                                        << "3000"
                                                        << "1000";
                QTest::addRow("%s %s nothing", n, k.item) << b << kind << "10000"
                                                          << "0"
                                                          << "0"
                                                          << "0"
                                                          << "0"
                                                          << "0"
                                                          << "0";
                // 5 in at the average of 1,000 are worth 5,000.
                QTest::addRow("%s %s in at average", n, k.item) << b << kind << "10000"
                                                                << "5"
                                                                << "0"
                                                                << "5"
                                                                << "5000"
                                                                << "0"
                                                                << "1000";
                // The in part first: 10 at 0 and 5 at 700 make 3,500 for 15;
                // 3 take a fifth of it.
                QTest::addRow("%s %s both", n, k.item) << b << kind << "0"
                                                       << "5"
                                                       << "3"
                                                       << "2"
                                                       << "3500"
                                                       << "700"
                                                       << "233.33";
            }
        }
    }
    void correctionsMoveTheBalance()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        QFETCH(QString, openingValue);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, change);
        QFETCH(QString, valueIn);
        QFETCH(QString, valueOut);
        QFETCH(QString, hpp);
        const KindProcedures &p = kKinds[kind];
        const GoodsKindInfo &k = goodsKind(p.kind);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        // Sets the buy price to 700, which the rows with an opening of no value expect a
        // correction in to use.
        t->exec(QStringLiteral("update %1 set HRGBELI_1=700 where %2=:0")
                    .arg(latin(k.master), latin(k.code)),
                {latin(p.item)});
        // Opens 10 pieces in warehouse G01 for month 1 through the kind's opening procedure. Its
        // first parameter is set to the item code, whatever that parameter is named.
        ProcedureArgs opening(latin(k.openingSet));
        opening.set(opening.spec().params.front().name, latin(p.item))
            .set(u"Bulan", 1)
            .set(u"Tahun", 2007)
            .set(u"KodeGdg", QStringLiteral("G01"))
            .set(u"QntAwl", money("10"))
            .set(u"HrgAWL", QVariant::fromValue(*Fixed4::parse(openingValue)));
        t->call(opening);
        // The snapshot includes the opening, so the final deletion must return exactly to it.
        const QStringList before = state(t.db());

        t->call(correction(p.kind, "I", "KR-1", 1, in, out));
        QCOMPARE(balance(t.db(), p.kind, p.item), amount("10") + *Fixed4::parse(change));
        QCOMPARE(stockOf(t.db(), p.kind, p.item, "HRGADI"), *Fixed4::parse(valueIn));
        QCOMPARE(stockOf(t.db(), p.kind, p.item, "HRGADO"), *Fixed4::parse(valueOut));
        const QString lines = latin(k.correction);
        const RowSet line = t->query(
            QStringLiteral("select QntIn, QntOut, HPP from %1 where NOBUKTI='KR-1'").arg(lines));
        QCOMPARE(line.size(), 1);
        QCOMPARE(line.fixed(0, u"QntIn"), *Fixed4::parse(in));
        QCOMPARE(line.fixed(0, u"QntOut"), *Fixed4::parse(out));
        QCOMPARE(line.fixed(0, u"HPP"), *Fixed4::parse(hpp));
        // chopped(3) drops the last three characters of the line table's name to reach the header
        // table. The header is expected under G01, the opening's warehouse, although correction()
        // sends an empty warehouse.
        QCOMPARE(
            count(t.db(), QStringLiteral("select count(*) as n from %1 where KODEGDG='G01' and "
                                         "Keterangan='Stok opname'")
                              .arg(latin(k.correction).chopped(3))),
            1);
        verifyStockChecks(t.db());

        // The update replaces the earlier quantities rather than adding to them: 10 + 2 − 1 = 11.
        t->call(correction(p.kind, "U", "KR-1", 1, QStringLiteral("2"), QStringLiteral("1")));
        QCOMPARE(balance(t.db(), p.kind, p.item), amount("11"));
        QCOMPARE(stockOf(t.db(), p.kind, p.item, "QNTADI"), amount("2"));
        QCOMPARE(stockOf(t.db(), p.kind, p.item, "QNTADO"), amount("1"));
        verifyStockChecks(t.db());

        // Deleting removes the line, and every stock row and average must match the snapshot taken
        // after the opening.
        t->call(correction(p.kind, "D", "KR-1", 1, QStringLiteral("0"), QStringLiteral("0")));
        QCOMPARE(count(t.db(), QStringLiteral("select count(*) as n from %1").arg(lines)), 0);
        QCOMPARE(state(t.db()), before);
        verifyStockChecks(t.db());
    }

    // Two workstations producing at once from shared components (one the
    // other's product) neither wait on each other for ever nor lose a piece.
    void concurrentProductionsAddUp_data() { test::addBackendRows(); }
    void concurrentProductionsAddUp()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        produceJ1(t.db());
        // Each thread posts six single-piece lines under one document.
        constexpr int kLines = 6;
        const ConnectionUrl url = t.url();
        // Each thread opens its own connection from the URL. Errors are caught inside the thread,
        // because an exception leaving a std::thread ends the process. The messages are compared
        // on the main thread after join.
        auto worker = [url](GoodsKind kind, const char *document, const char *item,
                            QString *error) {
            try {
                Database db(url);
                for (int i = 1; i <= kLines; ++i)
                    db.call(production(kind, "I", document, i, item, "1"));
            } catch (const DatabaseError &e) {
                *error = e.message();
            }
        };
        QString errorA, errorB;
        // J1 consumes R1, which the other thread produces, and both threads consume B1.
        std::thread a(worker, GoodsKind::Jadi, "PRD-A", "J1", &errorA);
        std::thread b(worker, GoodsKind::Rakit1, "PR1-B", "R1", &errorB);
        a.join();
        b.join();
        QCOMPARE(errorA, QString());
        QCOMPARE(errorB, QString());
        // J1 made 10 + 6; R1 made 30 + 6; R1 used 20 + 2 per J1; B1 used 90 + 3 per J1 + 2 per R1.
        QCOMPARE(stockOf(t.db(), GoodsKind::Jadi, "J1", "QNTPRO"), Fixed4(10 + kLines));
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "QNTPRO"), Fixed4(30 + kLines));
        QCOMPARE(stockOf(t.db(), GoodsKind::Rakit1, "R1", "QNTBHN"), Fixed4(20 + 2 * kLines));
        QCOMPARE(stockOf(t.db(), GoodsKind::Dasar, "B1", "QNTBHN"),
                 Fixed4(90 + 3 * kLines + 2 * kLines));
        // produceJ1 wrote 2 consumption rows per production, and each new line adds 2 more: R1 and
        // B1 for J1, B1 and B2 for R1.
        QCOMPARE(count(t.db(), QStringLiteral("select count(*) as n from dbPrdPakai")),
                 2 + 2 + 2 * kLines + 2 * kLines);
        verifyStockChecks(t.db());
    }

    // A call that fails or is refused leaves no header, no line, no
    // consumption and no stock change.
    void failedCallsChangeNothing_data()
    {
        // The breakStock rows rename dbStock so that posting fails partway through. The other rows
        // are expected to be refused: a negative quantity, an unknown choice, and deletion of a
        // line X-9 that does not exist.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("isProduction");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("qnt");
        QTest::addColumn<bool>("breakStock");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            for (const bool prd : {true, false}) {
                const char *what = prd ? "production" : "correction";
                QTest::addRow("%s %s new document", n, what) << b << prd << "I"
                                                             << "X-2"
                                                             << "4" << true;
                QTest::addRow("%s %s update", n, what) << b << prd << "U"
                                                       << "X-1"
                                                       << "4" << true;
                QTest::addRow("%s %s delete", n, what) << b << prd << "D"
                                                       << "X-1"
                                                       << "4" << true;
                QTest::addRow("%s %s negative", n, what) << b << prd << "I"
                                                         << "X-2"
                                                         << "-1" << false;
                QTest::addRow("%s %s unknown choice", n, what) << b << prd << "X"
                                                               << "X-1"
                                                               << "4" << false;
                QTest::addRow("%s %s no such line", n, what) << b << prd << "D"
                                                             << "X-9"
                                                             << "4" << false;
            }
        }
    }
    void failedCallsChangeNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, isProduction);
        QFETCH(QString, choice);
        QFETCH(QString, document);
        QFETCH(QString, qnt);
        QFETCH(bool, breakStock);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        produceJ1(t.db());
        // These arrays own the Latin-1 bytes that the lambda's const char* arguments point into,
        // and they outlive the call.
        const QByteArray c = choice.toLatin1(), d = document.toLatin1(), q = qnt.toLatin1();
        // Builds a production of J1, or a correction of base item B1 with the quantity as the
        // amount in and 1 out.
        const auto call = [&](const char *ch, const char *doc, const char *quantity) {
            return isProduction ? production(GoodsKind::Jadi, ch, doc, 1, "J1", quantity)
                                : correction(GoodsKind::Dasar, ch, doc, 1, latin(quantity),
                                             QStringLiteral("1"));
        };
        // Creates X-1 so the update and delete rows have a line to act on; the new-document rows
        // use X-2.
        t->call(call("I", "X-1", "2"));
        const QStringList before = state(t.db());
        const QStringList pakai = consumed(t.db(), "X-1");
        const QString table =
            isProduction ? QStringLiteral("dbPrdBarangjadi") : QStringLiteral("dbKoreksi");
        // Counts headers joined with their lines, so an added header, or an added line under an
        // existing header, changes the count.
        const auto rows = [&] {
            return t
                ->query(QStringLiteral("select h.NOBUKTI, l.URUT from %1 h left join %1det l "
                                       "on l.NOBUKTI=h.NOBUKTI order by h.NOBUKTI")
                            .arg(table))
                .size();
        };
        const qsizetype documents = rows();
        if (breakStock)
            t->exec(QStringLiteral("alter table dbStock rename to dbStockLama"));
        // The whole call must throw DatabaseError; anything it wrote before failing must be gone
        // afterwards.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 t->call(call(c.constData(), d.constData(), q.constData())));
        // Restores the table name before state() and the stock checks read it.
        if (breakStock)
            t->exec(QStringLiteral("alter table dbStockLama rename to dbStock"));
        QCOMPARE(state(t.db()), before);
        QCOMPARE(consumed(t.db(), "X-1"), pakai);
        QCOMPARE(rows(), documents);
        verifyStockChecks(t.db());
    }
};

QTEST_GUILESS_MAIN(TestProduction)
#include "tst_production.moc"
