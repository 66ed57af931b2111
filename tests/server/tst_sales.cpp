#include "database/procedures.h"
#include "server/posting.h"
#include "server/sales.h"
#include "server/stockcheck.h"
#include "testdatabase.h"
#include "tradelines.h"

#include <QTest>

#include <set>
#include <thread>
#include <vector>

using namespace stok;
using namespace stok::test::selling;
using stok::test::amount;
using stok::test::average;
using stok::test::kCustomer;
using stok::test::kItem;
using stok::test::money;
using stok::test::stockDifferences;
using stok::test::TestDatabase;

namespace {

const QString kOrder = QStringLiteral("0000001/03/SO/2007");

ProcedureArgs sale(const QString &document, const QString &qnt, const QString &price = "2000")
{
    return line(QStringLiteral("I"), QStringLiteral("BL"), document, 1, qnt, price);
}

ProcedureArgs salesReturn(const QString &document, const QString &qnt, const QString &ofSale)
{
    ProcedureArgs a = line(QStringLiteral("I"), QStringLiteral("BR"), document, 1, qnt, "2000");
    a.set(u"NoPnj", ofSale);
    return a;
}

Fixed4 openOnOrder(Database &db)
{
    ProcedureArgs a(u"sp_cekQntSO");
    a.set(u"Nobukti", kOrder).set(u"KodeBrgJadi", kItem);
    return db.call(a).fixed(0, u"sisa");
}

Fixed4 remainingCredit(Database &db)
{
    ProcedureArgs a(u"sp_GetSisaPlafond");
    a.set(u"tanggal", QDateTime(QDate(2007, 3, 31), QTime(0, 0))).set(u"kodecust", kCustomer);
    return db.call(a).fixed(0, u"sisaplafond");
}

void numberTax(Database &db, const QString &document, const QString &ppn)
{
    ProcedureArgs a(u"Sp_getnoppn");
    a.set(u"bulan", 3)
        .set(u"tahun", 2007)
        .set(u"tanggal", QDateTime(QDate(2007, 3, 15), QTime(0, 0)))
        .set(u"nobukti", document)
        .set(u"ppn", ppn);
    db.call(a);
}

// What the window's header save does: the header's VAT mode written, then
// the totals procedure, in one transaction.
void saveVat(Database &db, const QString &document, const QString &ppn)
{
    Database::Transaction tx(db);
    db.exec(QStringLiteral("update dbJual set PPN=:0 where NOBUKTI=:1"), {ppn, document});
    ProcedureArgs a(u"sp_TotalJual");
    a.set(u"NoBukti", document).set(u"Kodet", QStringLiteral("BL"));
    db.call(a);
    tx.commit();
}

// Each sale's tax invoice number and the series' running part.
QStringList taxNumbers(Database &db)
{
    QStringList out;
    const RowSet rs = db.query(QStringLiteral("select NOBUKTI, noppn, setnoppn(nourutpajakdepan, "
                                              "nourutpajakbelakang, noppn) as nomor from dbJual "
                                              "order by NOBUKTI"));
    for (qsizetype i = 0; i < rs.size(); ++i)
        out.append(rs.text(i, u"NOBUKTI") + u' ' + rs.text(i, u"noppn") +
                   (rs.integer(i, u"noppn") > 0 ? u' ' + rs.text(i, u"nomor") : QString()));
    out.append(QStringLiteral("series ") +
               db.query(QStringLiteral("select nourutpajakbelakang from dbparameterPPN"))
                   .text(0, u"nourutpajakbelakang"));
    return out;
}

} // namespace

