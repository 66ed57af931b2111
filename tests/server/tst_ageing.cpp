#include "database/procedures.h"
#include "receivablemonth.h"
#include "testdatabase.h"

#include <QHash>
#include <QTest>

#include <array>

using namespace stok;
using stok::test::TestDatabase;
namespace month = stok::test::receivablemonth;

namespace {

const QString kBucketColumns[] = {QStringLiteral("belumjatuhtempo"), QStringLiteral("umur1_30"),
                                  QStringLiteral("umur31_60"), QStringLiteral("umur61_90"),
                                  QStringLiteral("umurlebih90")};

RowSet ageing(Database &db, const QDate &asOf, const QString &first = {}, const QString &last = {})
{
    ProcedureArgs a(u"sp_umurpiutang");
    a.set(u"Tanggal", asOf.startOfDay()).set(u"awalCust", first).set(u"akhirCust", last);
    return db.call(a);
}

RowSet byDay(Database &db, const char *procedure, const QDate &day)
{
    ProcedureArgs a(QString::fromLatin1(procedure));
    a.set(u"Tanggal", day.startOfDay());
    return db.call(a);
}

// The ledger's balance at the end of the period per customer: its rows' `sisa`.
QHash<QString, Fixed4> ledgerBalances(Database &db, const QDate &from, const QDate &to)
{
    ProcedureArgs a(u"sp_reportjatuhtempo");
    a.set(u"awal", from.startOfDay())
        .set(u"akhir", to.startOfDay())
        .set(u"awalCust", QString())
        .set(u"akhirCust", QString());
    const RowSet rs = db.call(a);
    QHash<QString, Fixed4> out;
    for (qsizetype i = 0; i < rs.size(); ++i)
        out[rs.text(i, u"kodecust")] += rs.fixed(i, u"sisa");
    return out;
}

qsizetype rowOf(const RowSet &rs, QStringView column, const QString &value)
{
    for (qsizetype i = 0; i < rs.size(); ++i) {
        if (rs.text(i, column) == value)
            return i;
    }
    return -1;
}

void addCreditSale(Database &db, const QString &number, const QString &customer, const QDate &date,
                   int days, const char *brutto)
{
    db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, TIPE, HARI, BRUTTO) "
                           "values (:0, :1, :2, 'K', :3, :4)"),
            {number, date.startOfDay(), customer, days, QString::fromLatin1(brutto)});
}

} // namespace

