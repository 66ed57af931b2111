#include "core/format.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

Fixed4 amount(const QString &text)
{
    return *Fixed4::parse(text);
}

QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

void addCustomer(Database &db, const char *code, const char *name)
{
    db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Alamat, Plafond) "
                           "values (:0, :1, 'Jl. Mangga 12', 10000)"),
            {QString::fromLatin1(code), QString::fromLatin1(name)});
}

void addCreditSale(Database &db, const char *number, const char *customer, const QDateTime &date,
                   int days, const char *brutto)
{
    db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, TIPE, HARI, BRUTTO) "
                           "values (:0, :1, :2, 'K', :3, :4)"),
            {QString::fromLatin1(number), date, QString::fromLatin1(customer), days,
             QString::fromLatin1(brutto)});
}

void addReturn(Database &db, const char *number, const char *sale, const QDateTime &date,
               const char *qnt, const char *price)
{
    db.exec(QStringLiteral("insert into dbRJual(NOBUKTI, TANGGAL, KODECUST, NOPNJ) "
                           "values (:0, :1, 'C1', :2)"),
            {QString::fromLatin1(number), date, QString::fromLatin1(sale)});
    db.exec(QStringLiteral("insert into dbRJualdet(NOBUKTI, URUT, KODEBRGJADI, QNT, HARGA) "
                           "values (:0, 1, 'J1', :1, :2)"),
            {QString::fromLatin1(number), QString::fromLatin1(qnt), QString::fromLatin1(price)});
}

// Three open credit sales of C1, oldest due date B (03-12), then A (03-31),
// then C (04-21); D is dated after the payments of the tests.
void addThreeSales(Database &db)
{
    addCustomer(db, "C1", "Toko Sinar");
    addCreditSale(db, "A", "C1", day(2007, 3, 1), 30, "1000");
    addCreditSale(db, "B", "C1", day(2007, 3, 5), 7, "2000");
    addCreditSale(db, "C", "C1", day(2007, 2, 20), 60, "1500");
    addCreditSale(db, "D", "C1", day(2007, 4, 5), 1, "700");
}

void pay(Database &db, const char *customer, const QDateTime &date, const QString &value)
{
    ProcedureArgs a(u"sp_JatuhTempo");
    a.set(u"kodecust", QString::fromLatin1(customer))
        .set(u"Tanggal", date)
        .set(u"PembayaranK", value)
        .set(u"Carabayar", QStringLiteral("Tunai"))
        .set(u"Ketcarabayar", QString())
        .set(u"Keterangan", QString());
    db.call(a);
}

void undo(Database &db, const char *customer)
{
    ProcedureArgs a(u"sp_UndoJatuhTempo");
    a.set(u"kodecust", QString::fromLatin1(customer)).set(u"Tanggal", day(2007, 3, 31));
    db.call(a);
}

// What the payment procedures may change, as text, to compare whole states.
QStringList state(Database &db)
{
    QStringList out;
    const RowSet sales =
        db.query(QStringLiteral("select NOBUKTI, pembayarank from dbJual order by NOBUKTI"));
    for (qsizetype i = 0; i < sales.size(); ++i)
        out << sales.text(i, u"NOBUKTI") + u'=' + sales.fixed(i, u"pembayarank").toString(2);
    out << QStringLiteral("payments=") +
               db.query(QStringLiteral("select count(*) as n from dbjatuhtempodet")).text(0, u"n")
        << QStringLiteral("shares=") +
               db.query(QStringLiteral("select count(*) as n from dbjatuhtempobagian"))
                   .text(0, u"n");
    return out;
}

Fixed4 paid(Database &db, const char *sale)
{
    return db
        .query(QStringLiteral("select pembayarank from dbJual where NOBUKTI=:0"),
               {QString::fromLatin1(sale)})
        .fixed(0, u"pembayarank");
}

RowSet dueCustomers(Database &db, const QDateTime &date)
{
    ProcedureArgs a(u"sp_selectjatuhtempo");
    a.set(u"Tanggal", date);
    return db.call(a);
}

RowSet ledger(Database &db, const QDateTime &from, const QDateTime &to)
{
    ProcedureArgs a(u"sp_reportjatuhtempo");
    a.set(u"awal", from).set(u"akhir", to).set(u"awalCust", QString()).set(u"akhirCust", QString());
    return db.call(a);
}

} // namespace

