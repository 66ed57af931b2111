/*
 * Runs the Sp_info stock inquiry and the sp_DaftarHargaTerakhir price list on every backend
 * against a firm database filled by the inquiry fixture, and compares the returned rows with
 * expected text. Procedures are registered once in initTestCase, before any slot calls them. Each
 * test builds its own TestDatabase, writes stock, prices or both, then calls through info() or
 * prices(), which fill ProcedureArgs and return the RowSet. Results are flattened to space-joined
 * strings so that a whole list compares in one QCOMPARE.
 */
#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "inquiryfixture.h"
#include "server/server.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;
namespace fixture = stok::test::inquiry;

namespace {

Fixed4 amount(const char *text)
{
    // Dereferences the parse result with no check, so the text must be a valid decimal; every
    // caller passes figures from the data rows.
    return *Fixed4::parse(QString::fromLatin1(text));
}

RowSet info(Database &db, int kind, int month, int year = 2007)
{
    // The year defaults to 2007; nosat picks the goods kind, 1 to 4 in the rows below.
    ProcedureArgs args(u"Sp_info");
    args.set(u"Tahun", year).set(u"Bulan", month).set(u"nosat", kind);
    return db.call(args);
}

qsizetype rowOf(const RowSet &rows, QStringView codeColumn, const QString &code)
{
    // Returns the index of the first row whose codeColumn equals code, or -1 when none does.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (rows.text(r, codeColumn) == code)
            return r;
    }
    return -1;
}

RowSet prices(Database &db, int use, const QString &from, const QString &to, int lastMonth = 3)
{
    ProcedureArgs args(u"sp_DaftarHargaTerakhir");
    // The period starts at fixture::at(1, 3, 0) and ends on the last day of lastMonth: 31 for
    // March, 30 for any other value, which fits April, the only other month passed.
    args.set(u"Urutan", use)
        .set(u"Code1", from)
        .set(u"Code2", to)
        .set(u"Tgl1", fixture::at(1, 3, 0))
        .set(u"Tgl2", QDateTime(QDate(2007, lastMonth, lastMonth == 3 ? 31 : 30), QTime(0, 0)));
    return db.call(args);
}

// "kodesupp kodebrg dd/MM harga" per row.
QStringList priceLines(const RowSet &rows)
{
    QStringList lines;
    // Dates print as day and month only; the amount uses Fixed4's own text form.
    for (qsizetype r = 0; r < rows.size(); ++r)
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(rows.text(r, u"kodesupp"), rows.text(r, u"kodebrg"),
                          rows.date(r, u"tanggal").toString(QStringLiteral("dd/MM")),
                          rows.fixed(r, u"harga").toString());
    return lines;
}

} // namespace

