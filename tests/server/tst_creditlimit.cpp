/*
 * Tests the credit limit that order saving through sp_SO enforces per customer, on every test
 * database backend. The addCustomerDebts fixture uses a limit of 5,000,000 with 2,000,000 owed on
 * a credit sale and 1,000,000 on another open order. Each test saves order lines through orderLine
 * and then checks the refusal message, the saved dbSODet rows and the override log dbPlafondLewat.
 * The override log is then read back through sp_reportPlafondLewat, the report layout, its
 * paginated page and the CLI CSV export. Clock is fixed by one test and reset in cleanup, so the
 * tests do not depend on each other's time.
 */
#include "cli/reportcommand.h"
#include "core/clock.h"
#include "core/format.h"
#include "database/procedures.h"
#include "reports/engine/paginator.h"
#include "reports/layouts/creditoverrides.h"
#include "reports/layouts/layouts.h"
#include "race.h"
#include "testdatabase.h"
#include "testmain.h"
#include "tradelines.h"

#include <QTest>

using namespace stok;
using namespace stok::test::selling;
using stok::test::amount;
using stok::test::kCustomer;
using stok::test::money;
using stok::test::race;
using stok::test::TestDatabase;

namespace {

// Number of the order under test; it is kept apart from the open order that addCustomerDebts
// enters, so the two never share rows.
const QString kOrder = QStringLiteral("0000002/03/SO/2007");

// One order line of the item as `user` saves it.
ProcedureArgs orderLine(const QString &choice, const QString &order, const QString &qnt,
                        const QString &price, const QString &user, bool confirm = false)
{
    // Builds the common trade-line arguments for sp_SO with row 1, quantity qnt and unit price
    // price. The line's value is qnt × price, so "3" at 1,000,000 is an order of 3,000,000. The
    // tests pass I, U and D as choice.
    ProcedureArgs a = stok::test::tradeLine(u"sp_SO", u"KodeBrgJadi", kCustomer, choice,
                                            QStringLiteral("BL"), order, 1, qnt, price);
    a.set(u"JenisBrg", QStringLiteral("Barang Dasar")).set(u"Pemakai", user);
    // Konfirmasi is sent only when asked for, so unconfirmed calls carry no such argument at all
    // rather than a false one.
    if (confirm)
        a.set(u"Konfirmasi", true);
    return a;
}

// The firm of addFirm() (limit 5,000,000) with a clerk KASIR who may enter
// orders but not exceed the limit, a credit sale of 2,000,000 still owed and
// another open order of 1,000,000.
void addCustomerDebts(Database &db)
{
    addFirm(db);
    // Gives KASIR a Sales Order menu row. The tests show that with it KASIR's orders within the
    // limit are saved, while orders over it are refused outright; SA is asked instead.
    db.exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                           "values ('KASIR', 1, '0304', 'Sales Order (SO)', 28, 1)"));
    // The sale with tipe K is the 2,000,000 still owed; it counts toward the limit whatever
    // PlafondHitungSO says.
    db.call(line(QStringLiteral("I"), QStringLiteral("BL"), QStringLiteral("J1"), 1,
                 QStringLiteral("1"), QStringLiteral("2000000"))
                .set(u"tipe", QStringLiteral("K")));
    // The 1,000,000 open order counts only when dbkoneksi.PlafondHitungSO is 1, as the "other
    // orders not counted" row shows.
    db.call(orderLine(QStringLiteral("I"), QStringLiteral("0000001/03/SO/2007"),
                      QStringLiteral("1"), QStringLiteral("1000000"), QStringLiteral("KASIR")));
}

QString shown(const char *value)
{
    // Formats an amount with the ",0.00" pattern, so expected messages and report texts use the
    // same rendering as the code under test.
    return format::number(amount(value), u",0.00");
}

int overrides(Database &db)
{
    // Counts all rows of dbPlafondLewat; each confirmed save over the limit adds one row.
    return int(
        db.query(QStringLiteral("select count(*) as n from dbPlafondLewat")).integer(0, u"n"));
}

} // namespace

class TestCreditLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Resets the clock after every test, so the time fixed in overrideIsReported does not leak
    // into later tests.
    void cleanup() { Clock::set({}); }

    // An order of 3,000,000 on top of 2,000,000 owed and 1,000,000 ordered
    // goes 1,000,000 over the limit of 5,000,000: 2,000,000 was left.
    void orderOverTheLimit_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("openOrdersCount"); // the firm's setting
        QTest::addColumn<QString>("qnt");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::addColumn<bool>("asks");       // the refusal is a question
        // The plain refusal states what is left: 5,000,000 − 2,000,000 owed − 1,000,000 ordered =
        // 2,000,000.
        const QString left = QStringLiteral("Plafond Kredit Customer Toko Maju terlampaui ! "
                                            "Sisa Plafond = %1")
                                 .arg(shown("2000000"));
        // The question form also states the excess: 2,000,000 + 1,000,000 + 3,000,000 − 5,000,000
        // = 1,000,000.
        const QString ask = QStringLiteral("Plafond Kredit Customer Toko Maju terlampaui %1 ! "
                                           "Sisa Plafond = %2")
                                .arg(shown("1000000"), shown("2000000"));
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s no right", n)
                << b << "KASIR" << false << true << "3" << left << false;
            // A confirmation the caller sends does not stand for the right.
            QTest::addRow("%s no right, confirmed", n)
                << b << "KASIR" << true << true << "3" << left << false;
            QTest::addRow("%s right, not confirmed", n)
                << b << "SA" << false << true << "3" << ask << true;
            QTest::addRow("%s right, confirmed", n) << b << "SA" << true << true << "3"
                                                    << "" << false;
            // Quantity 2 brings the total to exactly 5,000,000. Reaching the limit is not
            // exceeding it, so the order is saved.
            QTest::addRow("%s within the limit", n) << b << "KASIR" << false << true << "2"
                                                    << "" << false;
            // Without the other order 2,000,000 + 3,000,000 is the limit itself.
            QTest::addRow("%s other orders not counted", n) << b << "KASIR" << false << false << "3"
                                                            << "" << false;
        }
    }
    void orderOverTheLimit()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, user);
        QFETCH(bool, confirm);
        QFETCH(bool, openOrdersCount);
        QFETCH(QString, qnt);
        QFETCH(QString, refusal);
        QFETCH(bool, asks);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addCustomerDebts(t.db());
        // Switches whether other open orders count toward the limit for this row.
        t->exec(QStringLiteral("update dbkoneksi set PlafondHitungSO=:0"),
                {openOrdersCount ? 1 : 0});
        QString refused;
        bool question = false;
        // A refusal arrives as a DatabaseError. Its message and whether its kind is Confirm are
        // both compared, and they stay empty and false when the save succeeds.
        try {
            t->call(orderLine(QStringLiteral("I"), kOrder, qnt, QStringLiteral("1000000"), user,
                              confirm));
        } catch (const DatabaseError &e) {
            refused = e.message();
            question = e.kind() == DatabaseError::Kind::Confirm;
        }
        QCOMPARE(refused, refusal);
        QCOMPARE(question, asks);
        const RowSet saved =
            t->query(QStringLiteral("select QNT from dbSODet where NOBUKTI=:0"), {kOrder});
        // A refused line must leave no detail row behind, and an accepted one leaves exactly one.
        QCOMPARE(saved.size(), refusal.isEmpty() ? 1 : 0);
        // Only a confirmed save by SA goes over the limit and succeeds. That is the one case
        // logged, and the "within" and "not counted" rows log nothing because they never exceed
        // the limit.
        const bool recorded = user == u"SA" && confirm;
        QCOMPARE(overrides(t.db()), recorded ? 1 : 0);
        if (recorded) {
            const RowSet o = t->query(QStringLiteral("select * from dbPlafondLewat"));
            QCOMPARE(o.text(0, u"UserID"), QStringLiteral("SA"));
            QCOMPARE(o.text(0, u"KodeCust"), kCustomer);
            QCOMPARE(o.text(0, u"NoBukti"), kOrder);
            QCOMPARE(o.fixed(0, u"Plafond"), amount("5000000"));
            QCOMPARE(o.fixed(0, u"Lebih"), amount("1000000"));
            QVERIFY(o.dateTime(0, u"Waktu").isValid());
            // The report lists it.
            ProcedureArgs report(u"sp_reportPlafondLewat");
            // Midnight of the logged day is passed as both bounds, and the report is expected to
            // return that day's override.
            const QDateTime today(o.dateTime(0, u"Waktu").date(), QTime(0, 0));
            report.set(u"Tgl1", today).set(u"Tgl2", today);
            const RowSet listed = t->call(report);
            QCOMPARE(listed.size(), 1);
            QCOMPARE(listed.text(0, u"NamaCust"), QStringLiteral("Toko Maju"));
            QCOMPARE(listed.fixed(0, u"Lebih"), amount("1000000"));
        }
    }

    // An override the order's saving recorded is listed by the report of its
    // day, in the printout and in what stokctl writes, and by no other day's.
    void overrideIsReported_data() { stok::test::addBackendRows(); }
    void overrideIsReported()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addCustomerDebts(t.db());
        // Fixes the clock so the logged Waktu, and with it the report's date and time texts, are
        // known in advance.
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 30, 5)); });
        t->call(orderLine(QStringLiteral("I"), kOrder, QStringLiteral("3"),
                          QStringLiteral("1000000"), QStringLiteral("SA"), true));

        const QDate day(2007, 3, 15);
        // Queries the report for the single day of the override.
        const reports::Report report =
            reports::creditOverrideReport(t.db(), {.from = day, .to = day});
        QCOMPARE(report.rows.size(), 1);
        QCOMPARE(report.rows.text(0, u"UserID"), QStringLiteral("SA"));
        QCOMPARE(report.rows.text(0, u"NamaCust"), QStringLiteral("Toko Maju"));
        QCOMPARE(report.rows.text(0, u"NoBukti"), kOrder);
        QCOMPARE(report.rows.fixed(0, u"Lebih"), amount("1000000"));
        // Only the first page is checked; one row fits there.
        const QStringList page =
            reports::paginate(report.layout, report.rows).pages.front().texts();
        // The page shows the time to the minute (10:30), while the CSV below keeps the seconds.
        for (const QString &text : {QStringLiteral("LAPORAN MELEBIHI PLAFOND"),
                                    QStringLiteral("Periode = 15/03/2007 - 15/03/2007"),
                                    QStringLiteral("15/03/2007 10:30"), QStringLiteral("Toko Maju"),
                                    kOrder, shown("5000000"), QStringLiteral("TOTAL")})
            QVERIFY2(page.contains(text), qPrintable(text));
        // The excess of 1,000,000 appears twice: once on the override line and once as the report
        // total.
        QCOMPARE(page.count(shown("1000000")), 2); // the line and the total

        reports::ReportRegistry registry;
        reports::registerReports(registry);
        // Runs the laporan-melebihi-plafond report through the CLI with CSV written to standard
        // output. It returns the exit code, a space, any error text and then the output, so a
        // clean run starts with "0 ".
        const auto csv = [&](const char *from, const char *to) {
            QString out;
            QString err;
            QTextStream outStream(&out);
            QTextStream errStream(&err);
            const int code = cli::runReportCommand(registry, t.db(),
                                                   {QStringLiteral("laporan-melebihi-plafond"),
                                                    QStringLiteral("--from"), QLatin1String(from),
                                                    QStringLiteral("--to"), QLatin1String(to),
                                                    QStringLiteral("--csv"), QStringLiteral("-")},
                                                   outStream, errStream);
            outStream.flush();
            errStream.flush();
            return QStringLiteral("%1 %2%3").arg(code).arg(err, out);
        };
        const QString head = QStringLiteral(
            "Tanggal / Jam,User,Kode Customer,Nama Customer,No SO,Plafond,Melebihi\r\n");
        // A range ending on the override's day includes it, with the time to the second and
        // amounts as plain decimals.
        QCOMPARE(csv("2007-03-01", "2007-03-15"),
                 QStringLiteral("0 ") + head +
                     QStringLiteral("2007-03-15 10:30:05,SA,C01,Toko Maju,0000002/03/SO/2007,"
                                    "5000000.00,1000000.00\r\n"));
        // A range after that day yields only the header line.
        QCOMPARE(csv("2007-03-16", "2007-03-31"), QStringLiteral("0 ") + head);
    }

    // A line that lowers an order over the limit, or takes it away, is never
    // refused: only a line that raises it is.
    void loweringIsNeverRefused_data() { stok::test::addBackendRows(); }
    void loweringIsNeverRefused()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addCustomerDebts(t.db());
        const QString price = QStringLiteral("1000000");
        // SA saves 4,000,000 with confirmation: 2,000,000 + 1,000,000 + 4,000,000 is 2,000,000
        // over, so one override is logged.
        t->call(orderLine(QStringLiteral("I"), kOrder, QStringLiteral("4"), price,
                          QStringLiteral("SA"), true));
        // KASIR lowers the order to 3,000,000. The total is still 1,000,000 over the limit, yet
        // the save is accepted because it lowers the order.
        t->call(orderLine(QStringLiteral("U"), kOrder, QStringLiteral("3"), price,
                          QStringLiteral("KASIR")));
        QString refused;
        try {
            // Raising the order back to 4,000,000 is refused for KASIR.
            t->call(orderLine(QStringLiteral("U"), kOrder, QStringLiteral("4"), price,
                              QStringLiteral("KASIR")));
        } catch (const DatabaseError &e) {
            refused = e.message();
        }
        QVERIFY2(refused.contains(u"terlampaui"), qPrintable(refused));
        // Removing the order's line is accepted, after which no detail rows remain.
        t->call(orderLine(QStringLiteral("D"), kOrder, QStringLiteral("3"), price,
                          QStringLiteral("KASIR")));
        QCOMPARE(
            t->query(QStringLiteral("select * from dbSODet where NOBUKTI=:0"), {kOrder}).size(), 0);
        // Lowering and removing the order leave the earlier override in the log.
        QCOMPARE(overrides(t.db()), 1);
    }

    // What was delivered of an order no longer counts as ordered: it is owed
    // on the sale instead (here a cash sale, so owed nowhere).
    void deliveredPartLeavesTheOrder_data() { stok::test::addBackendRows(); }
    void deliveredPartLeavesTheOrder()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addCustomerDebts(t.db());
        // A sale without tipe K delivers the whole of the open order 0000001, so that order's
        // 1,000,000 no longer counts as ordered.
        t->call(line(QStringLiteral("I"), QStringLiteral("BL"), QStringLiteral("J2"), 1,
                     QStringLiteral("1"), QStringLiteral("1000000"))
                    .set(u"NoSo", QStringLiteral("0000001/03/SO/2007")));
        // 2,000,000 owed + 3,000,000 is exactly the limit, so the order is saved. With the open
        // order still counted the total would be 6,000,000 and the order refused.
        t->call(orderLine(QStringLiteral("I"), kOrder, QStringLiteral("3"),
                          QStringLiteral("1000000"), QStringLiteral("KASIR")));
        QCOMPARE(
            t->query(QStringLiteral("select * from dbSODet where NOBUKTI=:0"), {kOrder}).size(), 1);
    }

    // Two workstations saving orders of one customer at once: each alone
    // fits the limit, together they do not; the second waits for the first
    // and is refused.
    void concurrentOrdersShareTheLimit_data() { stok::test::addBackendRows(); }
    void concurrentOrdersShareTheLimit()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        // Only the firm is set up, with no debts, so each 3,000,000 order alone fits the limit of
        // 5,000,000.
        addFirm(t.db());
        const QString price = QStringLiteral("1000000");
        const QString failed = race(
            t,
            [&](Database &db) {
                db.call(orderLine(QStringLiteral("I"), QStringLiteral("0000011/03/SO/2007"),
                                  QStringLiteral("3"), price, QStringLiteral("KASIR")));
            },
            [&](Database &db) {
                db.call(orderLine(QStringLiteral("I"), QStringLiteral("0000012/03/SO/2007"),
                                  QStringLiteral("3"), price, QStringLiteral("KASIR")));
            });
        // The refusal that race reports says 2,000,000 is left, which is only true once the other
        // order's 3,000,000 counts.
        QCOMPARE(failed, QStringLiteral("Plafond Kredit Customer Toko Maju terlampaui ! "
                                        "Sisa Plafond = %1")
                             .arg(shown("2000000")));
        // Only one of the two orders is saved.
        QCOMPARE(t->query(QStringLiteral("select * from dbSODet")).size(), 1);
    }
};

STOK_TEST_MAIN(TestCreditLimit)
#include "tst_creditlimit.moc"
