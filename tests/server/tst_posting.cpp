/*
 * Checks the purchase and purchase-return posting procedures against the dbStock table, the item's
 * running average and the stock and cost columns on each line, on each backend. Tests post lines
 * through the line() builder and opening stock through opening(). They then compare stock rows,
 * the average, line columns and server::checkStock, which reports each stored stock figure that
 * differs from its recomputed value. Several tests edit headers or tables directly with SQL to put
 * stock out of step, then call sp_RepostBeli and expect stored and recomputed figures to agree
 * again. Refused or failing calls must throw DatabaseError and leave stockState unchanged.
 */
#include "database/procedures.h"
#include "server/posting.h"
#include "server/stockcheck.h"
#include "testdatabase.h"
#include "tradelines.h"

#include <QTest>

#include <thread>

using namespace stok;
using namespace stok::test::purchasing;
using stok::test::amount;
using stok::test::average;
using stok::test::kItem;
using stok::test::lineCount;
using stok::test::money;
using stok::test::stockRows;
using stok::test::stockState;
using stok::test::TestDatabase;

namespace {

// The item's opening stock of 2007 in one warehouse, as the opening-stock window sets it.
ProcedureArgs opening(const char *warehouse, const char *qnt, const char *value)
{
    // Opening stock is set for month 1 of 2007, so it counts before the March lines the tests
    // post.
    ProcedureArgs a(u"Sp_SetQnt");
    a.set(u"KodeBrg", kItem)
        .set(u"Bulan", 1)
        .set(u"Tahun", 2007)
        .set(u"KodeGdg", QString::fromLatin1(warehouse))
        .set(u"QntAwl", money(qnt))
        .set(u"HrgAWL", money(value));
    return a;
}

} // namespace