class TestInquiry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { server::registerProcedures(); }

    // One base item with every movement kind, warehouses, an earlier year and
    // a later month: the month's opening, in, out and closing quantity, the
    // closing value and the average.
    void itemFigures_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("figures"); // awal masuk keluar akhir nilai rerata
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // January: opening 10, nothing in or out, closing 10 worth 1000, so the average is
            // 1000 / 10 = 100.
            QTest::addRow("%s january", n) << b << 1 << "10 0 0 10 1000 100";
            // Each month opens at the previous closing: 10 + 5 - 3 = 12, and 1270 / 12 = 105.83 to
            // two decimals.
            QTest::addRow("%s february", n) << b << 2 << "10 5 3 12 1270 105.83";
            // March: 12 + 8 - 7 = 13 and 1420 / 13 = 109.23.
            QTest::addRow("%s march", n) << b << 3 << "12 8 7 13 1420 109.23";
            // April: 13 + 100 = 113 and 13420 / 113 = 118.76, so the month's large intake pulls
            // the average up.
            QTest::addRow("%s april", n) << b << 4 << "13 100 0 113 13420 118.76";
        }
    }
    void itemFigures()
    {
        QFETCH(Backend, backend);
        QFETCH(int, month);
        QFETCH(QString, figures);
        // A fresh firm per data row, so the months share no state.
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        fixture::writeStock(db);
        const RowSet rows = info(db, 1, month);
        const qsizetype r = rowOf(rows, u"Kodebrg", QStringLiteral("B1"));
        // B1 must be present among the rows before any figure is read.
        QVERIFY(r >= 0);
        const QStringList expected = figures.split(u' ');
        // Lists the columns in the same order as the figures string: awal, masuk, keluar, akhir,
        // nilai, rerata.
        const char *columns[] = {"Awal", "Masuk", "Keluar", "Akhir", "AkhirBeli", "HrgBeli_1"};
        // Compares Fixed4 values rather than text.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(rows.fixed(r, QString::fromLatin1(columns[i])),
                     amount(expected[i].toLatin1().constData()));
        QCOMPARE(rows.text(r, u"namabrg"), QStringLiteral("Barang B1"));
        QCOMPARE(rows.text(r, u"kodegrp"), QStringLiteral("G1"));
        QCOMPARE(rows.text(r, u"satuan"), QStringLiteral("PCS"));

        // The closing quantity is what the stock balance gives over the year's rows.
        const RowSet balance =
            db.query(QStringLiteral("select sum(%1) as q from dbStock where KODEBRG='B1' and "
                                    "TAHUN=2007 and BULAN<=:0")
                         .arg(stockBalance()),
                     {month});
        // Cross-checks Akhir against the stock table itself: stockBalance() is summed over B1's
        // 2007 rows up to the month, bound as :0.
        QCOMPARE(rows.fixed(r, u"Akhir"), balance.fixed(0, u"q"));
    }

    // Every active item of the kind is listed once, in code order, with or
    // without stock rows; the composite kinds count production in and
    // material and cost out.
    void itemsOfEachKind_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QStringList>("rows"); // code awal masuk keluar akhir nilai rerata
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // B2 has no stock rows, and B4 takes 5 in and 5 out. Both are still listed, with zeros
            // throughout, including a zero average for a zero closing.
            QTest::addRow("%s base", n)
                << b << 1 << "Kodebrg"
                << QStringList{"B1 12 8 7 13 1420 109.23", "B2 0 0 0 0 0 0", "B4 0 5 5 0 0 0"};
            // Composite kinds report their code in a different column; for R1, 0 + 6 - 2 = 4 and
            // 400 / 4 = 100.
            QTest::addRow("%s level I", n)
                << b << 2 << "KodebrgRakit1" << QStringList{"R1 0 6 2 4 400 100"};
            QTest::addRow("%s level II", n)
                << b << 3 << "KodebrgRakit2" << QStringList{"R2 0 9 0 9 900 100"};
            // The finished item takes 3 in and 1 out, leaving 2 worth 600, for an average of 300.
            QTest::addRow("%s finished", n)
                << b << 4 << "Kodebrgjadi" << QStringList{"J1 0 3 1 2 600 300"};
        }
    }
    void itemsOfEachKind()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        QFETCH(QString, codeColumn);
        QFETCH(QStringList, rows);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        fixture::writeStock(db);
        // Every kind is read for March.
        const RowSet got = info(db, kind, 3);
        QStringList lines;
        for (qsizetype r = 0; r < got.size(); ++r) {
            QStringList cells{got.text(r, codeColumn)};
            for (const char *c : {"Awal", "Masuk", "Keluar", "Akhir", "AkhirBeli", "HrgBeli_1"})
                cells << got.fixed(r, QString::fromLatin1(c)).toString();
            lines << cells.join(u' ');
        }
        // The whole ordered list must match, so an extra, missing or reordered item fails.
        QCOMPARE(lines, rows);
    }

    void unknownKindIsRefused_data() { test::addBackendRows(); }
    void unknownKindIsRefused()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        // Kind 5 lies outside 1 to 4 and month 13 outside the year; each must raise DatabaseError
        // rather than return empty rows.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, info(t.db(), 5, 3));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, info(t.db(), 1, 13));
    }

    // The last price per partner and item: the latest date of the period,
    // and on equal dates the line entered last.
    void lastPrices_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("use");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("lines");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Urutan 0 lists base goods per supplier; S3 falls outside S1..S2.
            QTest::addRow("%s base goods S1..S2", n)
                << b << 0 << "S1"
                << "S2" << QStringList{"S1 B1 05/03 120", "S1 B2 05/03 50", "S2 B1 10/03 130"};
            // Empty codes leave the range open at both ends.
            QTest::addRow("%s base goods, no range", n)
                << b << 0 << ""
                << ""
                << QStringList{"S1 B1 05/03 120", "S1 B2 05/03 50", "S2 B1 10/03 130",
                               "S3 B1 02/03 110"};
            // With only a lower bound, S1 drops out and S3 comes in.
            QTest::addRow("%s base goods from S2", n)
                << b << 0 << "S2"
                << "" << QStringList{"S2 B1 10/03 130", "S3 B1 02/03 110"};
            // Urutan 1 lists finished goods per customer.
            QTest::addRow("%s finished goods", n) << b << 1 << ""
                                                  << "" << QStringList{"C1 J1 04/03 310"};
            // C1 sorts before D, so a range starting at D is empty.
            QTest::addRow("%s finished goods, another range", n) << b << 1 << "D"
                                                                 << "" << QStringList{};
        }
    }
    void lastPrices()
    {
        QFETCH(Backend, backend);
        QFETCH(int, use);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, lines);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        fixture::writeStock(db);
        fixture::writePrices(db);
        const RowSet rows = prices(db, use, from, to);
        QCOMPARE(priceLines(rows), lines);
        // Names are checked on the first row only. For suppliers the expected name uses the code
        // in the first two characters of the expected line: "S1 B1 05/03 120" gives "Pemasok S1".
        if (!rows.isEmpty()) {
            QCOMPARE(rows.text(0, u"namabrg"),
                     use == 0 ? QStringLiteral("Barang B1") : QStringLiteral("Jadi J1"));
            QCOMPARE(rows.text(0, u"namasupp"),
                     use == 0 ? QStringLiteral("Pemasok %1").arg(lines[0].left(2))
                              : QStringLiteral("Pelanggan C1"));
        }
    }

    // A later purchase moves the last price once the period takes it in.
    void periodBoundsTheLastPrice_data() { test::addBackendRows(); }
    void periodBoundsTheLastPrice()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        // Only prices are written here.
        fixture::writePrices(db);
        // Ending the period on 30 April takes in the 01/04 purchase, so S2's last price for B1 is
        // 140 rather than the 130 of 10/03.
        QCOMPARE(priceLines(prices(db, 0, "S2", "S2", 4)), QStringList{"S2 B1 01/04 140"});
    }

    // Urutan 2 and 3: the partners of the price rows, once each, with names.
    void partnerLists_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("use");
        QTest::addColumn<QStringList>("partners");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s suppliers", TestDatabase::name(b))
                << b << 2 << QStringList{"S1 Pemasok S1", "S2 Pemasok S2"};
            QTest::addRow("%s customers", TestDatabase::name(b))
                << b << 3 << QStringList{"C1 Pelanggan C1"};
        }
    }
    void partnerLists()
    {
        QFETCH(Backend, backend);
        QFETCH(int, use);
        QFETCH(QStringList, partners);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        fixture::writePrices(db);
        // Suppliers are asked for S1..S2, customers with an open range.
        const RowSet rows = prices(db, use, use == 2 ? "S1" : "", use == 2 ? "S2" : "");
        QStringList got;
        for (qsizetype r = 0; r < rows.size(); ++r)
            got << rows.text(r, u"kodesupp") + u' ' + rows.text(r, u"namasupp");
        QCOMPARE(got, partners);
        // Urutan 2 and 3 return only the partner code and name, in that order.
        QCOMPARE(rows.columns(), (QStringList{"kodesupp", "namasupp"}));
    }
};

STOK_TEST_MAIN(TestInquiry)
#include "tst_inquiry.moc"