class TestSales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An order line stays open by its quantity less what sales naming the
    // order delivered, plus what returns naming the order brought back, in
    // the order line's unit.
    void openQuantityOfAnOrder_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("ordered");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("sales");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QString>("open");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s nothing delivered", n) << b << "10" << 1 << QStringList() << ""
                                                     << "10";
            QTest::addRow("%s partly by two sales", n)
                << b << "10" << 1 << QStringList{"3", "4"} << ""
                << "3";
            QTest::addRow("%s fully by two sales", n)
                << b << "10" << 1 << QStringList{"4", "6"} << ""
                << "0";
            QTest::addRow("%s return reopens", n) << b << "10" << 1 << QStringList{"4", "6"} << "3"
                                                  << "3";
            QTest::addRow("%s ordered in dozens", n) << b << "2" << 2 << QStringList{"18"} << ""
                                                     << "0.5";
        }
    }
    void openQuantityOfAnOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, ordered);
        QFETCH(int, unit);
        QFETCH(QStringList, sales);
        QFETCH(QString, returned);
        QFETCH(QString, open);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        ProcedureArgs order(u"sp_SO");
        order.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", kOrder)
            .set(u"Urut", 1)
            .set(u"KodeBrgJadi", kItem)
            .set(u"Qnt", money(ordered))
            .set(u"Nosat", unit)
            .set(u"Tanggal", QDateTime(QDate(2007, 3, 2), QTime(0, 0)))
            .set(u"kodeCust", kCustomer)
            .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
        t->call(order);
        // A sale of another order does not draw on this one.
        t->call(sale(QStringLiteral("J9"), QStringLiteral("1")).set(u"NoSo", QStringLiteral("X")));
        for (qsizetype i = 0; i < sales.size(); ++i)
            t->call(sale(QStringLiteral("J%1").arg(i), sales[i]).set(u"NoSo", kOrder));
        if (!returned.isEmpty())
            t->call(salesReturn(QStringLiteral("R1"), returned, QStringLiteral("J0"))
                        .set(u"NoSo", kOrder));
        QCOMPARE(openOnOrder(t.db()), amount(open));
        QCOMPARE(t->query(QStringLiteral("select ISI from dbSODet")).fixed(0, u"ISI"),
                 unit == 2 ? Fixed4(12) : Fixed4(1));
    }

    // The line call stores the header's totals in its own transaction.
    void totalsStoredWithTheLine_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("ppn");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("stored"); // brutto, dpp, ppnrp, diskon
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s vat added", n)
                << b << "+"
                << "0"
                << "100000" << QStringList{"1110000.00", "1000000.00", "110000.00", "0.00"};
            QTest::addRow("%s vat included", n)
                << b << "I"
                << "0"
                << "111000" << QStringList{"1110000.00", "1000000.00", "110000.00", "0.00"};
            QTest::addRow("%s no vat, discount", n)
                << b << ""
                << "10"
                << "100000" << QStringList{"900000.00", "900000.00", "0.00", "100000.00"};
        }
    }
    void totalsStoredWithTheLine()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, ppn);
        QFETCH(QString, disc);
        QFETCH(QString, price);
        QFETCH(QStringList, stored);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        const auto totals = [&t] {
            const RowSet h =
                t->query(QStringLiteral("select BRUTTO, DPP, PPnRp, DISKON from dbJual"));
            return QStringList{h.fixed(0, u"BRUTTO").toString(2), h.fixed(0, u"DPP").toString(2),
                               h.fixed(0, u"PPnRp").toString(2), h.fixed(0, u"DISKON").toString(2)};
        };
        const QString document = QStringLiteral("0000001/03/RQ/2007");
        ProcedureArgs first = sale(document, QStringLiteral("4"), price);
        first.set(u"ppn", ppn).set(u"disc", money(disc));
        t->call(first);
        t->call(line("I", "BL", document, 2, "6", price));
        QCOMPARE(totals(), stored);
        // A correction and a deletion keep them current.
        t->call(line("U", "BL", document, 2, "10", price));
        t->call(line("D", "BL", document, 1, "4", price));
        QCOMPARE(totals(), stored);
        t->call(line("D", "BL", document, 2, "10", price));
        QCOMPARE(totals(), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    }

    // A sale leaves at the average, its HPP; a return that names its sale
    // comes back at that line's HPP, one that names none at the average.
    void salesAndReturnsAtTheirCost()
    {
        for (const Backend backend : TestDatabase::backends()) {
            TestDatabase t(backend, TestDatabase::Content::Firm);
            addFirm(t.db());
            t->call(sale(QStringLiteral("J1"), QStringLiteral("5")));
            QCOMPARE(t->query(QStringLiteral("select HPP from dbJualdet")).fixed(0, u"HPP"),
                     Fixed4(1000));
            // Fifteen left at 1,000; ten more at 4,000 move the average to 2,200.
            ProcedureArgs buy(u"sp_Blr");
            buy.set(u"Choice", QStringLiteral("I"))
                .set(u"Kodet", QStringLiteral("BL"))
                .set(u"NoBukti", QStringLiteral("P1"))
                .set(u"Urut", 1)
                .set(u"KodeBrg", kItem)
                .set(u"Qnt", money(QStringLiteral("10")))
                .set(u"Nosat", 1)
                .set(u"Harga", money(QStringLiteral("4000")))
                .set(u"Tanggal", QDateTime(QDate(2007, 3, 10), QTime(0, 0)));
            t->call(buy);
            QCOMPARE(average(t.db()), Fixed4(2200));
            t->call(salesReturn(QStringLiteral("R2"), QStringLiteral("2"), QStringLiteral("-")));
            t->call(salesReturn(QStringLiteral("R1"), QStringLiteral("5"), QStringLiteral("J1")));
            const RowSet r =
                t->query(QStringLiteral("select HPP from dbRJualdet order by NOBUKTI"));
            QCOMPARE(r.fixed(0, u"HPP"), Fixed4(1000));
            QCOMPARE(r.fixed(1, u"HPP"), Fixed4(2200));
            const RowSet s =
                t->query(QStringLiteral("select * from dbStock where KODEBRG=:0"), {kItem});
            QCOMPARE(s.fixed(0, u"QNTPNJ"), Fixed4(5));
            QCOMPARE(s.fixed(0, u"HRGPNJ"), Fixed4(5000));
            QCOMPARE(s.fixed(0, u"QNTRPJ"), Fixed4(7));
            QCOMPARE(s.fixed(0, u"HRGRPJ"), Fixed4(5000 + 4400));
            // 27 pieces worth 59,400 before the return of J1; 32 worth 64,400 after.
            QCOMPARE(average(t.db()), amount(QStringLiteral("2012.50")));
            QCOMPARE(stockDifferences(t.db()), QString());
        }
    }

    // A line under a number already taken is refused with its reason, and
    // what it posted before the refusal is taken back with it.
    void takenLineChangesNothing_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("kodet");
        for (const Backend b : TestDatabase::backends()) {
            for (const char *kodet : {"BL", "BR"})
                QTest::addRow("%s %s", TestDatabase::name(b), kodet)
                    << b << QString::fromLatin1(kodet);
        }
    }
    void takenLineChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kodet);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        t->call(line(QStringLiteral("I"), kodet, QStringLiteral("D1"), 1, QStringLiteral("4"),
                     QStringLiteral("1000")));
        const QStringList before = state(t.db());
        QString refusal;
        try {
            t->call(line(QStringLiteral("I"), kodet, QStringLiteral("D1"), 1, QStringLiteral("3"),
                         QStringLiteral("2000")));
        } catch (const DatabaseError &e) {
            refusal = e.message();
        }
        QCOMPARE(refusal, QStringLiteral("Baris 1 dokumen D1 sudah ada"));
        QCOMPARE(state(t.db()), before);
        QCOMPARE(stockDifferences(t.db()), QString());
    }

    // Two workstations selling the same item at once lose nothing.
    void concurrentSalesAddUp_data() { test::addBackendRows(); }
    void concurrentSalesAddUp()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        constexpr int kLines = 8;
        const ConnectionUrl url = t.url();
        auto worker = [url](const QString &document, QString *error) {
            try {
                Database db(url);
                for (int i = 1; i <= kLines; ++i)
                    db.call(line(QStringLiteral("I"), QStringLiteral("BL"), document, i,
                                 QStringLiteral("1"), QStringLiteral("2000")));
            } catch (const DatabaseError &e) {
                *error = e.message();
            }
        };
        QString errorA, errorB;
        std::thread a(worker, QStringLiteral("JA"), &errorA);
        std::thread b(worker, QStringLiteral("JB"), &errorB);
        a.join();
        b.join();
        QCOMPARE(errorA, QString());
        QCOMPARE(errorB, QString());
        const RowSet s =
            t->query(QStringLiteral("select * from dbStock where KODEBRG=:0"), {kItem});
        QCOMPARE(s.fixed(0, u"QNTPNJ"), Fixed4(2 * kLines));
        QCOMPARE(s.fixed(0, u"HRGPNJ"), Fixed4(1000 * 2 * kLines));
        QCOMPARE(average(t.db()), Fixed4(1000));
        QCOMPARE(stockDifferences(t.db()), QString());
    }

    // Four workstations adding lines to the same sales and returns at once:
    // every total stored on a header is the sum of the document's lines.
    void concurrentLinesKeepTheirTotals_data() { test::addBackendRows(); }
    void concurrentLinesKeepTheirTotals()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        constexpr int kWriters = 4, kDocuments = 80, kLines = 1;
        // One item per writer, so that only the header is shared.
        for (int w = 2; w <= kWriters; ++w)
            t->exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                                   "values (:0, 'Mur', 'PCS', 1)"),
                    {QStringLiteral("B%1").arg(w)});
        const ConnectionUrl url = t.url();
        auto worker = [url](int writer, QString *error) {
            try {
                Database db(url);
                for (int i = 0; i < kLines; ++i) {
                    for (int d = 0; d < kDocuments; ++d) {
                        for (const char *kodet : {"BL", "BR"}) {
                            ProcedureArgs a =
                                line(QStringLiteral("I"), QLatin1String(kodet),
                                     QStringLiteral("T%1").arg(d), writer * 100 + i,
                                     QStringLiteral("1"), QString::number(1000 * writer + i));
                            a.set(u"KodeBrgJadi", QStringLiteral("B%1").arg(writer));
                            db.call(a);
                        }
                    }
                }
            } catch (const DatabaseError &e) {
                *error = e.message();
            }
        };
        std::vector<QString> errors(kWriters);
        std::vector<std::thread> writers;
        for (int w = 1; w <= kWriters; ++w)
            writers.emplace_back(worker, w, &errors[size_t(w - 1)]);
        for (std::thread &w : writers)
            w.join();
        QStringList failed;
        for (const QString &e : errors) {
            if (!e.isEmpty())
                failed.append(e);
        }
        QCOMPARE(failed, QStringList());
        QStringList wrong;
        for (const char *table : {"dbJual", "dbRJual"}) {
            const RowSet rs = t->query(
                QStringLiteral("select h.NOBUKTI, h.BRUTTO, count(d.URUT) as n, "
                               "sum(d.QNT*d.HARGA - d.QNT*d.DISCRP) as lines from %1 h "
                               "join %1det d on d.NOBUKTI=h.NOBUKTI group by h.NOBUKTI, h.BRUTTO")
                    .arg(QLatin1String(table)));
            QCOMPARE(rs.size(), kDocuments);
            for (qsizetype i = 0; i < rs.size(); ++i) {
                QCOMPARE(rs.integer(i, u"n"), kWriters * kLines);
                if (rs.fixed(i, u"BRUTTO") != rs.fixed(i, u"lines"))
                    wrong.append(QStringLiteral("%1 %2 stored %3, lines %4")
                                     .arg(QLatin1String(table), rs.text(i, u"NOBUKTI"),
                                          rs.fixed(i, u"BRUTTO").toString(2),
                                          rs.fixed(i, u"lines").toString(2)));
            }
        }
        QCOMPARE(wrong, QStringList());
    }

    // A VAT sale without a number takes the next one of the series, which
    // moves on keeping its width; other sales keep what they have.
    void taxInvoiceNumbers()
    {
        for (const Backend backend : TestDatabase::backends()) {
            TestDatabase t(backend, TestDatabase::Content::Firm);
            addFirm(t.db());
            t->exec(QStringLiteral("update dbparameterPPN set nourutpajakdepan='010.000-07.', "
                                   "nourutpajakbelakang='00000041'"));
            for (const char *document : {"J1", "J2", "J3"})
                t->call(sale(QString::fromLatin1(document), QStringLiteral("1")));
            numberTax(t.db(), QStringLiteral("J1"), QStringLiteral("+"));
            numberTax(t.db(), QStringLiteral("J2"), QString());
            numberTax(t.db(), QStringLiteral("J3"), QStringLiteral("I"));
            numberTax(t.db(), QStringLiteral("J1"), QStringLiteral("+"));
            numberTax(t.db(), QStringLiteral("J9"), QStringLiteral("+"));
            const RowSet rs = t->query(QStringLiteral(
                "select NOBUKTI, noppn, setnoppn(nourutpajakdepan, "
                "nourutpajakbelakang, noppn) as nomor from dbJual order by NOBUKTI"));
            QCOMPARE(rs.integer(0, u"noppn"), 42);
            QCOMPARE(rs.text(0, u"nomor"), QStringLiteral("010.000-07.00000042"));
            QCOMPARE(rs.integer(1, u"noppn"), 0);
            QCOMPARE(rs.integer(2, u"noppn"), 43);
            QCOMPARE(rs.text(2, u"nomor"), QStringLiteral("010.000-07.00000043"));
            QCOMPARE(t->query(QStringLiteral("select nourutpajakbelakang from dbparameterPPN"))
                         .text(0, u"nourutpajakbelakang"),
                     QStringLiteral("00000043"));
        }
    }

    // A VAT sale takes its tax invoice number in the call that first stores
    // it with VAT, whichever that is, and only once: later lines, header
    // saves and deletions keep it. A sale without VAT takes none.
    void vatSaleNumberedWhenFirstStored_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("firstLine"); // the VAT mode the first line carries
        QTest::addColumn<QString>("saved");     // the VAT mode a header save gives it then
        QTest::addColumn<QStringList>("numbers");
        const QStringList numbered{"J1 42 010.000-07.00000042", "series 00000042"};
        const QStringList none{"J1 0", "series 00000041"};
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s vat on the first line", n) << b << "+"
                                                         << "+" << numbered;
            QTest::addRow("%s vat by a header save", n) << b << ""
                                                        << "I" << numbered;
            QTest::addRow("%s vat taken off again", n) << b << "I"
                                                       << "" << numbered;
            QTest::addRow("%s no vat", n) << b << ""
                                          << "" << none;
        }
    }
    void vatSaleNumberedWhenFirstStored()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, firstLine);
        QFETCH(QString, saved);
        QFETCH(QStringList, numbers);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        t->exec(QStringLiteral("update dbparameterPPN set nourutpajakdepan='010.000-07.', "
                               "nourutpajakbelakang='00000041'"));
        const QString document = QStringLiteral("J1");
        t->call(sale(document, QStringLiteral("1")).set(u"ppn", firstLine));
        QCOMPARE(taxNumbers(t.db()).first(),
                 firstLine.isEmpty() ? QStringLiteral("J1 0") : numbers.first());
        saveVat(t.db(), document, saved);
        QCOMPARE(taxNumbers(t.db()), numbers);
        t->call(line(QStringLiteral("I"), QStringLiteral("BL"), document, 2, "2", "2000"));
        saveVat(t.db(), document, saved);
        t->call(line(QStringLiteral("D"), QStringLiteral("BL"), document, 1, "1", "2000"));
        QCOMPARE(taxNumbers(t.db()), numbers);
    }

    // Two workstations numbering sales at once get consecutive numbers,
    // never one twice, whichever call numbers them: the outright call, the
    // first lines of VAT sales, or header saves turning VAT on, also on the
    // same sales from both at once.
    void taxInvoiceNumbersUnderTwoConnections_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("how");
        for (const Backend b : TestDatabase::backends()) {
            for (const char *how : {"outright", "first lines", "header saves", "same sales"})
                QTest::addRow("%s %s", TestDatabase::name(b), how) << b << QString::fromLatin1(how);
        }
    }
    void taxInvoiceNumbersUnderTwoConnections()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, how);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        constexpr int kSales = 10;
        const auto document = [](int i) {
            return QStringLiteral("J%1").arg(i, 2, 10, QLatin1Char('0'));
        };
        if (how != u"first lines") {
            for (int i = 0; i < 2 * kSales; ++i)
                t->call(sale(document(i), "0.1"));
        }
        const ConnectionUrl url = t.url();
        auto worker = [url, how, document](int first, QString *error) {
            try {
                Database db(url);
                // Both workstations go over every sale when they share them.
                const int step = how == u"same sales" ? 1 : 2;
                for (int i = how == u"same sales" ? 0 : first; i < 2 * kSales; i += step) {
                    if (how == u"outright")
                        numberTax(db, document(i), QStringLiteral("+"));
                    else if (how == u"first lines")
                        db.call(sale(document(i), "0.1").set(u"ppn", QStringLiteral("+")));
                    else
                        saveVat(db, document(i), QStringLiteral("+"));
                }
            } catch (const DatabaseError &e) {
                *error = e.message();
            }
        };
        QString errorA, errorB;
        std::thread a(worker, 0, &errorA);
        std::thread b(worker, 1, &errorB);
        a.join();
        b.join();
        QCOMPARE(errorA, QString());
        QCOMPARE(errorB, QString());
        const RowSet rs = t->query(QStringLiteral("select noppn from dbJual order by noppn"));
        QCOMPARE(rs.size(), 2 * kSales);
        std::set<qint64> numbers;
        for (qsizetype i = 0; i < rs.size(); ++i)
            numbers.insert(rs.integer(i, u"noppn"));
        QCOMPARE(int(numbers.size()), 2 * kSales);
        QCOMPARE(*numbers.begin(), 1);
        QCOMPARE(*numbers.rbegin(), 2 * kSales);
        QCOMPARE(t->query(QStringLiteral("select nourutpajakbelakang from dbparameterPPN"))
                     .text(0, u"nourutpajakbelakang"),
                 QStringLiteral("%1").arg(2 * kSales, 8, 10, QLatin1Char('0')));
    }

    // The remaining credit falls by what a credit sale leaves open and rises
    // again by its return and by a payment; a cash sale does not count.
    void remainingCreditFollowsTheOpenAmount()
    {
        for (const Backend backend : TestDatabase::backends()) {
            TestDatabase t(backend, TestDatabase::Content::Firm);
            addFirm(t.db());
            QCOMPARE(remainingCredit(t.db()), Fixed4(5000000));
            t->call(sale(QStringLiteral("T1"), QStringLiteral("1"), "700000"));
            ProcedureArgs credit = sale(QStringLiteral("K1"), QStringLiteral("10"), "100000");
            credit.set(u"tipe", QStringLiteral("K")).set(u"ppn", QStringLiteral("+"));
            t->call(credit);
            QCOMPARE(remainingCredit(t.db()), amount(QStringLiteral("3890000")));
            t->call(salesReturn(QStringLiteral("R1"), QStringLiteral("2"), QStringLiteral("K1"))
                        .set(u"Harga", money(QStringLiteral("100000"))));
            QCOMPARE(remainingCredit(t.db()), amount(QStringLiteral("4112000")));
            t->exec(QStringLiteral("update dbJual set pembayarank=500000 where NOBUKTI='K1'"));
            QCOMPARE(remainingCredit(t.db()), amount(QStringLiteral("4612000")));
            const std::vector<server::CreditSale> open =
                server::creditSales(t.db(), kCustomer, QDate(2007, 3, 31));
            QCOMPARE(int(open.size()), 1);
            QCOMPARE(open[0].open, amount(QStringLiteral("388000")));
            // A sale dated after the day asked is not yet owed.
            QCOMPARE(server::creditSales(t.db(), kCustomer, QDate(2007, 3, 14)).size(), size_t(0));
        }
    }

    // A call that fails part-way leaves stock, lines and totals as they were.
    void failedCallChangesNothing_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("kodet");
        for (const Backend b : TestDatabase::backends()) {
            for (const char *kodet : {"BL", "BR"}) {
                for (const char *choice : {"I", "U", "D"})
                    QTest::addRow("%s %s %s", TestDatabase::name(b), kodet, choice)
                        << b << QString::fromLatin1(choice) << QString::fromLatin1(kodet);
            }
        }
    }
    void failedCallChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, choice);
        QFETCH(QString, kodet);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        t->call(line("I", kodet, "D1", 1, "4", "1000"));
        const QStringList before = state(t.db());
        const QString document = choice == u"I" ? QStringLiteral("D2") : QStringLiteral("D1");
        t->exec(QStringLiteral("alter table dbStock rename to dbStockLama"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 t->call(line(choice, kodet, document, 1, "5", "3000")));
        t->exec(QStringLiteral("alter table dbStockLama rename to dbStock"));
        QCOMPARE(state(t.db()), before);
    }

    // A tax number refused for a series that is not a number takes nothing:
    // asked outright, the sale stays unnumbered; a VAT sale's first line is
    // refused whole, its header and stock with it.
    void refusedTaxNumberChangesNothing()
    {
        for (const Backend backend : TestDatabase::backends()) {
            TestDatabase t(backend, TestDatabase::Content::Firm);
            addFirm(t.db());
            t->call(sale(QStringLiteral("J1"), QStringLiteral("1")));
            t->exec(QStringLiteral("update dbparameterPPN set nourutpajakbelakang='12A'"));
            const QStringList before = state(t.db());
            QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                     numberTax(t.db(), QStringLiteral("J1"), QStringLiteral("+")));
            QString refusal;
            try {
                t->call(sale(QStringLiteral("J2"), QStringLiteral("1")).set(u"ppn", u"+"_qs));
            } catch (const DatabaseError &e) {
                refusal = e.message();
            }
            QCOMPARE(refusal, QStringLiteral("Nomor urut faktur pajak 12A tidak berupa angka"));
            QCOMPARE(state(t.db()), before);
            QCOMPARE(taxNumbers(t.db()), (QStringList{"J1 0", "series 12A"}));
        }
    }
};

QTEST_GUILESS_MAIN(TestSales)
#include "tst_sales.moc"