class TestPosting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pieces posted are the quantity times the unit's content, given by
    // the call or read from the item.
    void linePostsPiecesOfItsUnit_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QVariant>("isi");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s isi given", TestDatabase::name(b)) << b << money("12");
            QTest::addRow("%s isi of the item", TestDatabase::name(b)) << b << QVariant();
        }
    }
    // Both rows must give the same result: a null Isi1 makes the procedure take the content of
    // unit 2 from the item, which the line then stores as 12.
    void linePostsPiecesOfItsUnit()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, isi);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        ProcedureArgs a = line("I", "BL", "P1", 1, "10", "24000");
        // Unit 2 with content 12: 10 units become 10 × 12 = 120 pieces, and 10 × 24,000 = 240,000
        // spread over 120 pieces is an average of 2,000.
        a.set(u"Nosat", 2).set(u"Satuan", QStringLiteral("LSN")).set(u"Isi1", isi);
        t->call(a);
        const RowSet rs = stockRows(t.db());
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.text(0, u"KODEGDG"), QStringLiteral("G01"));
        QCOMPARE(rs.integer(0, u"BULAN"), 3);
        QCOMPARE(rs.fixed(0, u"QNTPBL"), amount("120"));
        QCOMPARE(rs.fixed(0, u"HRGPBL"), amount("240000"));
        QCOMPARE(average(t.db()), amount("2000"));
        // The line keeps the quantity in its own unit (10) and the content (12), not the pieces.
        const RowSet l = t->query(QStringLiteral("select ISI, QNT from dbBelidet"));
        QCOMPARE(l.fixed(0, u"ISI"), amount("12"));
        QCOMPARE(l.fixed(0, u"QNT"), amount("10"));
    }

    // Each purchase enters at its net amount without VAT; the average moves
    // to the value over the quantity.
    void averageOfTwoPurchases_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("ppn");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("discRp");
        QTest::addColumn<QString>("kurs");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Every row makes the second purchase net 2,000 a piece: plain 2,000; 2,200 with VAT
            // included stripped to 2,000; 2,000 with VAT added, where the VAT is not counted;
            // 2,500 less a 20% header discount; 2,500 less 500 a piece; and 2 at a rate of 1,000.
            QTest::addRow("%s plain", n) << b << "2000"
                                         << ""
                                         << "0"
                                         << "0"
                                         << "0";
            QTest::addRow("%s vat included", n) << b << "2200"
                                                << "I"
                                                << "0"
                                                << "0"
                                                << "0";
            QTest::addRow("%s vat added", n) << b << "2000"
                                             << "+"
                                             << "0"
                                             << "0"
                                             << "0";
            QTest::addRow("%s header discount", n) << b << "2500"
                                                   << ""
                                                   << "20"
                                                   << "0"
                                                   << "0";
            QTest::addRow("%s line discount", n) << b << "2500"
                                                 << ""
                                                 << "0"
                                                 << "500"
                                                 << "0";
            QTest::addRow("%s exchange rate", n) << b << "2"
                                                 << ""
                                                 << "0"
                                                 << "0"
                                                 << "1000";
        }
    }
    void averageOfTwoPurchases()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, price);
        QFETCH(QString, ppn);
        QFETCH(QString, disc);
        QFETCH(QString, discRp);
        QFETCH(QString, kurs);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        QCOMPARE(average(t.db()), amount("1000"));
        ProcedureArgs a = line("I", "BL", "P2", 1, "10", price.toLatin1().constData());
        a.set(u"ppn", ppn)
            .set(u"disc", money(disc.toLatin1().constData()))
            .set(u"DiscRP", money(discRp.toLatin1().constData()))
            .set(u"kurs", money(kurs.toLatin1().constData()));
        t->call(a);
        // 10 at 1,000 plus 10 at 2,000 is 30,000 over 20 pieces, an average of 1,500.
        QCOMPARE(average(t.db()), amount("1500"));
        const RowSet rs = stockRows(t.db());
        QCOMPARE(rs.fixed(0, u"QNTPBL"), amount("20"));
        QCOMPARE(rs.fixed(0, u"HRGPBL"), amount("30000"));
        // BULANAVG and TAHUNAVG record the month and year the average was last computed for.
        const RowSet m = t->query(QStringLiteral("select BULANAVG, TAHUNAVG from dbBarang"));
        QCOMPARE(m.integer(0, u"BULANAVG"), 3);
        QCOMPARE(m.integer(0, u"TAHUNAVG"), 2007);
    }

    // A line posts on its stored header's month, whatever date the call
    // sends with the header: the stock read ahead for the sent month is not
    // used for another month or year. April's purchase must not count in
    // March's stock a return takes its share of.
    void stockIsReadForTheHeadersMonth_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QVariant>("sent");
        const auto at = [](int y, int m, int d) {
            return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0)));
        };
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s same month", n) << b << at(2007, 3, 20);
            QTest::addRow("%s later month", n) << b << at(2007, 4, 10);
            QTest::addRow("%s next year", n) << b << at(2008, 3, 15);
            QTest::addRow("%s none", n) << b << QVariant();
        }
    }
    // The first return line creates R1's header in March; the second line sends the dates in the
    // data rows, and none of them may move its stock out of March.
    void stockIsReadForTheHeadersMonth()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, sent);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        t->call(line("I", "BL", "P2", 1, "10", "3000")
                    .set(u"Tanggal", QDateTime(QDate(2007, 4, 10), QTime(0, 0))));
        // Over both months, 20 pieces worth 40,000 give 2,000.
        QCOMPARE(average(t.db()), amount("2000"));
        t->call(line("I", "BR", "R1", 1, "2", "1000").set(u"NoPBL", QStringLiteral("P1")));
        // March holds 8 pieces worth 8,000: 3 of them are worth 3,000.
        t->call(line("I", "BR", "R1", 2, "3", "1000")
                    .set(u"NoPBL", QStringLiteral("P1"))
                    .set(u"Tanggal", sent));
        const RowSet rs = stockRows(t.db());
        QCOMPARE(rs.size(), 2);
        QCOMPARE(rs.integer(0, u"BULAN"), 3);
        // Both return lines land in March: 2 + 3 = 5 pieces and 2,000 + 3,000 = 5,000.
        QCOMPARE(rs.fixed(0, u"QNTRPB"), amount("5"));
        QCOMPARE(rs.fixed(0, u"HRGRPB"), amount("5000"));
        // Row 1 is April's, which the return must not touch.
        QCOMPARE(rs.fixed(1, u"HRGRPB"), Fixed4());
        const RowSet l = t->query(QStringLiteral("select HPP, STOKNILAI, STOKBULAN, STOKTAHUN "
                                                 "from dbRBelidet where NOBUKTI='R1' and URUT=2"));
        QCOMPARE(l.fixed(0, u"HPP"), amount("1000"));
        QCOMPARE(l.fixed(0, u"STOKNILAI"), amount("3000"));
        QCOMPARE(l.integer(0, u"STOKBULAN"), 3);
        QCOMPARE(l.integer(0, u"STOKTAHUN"), 2007);
        // The average is the latest month's: 15 pieces worth 35,000.
        QCOMPARE(average(t.db()), amount("2333.33"));
    }

    // Opening stock typed in with its value comes in as the year's first
    // inflow: it sets the average and counts at that value.
    void openingStockCountsAtItsValue_data() { test::addBackendRows(); }
    // The opening stock is in G02 and the purchase in G01, yet the average spans both: 10,000 +
    // 20,000 over 20 pieces is 1,500.
    void openingStockCountsAtItsValue()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(opening("G02", "10", "10000"));
        QCOMPARE(average(t.db()), amount("1000"));
        t->call(line("I", "BL", "P1", 1, "10", "2000"));
        QCOMPARE(average(t.db()), amount("1500"));
    }

    // A return leaves at the average, writes it as the line's cost and does
    // not move the average; what is left to return counts it.
    void returnLeavesAtTheAverage_data() { test::addBackendRows(); }
    // 10 at 1,000 and 10 at 2,000 give an average of 1,500 before the return.
    void returnLeavesAtTheAverage()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        t->call(line("I", "BL", "P2", 1, "10", "2000"));
        ProcedureArgs r = line("I", "BR", "R1", 1, "4", "1000");
        r.set(u"NoPBL", QStringLiteral("P1")).set(u"KodeGdg", QStringLiteral("A"));
        t->call(r);
        const RowSet rs = stockRows(t.db());
        QCOMPARE(rs.fixed(0, u"QNTRPB"), amount("4"));
        // 4 pieces at the average of 1,500 make 6,000; the price of 1,000 sent on the call is not
        // used.
        QCOMPARE(rs.fixed(0, u"HRGRPB"), amount("6000"));
        QCOMPARE(t->query(QStringLiteral("select HPP from dbRBelidet")).fixed(0, u"HPP"),
                 amount("1500"));
        // 16 pieces worth 24,000 keep the average at 1,500.
        QCOMPARE(average(t.db()), amount("1500"));
        ProcedureArgs left(u"sp_cekQntReturBeli");
        left.set(u"Nobukti", QStringLiteral("P1")).set(u"KodeBrg", kItem);
        // Purchase P1 bought 10 and the return linked to it took 4, so 6 may still be returned.
        QCOMPARE(t->call(left).fixed(0, u"sisa"), amount("6"));
    }

    // A header changed after its lines were posted: re-posting moves every
    // line to the header's month and warehouse and leaves nothing behind.
    void repostFollowsTheHeader_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("kodet");
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<QString>("gudang");
        for (const Backend b : TestDatabase::backends()) {
            for (const char *kodet : {"BL", "BR"}) {
                QTest::addRow("%s %s other month", TestDatabase::name(b), kodet)
                    << b << QString::fromLatin1(kodet) << QDate(2007, 4, 2) << QString();
                QTest::addRow("%s %s other year", TestDatabase::name(b), kodet)
                    << b << QString::fromLatin1(kodet) << QDate(2008, 1, 2) << QString();
                QTest::addRow("%s %s other warehouse", TestDatabase::name(b), kodet)
                    << b << QString::fromLatin1(kodet) << QDate(2007, 3, 15)
                    << QStringLiteral("G02");
                QTest::addRow("%s %s both", TestDatabase::name(b), kodet)
                    << b << QString::fromLatin1(kodet) << QDate(2007, 5, 9)
                    << QStringLiteral("G02");
            }
        }
    }
    // Lines are posted through the procedures first, and then only the header is changed by SQL.
    // Stock therefore still sits at the old month and warehouse until sp_RepostBeli runs.
    void repostFollowsTheHeader()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kodet);
        QFETCH(QDate, tanggal);
        QFETCH(QString, gudang);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        t->call(line("I", "BL", "P1", 2, "6", "1300"));
        const bool purchase = kodet == u"BL";
        const QString document = purchase ? QStringLiteral("P1") : QStringLiteral("R1");
        // A return needs purchase stock to leave from, so both cases post P1 first.
        if (!purchase) {
            for (int urut = 1; urut <= 2; ++urut) {
                ProcedureArgs r = line("I", "BR", "R1", urut, "3", "1000");
                r.set(u"NoPBL", QStringLiteral("P1"));
                t->call(r);
            }
        }
        const QString header = purchase ? QStringLiteral("dbBeli") : QStringLiteral("dbRBeli");
        const QString lines = header + QStringLiteral("det");
        const QString before =
            t->query(QStringLiteral("select KODEGDG from %1").arg(header)).text(0, u"KODEGDG");
        // An empty gudang keeps the header's current warehouse, so only the date changes.
        const QString warehouse = gudang.isEmpty() ? before : gudang;
        t->exec(QStringLiteral("update %1 set TANGGAL=:0, KODEGDG=:1 where NOBUKTI=:2").arg(header),
                {QDateTime(tanggal, QTime(0, 0)), warehouse, document});
        // Guards against an empty test: the direct edit must leave stock out of step, or the
        // repost would prove nothing.
        QVERIFY(!server::checkStock(t.db()).empty());

        ProcedureArgs repost(u"sp_RepostBeli");
        repost.set(u"NoBukti", document).set(u"Kodet", kodet);
        t->call(repost);
        // Each remaining difference fails the test with its warehouse, period, column and both
        // figures.
        for (const server::StockDifference &d : server::checkStock(t.db()))
            QFAIL(qPrintable(QStringLiteral("%1 %2/%3 %4: %5, recomputed %6")
                                 .arg(d.warehouse)
                                 .arg(d.month)
                                 .arg(d.year)
                                 .arg(d.column, d.stored.toString(2), d.recomputed.toString(2))));
        const RowSet posted =
            t->query(QStringLiteral("select STOKGDG, STOKBULAN, STOKTAHUN from %1 order by URUT")
                         .arg(lines));
        QCOMPARE(posted.size(), 2);
        for (qsizetype i = 0; i < posted.size(); ++i) {
            QCOMPARE(posted.text(i, u"STOKGDG"), warehouse);
            QCOMPARE(int(posted.integer(i, u"STOKBULAN")), tanggal.month());
            QCOMPARE(int(posted.integer(i, u"STOKTAHUN")), tanggal.year());
        }
        // Once moved, a second call has nothing left to move.
        const QStringList moved = stockState(t.db());
        t->call(repost);
        QCOMPARE(stockState(t.db()), moved);
    }

    // A header whose discount, VAT mode or exchange rate changed after its
    // lines were posted: re-posting prices every line again, so stock values,
    // costs and the average are those of a purchase posted with the new
    // header from the start.
    void repostPricesWithTheHeader_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("ppnBefore");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("ppn");
        QTest::addColumn<QString>("kurs");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s discount", n) << b << ""
                                            << "10"
                                            << ""
                                            << "0";
            QTest::addRow("%s vat included", n) << b << ""
                                                << "0"
                                                << "I"
                                                << "0";
            QTest::addRow("%s vat included to added", n) << b << "I"
                                                         << "0"
                                                         << "+"
                                                         << "0";
            QTest::addRow("%s exchange rate", n) << b << ""
                                                 << "0"
                                                 << ""
                                                 << "2.5";
            QTest::addRow("%s all three", n) << b << ""
                                             << "12.5"
                                             << "I"
                                             << "3";
        }
    }
    // Two databases get the same P0 stock. In one, P1 is posted under the old header and the
    // header is then edited; in the other, P1 is posted with the new header from the start. After
    // the repost both must hold the same figures.
    void repostPricesWithTheHeader()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, ppnBefore);
        QFETCH(QString, disc);
        QFETCH(QString, ppn);
        QFETCH(QString, kurs);
        const QVariant discount = money(disc.toLatin1().constData());
        const QVariant rate = money(kurs.toLatin1().constData());
        TestDatabase edited(backend, TestDatabase::Content::Firm);
        TestDatabase direct(backend, TestDatabase::Content::Firm);
        for (TestDatabase *t : {&edited, &direct}) {
            addGoods(t->db());
            // P0 gives 20 pieces at 1,000 of stock already there, so the average P1 moves is not
            // P1's own price alone.
            t->db().call(line("I", "BL", "P0", 1, "20", "1000"));
        }
        for (int urut = 1; urut <= 2; ++urut) {
            const char *qnt = urut == 1 ? "10" : "6";
            const char *price = urut == 1 ? "1110" : "1337";
            ProcedureArgs before = line("I", "BL", "P1", urut, qnt, price);
            before.set(u"ppn", ppnBefore);
            // The edited copy posts with only the old VAT mode; line() supplies the other header
            // fields.
            edited->call(before);
            ProcedureArgs a = line("I", "BL", "P1", urut, qnt, price);
            a.set(u"disc", discount).set(u"ppn", ppn).set(u"kurs", rate);
            direct->call(a);
        }
        // Confirms each data row changes the figures, so the comparison after the repost is not
        // trivially equal.
        QVERIFY(stockState(edited.db()) != stockState(direct.db()));
        // Writes the new header fields directly, without reposting, as a header edit outside the
        // procedures would.
        edited->exec(
            QStringLiteral("update dbBeli set DISC=:0, PPN=:1, KURS=:2 where NOBUKTI='P1'"),
            {discount, ppn, rate});
        ProcedureArgs repost(u"sp_RepostBeli");
        repost.set(u"NoBukti", QStringLiteral("P1")).set(u"Kodet", QStringLiteral("BL"));
        edited->call(repost);

        QCOMPARE(stockState(edited.db()), stockState(direct.db()));
        // Compares each line's cost and stock figures as text rounded to two decimals, so both
        // databases are held to the same displayed values.
        const auto costs = [](Database &db) {
            QStringList out;
            const RowSet rs =
                db.query(QStringLiteral("select URUT, HPP, STOKQNT, STOKNILAI from "
                                        "dbBelidet where NOBUKTI='P1' order by URUT"));
            for (qsizetype i = 0; i < rs.size(); ++i)
                out.append(rs.text(i, u"URUT") + u' ' + rs.fixed(i, u"HPP").toString(2) + u' ' +
                           rs.fixed(i, u"STOKQNT").toString(2) + u' ' +
                           rs.fixed(i, u"STOKNILAI").toString(2));
            return out;
        };
        QCOMPARE(costs(edited.db()), costs(direct.db()));
        QVERIFY(server::checkStock(edited.db()).empty());
        // Priced once, a second call has nothing left to change.
        edited->call(repost);
        QCOMPARE(stockState(edited.db()), stockState(direct.db()));
    }

    // What may still be returned is counted in the unit of the purchase line,
    // from the returns against that purchase only.
    void returnableInPurchaseUnits_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("linkedTo");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("left");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s pieces", n) << b << 1 << "P1"
                                          << "P1"
                                          << "6";
            QTest::addRow("%s dozens", n) << b << 2 << "P1"
                                          << "P1"
                                          << "9.67";
            QTest::addRow("%s unlinked return", n) << b << 1 << "-"
                                                   << "P1"
                                                   << "10";
            QTest::addRow("%s other purchase", n) << b << 1 << "P1"
                                                  << "P9"
                                                  << "0";
        }
    }
    // The purchase line takes the item's content for the chosen unit (Isi1 is null), and the
    // return of 4 is posted with line()'s defaults.
    void returnableInPurchaseUnits()
    {
        QFETCH(Backend, backend);
        QFETCH(int, unit);
        QFETCH(QString, linkedTo);
        QFETCH(QString, asked);
        QFETCH(QString, left);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        ProcedureArgs p = line("I", "BL", "P1", 1, "10", "1000");
        p.set(u"Nosat", unit).set(u"Isi1", QVariant());
        t->call(p);
        ProcedureArgs r = line("I", "BR", "R1", 1, "4", "1000");
        r.set(u"NoPBL", linkedTo);
        t->call(r);
        ProcedureArgs a(u"sp_cekQntReturBeli");
        a.set(u"Nobukti", asked).set(u"KodeBrg", kItem);
        // Trace: pieces 10 − 4 = 6; dozens 10 − 4/12 ≈ 9.67; a return linked to "-" counts against
        // no purchase, leaving 10; P9 has nothing bought, so 0.
        QCOMPARE(t->call(a).fixed(0, u"sisa"), amount(left.toLatin1().constData()));
    }

    // A refused call changes nothing.
    void refusedCallsChangeNothing_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("kodet");
        QTest::addColumn<int>("urut");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("qnt");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            const QString base = QStringLiteral("Barang Dasar");
            QTest::addRow("%s line there", n) << b << "I"
                                              << "BL" << 1 << "B1" << base << "1";
            QTest::addRow("%s update no line", n) << b << "U"
                                                  << "BL" << 2 << "B1" << base << "1";
            QTest::addRow("%s delete no line", n) << b << "D"
                                                  << "BL" << 2 << "B1" << base << "1";
            QTest::addRow("%s unknown code", n) << b << "I"
                                                << "XX" << 2 << "B1" << base << "1";
            QTest::addRow("%s unknown choice", n) << b << "X"
                                                  << "BL" << 1 << "B1" << base << "1";
            QTest::addRow("%s unknown kind", n) << b << "I"
                                                << "BL" << 2 << "B1"
                                                << "Jasa"
                                                << "1";
            QTest::addRow("%s other kind", n) << b << "I"
                                              << "BL" << 2 << "B1"
                                              << "Barang Jadi"
                                              << "1";
            QTest::addRow("%s unknown item", n) << b << "I"
                                                << "BL" << 2 << "B9" << base << "1";
            QTest::addRow("%s zero", n) << b << "I"
                                        << "BL" << 2 << "B1" << base << "0";
            QTest::addRow("%s negative", n) << b << "I"
                                            << "BL" << 2 << "B1" << base << "-1";
        }
    }
    void refusedCallsChangeNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, choice);
        QFETCH(QString, kodet);
        QFETCH(int, urut);
        QFETCH(QString, item);
        QFETCH(QString, kind);
        QFETCH(QString, qnt);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        const QStringList before = stockState(t.db());
        ProcedureArgs a = line("I", "BL", "P1", urut, qnt.toLatin1().constData(), "5000");
        a.set(u"Choice", choice).set(u"Kodet", kodet).set(u"KodeBrg", item).set(u"JenisBrg", kind);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->call(a));
        QCOMPARE(stockState(t.db()), before);
        QCOMPARE(lineCount(t.db(), "dbBelidet"), 1);
        QCOMPARE(t->query(QStringLiteral("select QNT from dbBelidet")).fixed(0, u"QNT"),
                 amount("10"));
    }

    // A call whose stock write fails leaves no header, no line and no stock change.
    void failedCallChangesNothing_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("choice");
        for (const Backend b : TestDatabase::backends()) {
            for (const char *choice : {"I", "U", "D"})
                QTest::addRow("%s %s", TestDatabase::name(b), choice)
                    << b << QString::fromLatin1(choice);
        }
    }
    void failedCallChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, choice);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        const QStringList before = stockState(t.db());
        const QString document = choice == u"I" ? QStringLiteral("P2") : QStringLiteral("P1");
        // Renaming dbStock makes the stock write fail after the header and line steps have
        // started, so the test sees whether those steps are rolled back.
        t->exec(QStringLiteral("alter table dbStock rename to dbStockLama"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 t->call(line(choice.toLatin1().constData(), "BL",
                                              document.toLatin1().constData(), 1, "5", "3000")));
        // Renamed back before the checks, because stockState reads dbStock.
        t->exec(QStringLiteral("alter table dbStockLama rename to dbStock"));
        QCOMPARE(stockState(t.db()), before);
        // For an insert, the new P2 header must not survive either; only P1's header remains.
        QCOMPARE(lineCount(t.db(), "dbBeli"), 1);
        const RowSet l = t->query(QStringLiteral("select NOBUKTI, QNT from dbBelidet"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.fixed(0, u"QNT"), amount("10"));
    }

    // Two workstations posting the same item at once lose nothing.
    void concurrentPostingsAddUp_data() { test::addBackendRows(); }
    void concurrentPostingsAddUp()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        constexpr int kLines = 8;
        const ConnectionUrl url = t.url();
        // As in the packing-list test, each thread opens its own connection and captures errors,
        // because an exception leaving the thread would end the process.
        auto worker = [url](const char *document, const char *price, QString *error) {
            try {
                Database db(url);
                for (int i = 1; i <= kLines; ++i)
                    db.call(line("I", "BL", document, i, "1", price));
            } catch (const DatabaseError &e) {
                *error = e.message();
            }
        };
        QString errorA, errorB;
        std::thread a(worker, "PA", "1000", &errorA);
        std::thread b(worker, "PB", "3000", &errorB);
        a.join();
        b.join();
        QCOMPARE(errorA, QString());
        QCOMPARE(errorB, QString());
        const RowSet rs = stockRows(t.db());
        // 16 pieces in all, worth 8 × 1,000 + 8 × 3,000 = 32,000.
        QCOMPARE(rs.fixed(0, u"QNTPBL"), Fixed4(2 * kLines));
        QCOMPARE(rs.fixed(0, u"HRGPBL"), Fixed4(4000 * kLines));
        QCOMPARE(lineCount(t.db(), "dbBelidet"), 2 * kLines);
        // Every inflow of 1 onto n pieces moved the average by its own share:
        // whatever the order, it lies between the two prices.
        QVERIFY(average(t.db()) > amount("1000"));
        QVERIFY(average(t.db()) < amount("3000"));
    }

    // The first posting of a new year opens it with last year's closing stock.
    void newYearOpensWithLastYearsClosing_data() { test::addBackendRows(); }
    // Trace: 10 bought at 1,000 less 3 returned at the average leaves 7 worth 7,000, which opens
    // January 2008. With 7 bought at 3,000, that is 28,000 over 14 pieces, an average of 2,000.
    void newYearOpensWithLastYearsClosing()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        t->call(line("I", "BR", "R1", 1, "3", "1000"));
        ProcedureArgs next = line("I", "BL", "P2", 1, "7", "3000");
        next.set(u"Tanggal", QDateTime(QDate(2008, 2, 1), QTime(0, 0)));
        t->call(next);
        const RowSet rs = stockRows(t.db());
        // Rows are March 2007, the opened January 2008 and February 2008.
        QCOMPARE(rs.size(), 3);
        QCOMPARE(rs.integer(1, u"TAHUN"), 2008);
        QCOMPARE(rs.integer(1, u"BULAN"), 1);
        QCOMPARE(rs.fixed(1, u"QNTAWL"), amount("7"));
        QCOMPARE(rs.fixed(1, u"HRGAWL"), amount("7000"));
        QCOMPARE(average(t.db()), amount("2000"));
    }

    // Once the next year is open, what still changes in the year before
    // (a back-dated line, its deletion, a retyped opening) reaches the next
    // January's opening, so it always equals the December before it.
    void laterYearsFollowBackDatedChanges_data() { test::addBackendRows(); }
    // 2008 is opened first by P2. Every later call is dated in 2007 or sets 2007's opening, and
    // each must carry through to January 2008.
    void laterYearsFollowBackDatedChanges()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        ProcedureArgs next = line("I", "BL", "P2", 1, "7", "3000");
        next.set(u"Tanggal", QDateTime(QDate(2008, 2, 1), QTime(0, 0)));
        t->call(next);
        t->call(line("I", "BL", "P1", 2, "5", "1000"));
        t->call(line("I", "BR", "R1", 1, "2", "1000"));
        t->call(line("D", "BL", "P1", 1, "10", "1000"));
        t->call(opening("G01", "4", "4000"));
        const RowSet january = t->query(
            QStringLiteral(
                "select sum(QNTAWL) as q from dbStock where KODEBRG=:0 and TAHUN=2008 and BULAN=1"),
            {kItem});
        // 4 opening + 5 bought - 2 returned.
        QCOMPARE(january.fixed(0, u"q"), amount("7"));
        // Differences are logged before the assertion, so a failure shows which figures disagree.
        const auto differences = server::checkStock(t.db());
        for (const server::StockDifference &d : differences)
            qWarning() << d.item << d.warehouse << d.month << d.year << d.column
                       << d.stored.toString(2) << d.recomputed.toString(2);
        QVERIFY(differences.empty());
    }

    // Taking back a purchase that a later return took its share of, which
    // leaves stock with no value, values the item again as if the purchase
    // had never been posted: the return from the opening alone (10 at
    // 10,000).
    void takenBackPurchaseRevaluesLaterOutflows_data() { test::addBackendRows(); }
    // Trace: 10 opening worth 10,000 plus 10 bought at 3,000 give an average of 2,000, so the
    // return of 5 takes 10,000. Deleting P1 without revaluing would leave 5 pieces worth 40,000 −
    // 30,000 − 10,000 = 0.
    void takenBackPurchaseRevaluesLaterOutflows()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(opening("G01", "10", "10000"));
        t->call(line("I", "BL", "P1", 1, "10", "3000"));
        const auto entered = [](int minute) {
            return QVariant(QDateTime(QDate(2007, 3, 15), QTime(9, minute)));
        };
        // Sets the return's entry time on the posting day to 9:01.
        t->call(line("I", "BR", "R1", 1, "5", "1000").set(u"TglInput", entered(1)));
        QCOMPARE(
            t->query(QStringLiteral("select STOKNILAI from dbRBelidet")).fixed(0, u"STOKNILAI"),
            amount("10000"));
        t->call(line("D", "BL", "P1", 1, "10", "3000"));
        const RowSet r = t->query(QStringLiteral("select HPP, STOKNILAI from dbRBelidet"));
        // Revalued from the opening alone: 5 at 1,000.
        QCOMPARE(r.fixed(0, u"STOKNILAI"), amount("5000"));
        QCOMPARE(r.fixed(0, u"HPP"), amount("1000"));
        const server::StockAmount held =
            server::itemStock(t.db(), GoodsKind::Dasar, kItem, 2007, 12);
        QCOMPARE(held.quantity, amount("5"));
        QCOMPARE(held.value, amount("5000"));
        QCOMPARE(average(t.db()), amount("1000"));
        QVERIFY(server::checkStock(t.db()).empty());
    }

    // Taking back the only inflow of a year whose item opened it with no
    // stock leaves the average of the year before: 1,000, at which all it
    // bought in December went back.
    void takenBackOnlyInflowKeepsLastYearsAverage_data() { test::addBackendRows(); }
    // December 2006 buys 10 and returns all 10, so 2007 opens with no stock; P1 sets 3,000, and
    // deleting it falls back to 2006's 1,000.
    void takenBackOnlyInflowKeepsLastYearsAverage()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        const QVariant december(QDateTime(QDate(2006, 12, 4), QTime(0, 0)));
        t->call(line("I", "BL", "P0", 1, "10", "1000").set(u"Tanggal", december));
        t->call(line("I", "BR", "R0", 1, "10", "1000").set(u"Tanggal", december));
        t->call(line("I", "BL", "P1", 1, "5", "3000"));
        QCOMPARE(average(t.db()), amount("3000"));
        t->call(line("D", "BL", "P1", 1, "5", "3000"));
        QCOMPARE(average(t.db()), amount("1000"));
    }

    // A line back-dated into an earlier year, and taking it back, leave the
    // average the latest year's stock gives: 2008 holds 10 carried at 1,000
    // and 10 bought at 3,000.
    void backDatedLinesKeepTheLatestAverage_data() { test::addBackendRows(); }
    void backDatedLinesKeepTheLatestAverage()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        t->call(line("I", "BL", "P1", 1, "10", "1000"));
        ProcedureArgs next = line("I", "BL", "P2", 1, "10", "3000");
        next.set(u"Tanggal", QDateTime(QDate(2008, 2, 1), QTime(0, 0)));
        t->call(next);
        // 2008 holds 10 carried worth 10,000 and 10 bought worth 30,000: 40,000 over 20 is 2,000.
        QCOMPARE(average(t.db()), amount("2000"));
        // 6 carried at 6,000 and 10 at 30,000.
        t->call(line("I", "BR", "R1", 1, "4", "1000"));
        // 36,000 over 16 pieces is 2,250.
        QCOMPARE(average(t.db()), amount("2250"));
        t->call(line("D", "BR", "R1", 1, "4", "1000"));
        QCOMPARE(average(t.db()), amount("2000"));
        // 20 carried at 26,000 and 10 at 30,000.
        t->call(line("I", "BL", "P1", 2, "10", "1600"));
        // 56,000 over 30 pieces is 1,866.67.
        QCOMPARE(average(t.db()), amount("1866.67"));
        t->call(line("D", "BL", "P1", 2, "10", "1600"));
        QCOMPARE(average(t.db()), amount("2000"));
    }
};

// Generates a main() that runs TestPosting without a GUI application object.
QTEST_GUILESS_MAIN(TestPosting)
#include "tst_posting.moc"