class TestReceivables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { format::setNumberLocale(QLocale::system()); }

    // A payment pays the open sales up to its date oldest due date first;
    // undoing it gives each sale back exactly its share.
    void spreadAndUndo_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QStringList>("paidABCD");
        QTest::addColumn<bool>("customerListed");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s part of the oldest due", n)
                << b << "500" << QStringList{"0.00", "500.00", "0.00", "0.00"} << true;
            QTest::addRow("%s over two sales", n)
                << b << "2500" << QStringList{"500.00", "2000.00", "0.00", "0.00"} << true;
            QTest::addRow("%s over three sales", n)
                << b << "3200.50" << QStringList{"1000.00", "2000.00", "200.50", "0.00"} << true;
            QTest::addRow("%s the whole rest", n)
                << b << "4500" << QStringList{"1000.00", "2000.00", "1500.00", "0.00"} << false;
        }
    }
    void spreadAndUndo()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, payment);
        QFETCH(QStringList, paidABCD);
        QFETCH(bool, customerListed);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addThreeSales(db);
        const QStringList before = state(db);
        pay(db, "C1", day(2007, 3, 31), payment);
        const char *sales[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(paid(db, sales[i]).toString(2), paidABCD.at(i));
        QCOMPARE(dueCustomers(db, day(2007, 3, 31)).size(), customerListed ? 1 : 0);
        // The sale dated after the list date comes in with a later date.
        QCOMPARE(dueCustomers(db, day(2007, 4, 30)).size(), 1);
        undo(db, "C1");
        QCOMPARE(state(db), before);
    }

    // The customer list carries what is billed, paid and open per customer.
    void customerList_data()
    {
        QTest::addColumn<Backend>("backend");
        for (const Backend b : TestDatabase::backends())
            QTest::newRow(TestDatabase::name(b)) << b;
    }
    void customerList()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addThreeSales(db);
        pay(db, "C1", day(2007, 3, 31), QStringLiteral("600"));
        const RowSet rs = dueCustomers(db, day(2007, 3, 31));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.text(0, u"namacust"), QStringLiteral("Toko Sinar"));
        QCOMPARE(rs.fixed(0, u"jmltagihan"), amount(QStringLiteral("4500")));
        QCOMPARE(rs.fixed(0, u"terbayar"), amount(QStringLiteral("600")));
        QCOMPARE(rs.fixed(0, u"sisajmltagihan"), amount(QStringLiteral("3900")));
    }

    // Two payments: undo takes back the latest recorded one, then the first,
    // then there is nothing left to undo and that refusal changes nothing.
    void undoLatestFirst_data() { customerList_data(); }
    void undoLatestFirst()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addThreeSales(db);
        const QStringList initial = state(db);
        pay(db, "C1", day(2007, 3, 31), QStringLiteral("1500"));
        const QStringList afterFirst = state(db);
        // Recorded later although dated earlier.
        pay(db, "C1", day(2007, 3, 20), QStringLiteral("1000"));
        QCOMPARE(paid(db, "B"), amount(QStringLiteral("2000")));
        QCOMPARE(paid(db, "A"), amount(QStringLiteral("500")));
        undo(db, "C1");
        QCOMPARE(state(db), afterFirst);
        undo(db, "C1");
        QCOMPARE(state(db), initial);
        try {
            undo(db, "C1");
            QFAIL("nothing to undo was accepted");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("Tidak ada transaksi untuk dibatalkan !"));
        }
        QCOMPARE(state(db), initial);
    }

    // A refused payment saves nothing; the message names what is still open,
    // written as the user's numbers are.
    void refusedPayment_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("locale");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s more than open, Indonesian", n)
                << b << "C1"
                << "4500.01"
                << "Pembayaran Rp4.500,01 melebihi sisa piutang C1 sebesar Rp4.500,00"
                << "id_ID";
            QTest::addRow("%s zero", n) << b << "C1"
                                        << "0"
                                        << "Rp4,500.00"
                                        << "C";
            QTest::addRow("%s below zero", n) << b << "C1"
                                              << "-5"
                                              << "Rp4,500.00"
                                              << "C";
            QTest::addRow("%s more than open", n) << b << "C1"
                                                  << "4500.01"
                                                  << "Rp4,500.00"
                                                  << "C";
            // D is dated after the payment, so it does not count.
            QTest::addRow("%s later sale not owed yet", n) << b << "C1"
                                                           << "5000"
                                                           << "Rp4,500.00"
                                                           << "C";
            QTest::addRow("%s customer owing nothing", n) << b << "C9"
                                                          << "10"
                                                          << "Rp0.00"
                                                          << "C";
        }
    }
    void refusedPayment()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, customer);
        QFETCH(QString, payment);
        QFETCH(QString, message);
        QFETCH(QString, locale);
        format::setNumberLocale(QLocale(locale));
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addThreeSales(db);
        pay(db, "C1", day(2007, 3, 1), QStringLiteral("100"));
        undo(db, "C1");
        const QStringList before = state(db);
        try {
            pay(db, customer.toLatin1().constData(), day(2007, 3, 31), payment);
            QFAIL("the payment was accepted");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(state(db), before);
    }

    // The ledger: sales debit, payments and returns credit; the running
    // balance (sum of sisa) ends on the true balance whatever the period's
    // start, with "Saldo Awal" when there is history before it, and starts
    // again for every customer.
    void ledgerBalance_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QString>("opening"); // empty: no opening row
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("balanceC1");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s from the first sale", n)
                << b << day(2007, 1, 1) << day(2007, 3, 31) << QString()
                << QStringList{"Penjualan", "Penjualan", "Pembayaran Tunai", "Penjualan",
                               "Retur Penjualan A"}
                << "4000.00";
            QTest::addRow("%s from March", n)
                << b << day(2007, 3, 1) << day(2007, 3, 31) << "1500.00"
                << QStringList{"Saldo Awal", "Penjualan", "Pembayaran Tunai", "Penjualan",
                               "Retur Penjualan A"}
                << "4000.00";
            QTest::addRow("%s from after the sales", n)
                << b << day(2007, 3, 6) << day(2007, 3, 31) << "4200.00"
                << QStringList{"Saldo Awal", "Retur Penjualan A"} << "4000.00";
            QTest::addRow("%s ending before the return", n)
                << b << day(2007, 3, 1) << day(2007, 3, 4) << "1500.00"
                << QStringList{"Saldo Awal", "Penjualan", "Pembayaran Tunai"} << "2200.00";
        }
    }
    void ledgerBalance()
    {
        QFETCH(Backend, backend);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QString, opening);
        QFETCH(QStringList, kinds);
        QFETCH(QString, balanceC1);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addCustomer(db, "C1", "Toko Sinar");
        addCustomer(db, "C2", "Toko Bulan");
        db.exec(QStringLiteral("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi, SAT1) "
                               "values ('J1', 'Lampu Jadi', 'PCS')"));
        addCreditSale(db, "A", "C1", day(2007, 3, 1), 30, "1000");
        addCreditSale(db, "B", "C1", day(2007, 3, 5), 7, "2000");
        addCreditSale(db, "C", "C1", day(2007, 2, 20), 60, "1500");
        addCreditSale(db, "E", "C2", day(2007, 3, 1), 0, "500");
        pay(db, "C1", day(2007, 3, 2), QStringLiteral("300"));
        addReturn(db, "R1", "A", day(2007, 3, 10), "1", "200");

        const RowSet rs = ledger(db, from, to);
        QStringList seen;
        QHash<QString, Fixed4> balance;
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const QString customer = rs.text(i, u"kodecust");
            const Fixed4 debit = rs.fixed(i, u"debet");
            const Fixed4 credit = rs.fixed(i, u"kredit");
            QCOMPARE(rs.fixed(i, u"sisa"), debit - credit);
            QCOMPARE(rs.text(i, u"DK"),
                     debit >= credit ? QStringLiteral("D") : QStringLiteral("K"));
            balance[customer] += rs.fixed(i, u"sisa");
            if (customer == u"C1") {
                seen << rs.text(i, u"keterangan");
                if (i == 0 && !opening.isEmpty()) {
                    QCOMPARE(rs.fixed(i, u"debet").toString(2), opening);
                    QCOMPARE(rs.dateTime(i, u"tanggal").date(), from.date());
                }
            }
        }
        QCOMPARE(seen, kinds);
        QCOMPARE(balance.value(QStringLiteral("C1")).toString(2), balanceC1);
        QCOMPARE(balance.value(QStringLiteral("C2")).toString(2), QStringLiteral("500.00"));
        QCOMPARE(rs.text(rs.size() - 1, u"kodecust"), QStringLiteral("C2"));
    }
};

QTEST_GUILESS_MAIN(TestReceivables)
#include "tst_receivables.moc"