class TestAgeing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A sale due on the day is not yet due; then 1-30, 31-60, 61-90 and over
    // 90 days overdue, each bound on both sides.
    void boundaries_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("overdue");
        QTest::addColumn<int>("bucket");
        const int cases[][2] = {{-1, 0}, {0, 0},  {1, 1},  {30, 1}, {31, 2},
                                {60, 2}, {61, 3}, {90, 3}, {91, 4}, {400, 4}};
        for (const Backend b : TestDatabase::backends()) {
            for (const auto &c : cases)
                QTest::addRow("%s %d days", TestDatabase::name(b), c[0]) << b << c[0] << c[1];
        }
    }
    void boundaries()
    {
        QFETCH(Backend, backend);
        QFETCH(int, overdue);
        QFETCH(int, bucket);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        month::addCustomers(db);
        // Due date = sale date + term, over a long term and a short one.
        addCreditSale(db, QStringLiteral("A"), QStringLiteral("C1"),
                      month::kMonthEnd.addDays(-overdue - 7), 7, "1000.01");
        addCreditSale(db, QStringLiteral("B"), QStringLiteral("C2"),
                      month::kMonthEnd.addDays(-overdue - 1), 1, "2.50");
        const RowSet rs = ageing(db, month::kMonthEnd);
        QCOMPARE(rs.size(), 2);
        const char *expected[] = {"1000.01", "2.50"};
        for (qsizetype i = 0; i < 2; ++i) {
            for (int b = 0; b < 5; ++b)
                QCOMPARE(rs.fixed(i, kBucketColumns[b]).toString(2),
                         QString::fromLatin1(b == bucket ? expected[i] : "0.00"));
            QCOMPARE(rs.fixed(i, u"total").toString(2), QString::fromLatin1(expected[i]));
        }
    }

    // After a month of sales, returns and payments: each open sale in its
    // bucket at the amount the due-date window shows for it, and per customer
    // the buckets add up to the window's open amount and the ledger's balance.
    void scriptedMonth_data()
    {
        QTest::addColumn<Backend>("backend");
        for (const Backend b : TestDatabase::backends())
            QTest::newRow(TestDatabase::name(b)) << b;
    }
    void scriptedMonth()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        month::post(db);
        const RowSet rs = ageing(db, month::kMonthEnd);
        const RowSet sales = byDay(db, "sp_selectjatuhtempodet", month::kMonthEnd);
        const RowSet customers = byDay(db, "sp_selectjatuhtempo", month::kMonthEnd);
        const QHash<QString, Fixed4> ledger = ledgerBalances(db, {2007, 3, 1}, month::kMonthEnd);

        const struct
        {
            const char *sale;
            const char *customer;
            int bucket;
        } placed[] = {{"S01", "C1", 4}, {"S02", "C1", 2}, {"S03", "C1", 0},
                      {"S04", "C2", 3}, {"S05", "C2", 1}, {"S06", "C3", 0}};
        QHash<QString, std::array<Fixed4, 5>> expected;
        for (const auto &p : placed) {
            const qsizetype s = rowOf(sales, u"nobukti", QString::fromLatin1(p.sale));
            QVERIFY2(s >= 0, p.sale);
            expected[QString::fromLatin1(p.customer)][size_t(p.bucket)] +=
                sales.fixed(s, u"sisajmltagihan");
        }
        // S07 is paid in full: no other sale is open.
        QCOMPARE(sales.size(), qsizetype(std::size(placed)));

        QCOMPARE(rs.size(), 3);
        QCOMPARE(customers.size(), 3);
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const QString code = rs.text(i, u"kodecust");
            for (int b = 0; b < 5; ++b)
                QCOMPARE(rs.fixed(i, kBucketColumns[b]), expected.value(code)[size_t(b)]);
            Fixed4 sum;
            for (const QString &column : kBucketColumns)
                sum += rs.fixed(i, column);
            QCOMPARE(rs.fixed(i, u"total"), sum);
            const qsizetype c = rowOf(customers, u"kodecust", code);
            QVERIFY(c >= 0);
            QCOMPARE(rs.fixed(i, u"total"), customers.fixed(c, u"sisajmltagihan"));
            QCOMPARE(rs.fixed(i, u"total"), ledger.value(code));
            QCOMPARE(rs.text(i, u"namacust"), customers.text(c, u"namacust"));
        }
        // The customer range narrows the rows, by code.
        const RowSet c2 = ageing(db, month::kMonthEnd, QStringLiteral("c2"), QStringLiteral("C2"));
        QCOMPARE(c2.size(), 1);
        QCOMPARE(c2.text(0, u"kodecust"), QStringLiteral("C2"));
        // A day before the first sale there is nothing to age.
        QCOMPARE(ageing(db, {2006, 11, 29}).size(), 0);
    }

    // A sale returned after it was paid in full owes the customer: the ageing
    // keeps the credit in its bucket, as the ledger's balance does.
    void creditAfterPayment_data() { scriptedMonth_data(); }
    void creditAfterPayment()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        month::post(db);
        month::post(db, {"BR", "R04", {2007, 3, 30}, "C3", "1", "800", 0, "", "0", "S07"});
        const RowSet rs = ageing(db, month::kMonthEnd, QStringLiteral("C3"), QStringLiteral("C3"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.fixed(0, u"umur1_30").toString(2), QStringLiteral("-800.00"));
        QCOMPARE(rs.fixed(0, u"total"),
                 ledgerBalances(db, {2007, 3, 1}, month::kMonthEnd).value(QStringLiteral("C3")));
    }

    // The statement of March: each customer opens with "Saldo Awal" (0 for a
    // customer new in the month), its rows run by date, and its closing balance
    // (the sum of `sisa`) is the ageing total it carries and sp_umurpiutang's.
    void statement_data() { scriptedMonth_data(); }
    void statement()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        month::post(db);
        ProcedureArgs a(u"sp_rekeningpiutang");
        a.set(u"awal", QDate(2007, 3, 1).startOfDay())
            .set(u"akhir", month::kMonthEnd.startOfDay())
            .set(u"awalCust", QString())
            .set(u"akhirCust", QString());
        const RowSet rs = db.call(a);
        const RowSet aged = ageing(db, month::kMonthEnd);
        QHash<QString, Fixed4> closing;
        QStringList order;
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const QString code = rs.text(i, u"kodecust");
            if (!order.contains(code)) {
                order.append(code);
                QCOMPARE(rs.text(i, u"keterangan"), QStringLiteral("Saldo Awal"));
            } else {
                QVERIFY(rs.date(i - 1, u"tanggal") <= rs.date(i, u"tanggal"));
            }
            closing[code] += rs.fixed(i, u"sisa");
            Fixed4 buckets;
            for (const QString &column : kBucketColumns)
                buckets += rs.fixed(i, column);
            QCOMPARE(rs.fixed(i, u"umurtotal"), buckets);
        }
        QCOMPARE(order, (QStringList{"C1", "C2", "C3"}));
        for (qsizetype i = 0; i < aged.size(); ++i)
            QCOMPARE(closing.value(aged.text(i, u"kodecust")), aged.fixed(i, u"total"));
        // C3 bought first in March: its statement opens at 0.
        const qsizetype c3 = rowOf(rs, u"kodecust", QStringLiteral("C3"));
        QCOMPARE(rs.fixed(c3, u"sisa"), Fixed4());
        QCOMPARE(rs.fixed(c3 + 1, u"umurtotal"), aged.fixed(2, u"total"));
    }

    void missingDate_data() { scriptedMonth_data(); }
    void missingDate()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        ProcedureArgs a(u"sp_umurpiutang");
        a.set(u"Tanggal", QDateTime()).set(u"awalCust", QString()).set(u"akhirCust", QString());
        QVERIFY_THROWS_EXCEPTION(std::exception, t.db().call(a));
    }
};

QTEST_GUILESS_MAIN(TestAgeing)
#include "tst_ageing.moc"
