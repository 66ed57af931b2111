/*
 * Checks the stored procedure sp_cekQntReturJual, which reports how much of an item one sale can
 * still take back. Each data row builds the demo firm with one three-line sale and adds the chosen
 * return documents. It then compares the procedure's first value with the expected amount, once
 * per backend from TestDatabase::backends().
 */
#include "database/procedures.h"
#include "salerows.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

const QString kSale = QStringLiteral("0000001/03/RQ/2007");

// Every text passed here must parse as a decimal, since the parse result is dereferenced directly.
Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

// Calls the procedure for one sale and item and reads the first column of its first row; an empty
// result set is taken as a zero amount.
Fixed4 returnable(Database &db, const QString &sale, const char *item)
{
    ProcedureArgs a(u"sp_cekQntReturJual");
    a.set(u"Nobukti", sale).set(u"KodeBrg", QString::fromLatin1(item));
    const RowSet rs = db.call(a);
    return rs.isEmpty() ? Fixed4() : Fixed4::fromVariant(rs.rows().first().first());
}

// One return document with a single line: its number, the sale it names, the item, the quantity,
// and isi passed on as the line's unit multiplier.
struct ReturnLine
{
    const char *document;
    const char *linkedSale;
    const char *item;
    const char *qnt;
    const char *isi;
};

} // namespace

class TestSalesReturnCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sold less what returns naming the sale brought back, in the unit of
    // the sale's first line of the item.
    void soldLessReturned_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<int>>("returns"); // indexes into the table below
        QTest::addColumn<QString>("expected");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s nothing returned", n) << b << "J1" << QList<int>{} << "5";
            QTest::addRow("%s all returned", n) << b << "J1" << QList<int>{0} << "0";
            QTest::addRow("%s part returned", n) << b << "J1" << QList<int>{1} << "3";
            // R03 names another sale and R04 names none, so neither lowers J1's 5.
            QTest::addRow("%s other sale's return", n) << b << "J1" << QList<int>{2} << "5";
            QTest::addRow("%s return without sale", n) << b << "J1" << QList<int>{3} << "5";
            // B1 sells 2 at isi 12 plus 12 more, which is 36 pieces, or 3 in the first line's unit
            // of 12.
            QTest::addRow("%s two lines in dozens", n) << b << "B1" << QList<int>{} << "3";
            // R05 brings back 6 pieces: 36 less 6 leaves 30, and 30 / 12 gives 2.5.
            QTest::addRow("%s pieces back of dozens", n) << b << "B1" << QList<int>{4} << "2.5";
            QTest::addRow("%s item not sold", n) << b << "R1" << QList<int>{} << "0";
        }
    }
    void soldLessReturned()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, item);
        QFETCH(QList<int>, returns);
        QFETCH(QString, expected);
        static const ReturnLine lines[] = {
            {"R01", "0000001/03/RQ/2007", "J1", "5", "1"},
            {"R02", "0000001/03/RQ/2007", "J1", "2", "1"},
            {"R03", "0000002/03/RQ/2007", "J1", "4", "1"},
            {"R04", "-", "J1", "4", "1"},
            {"R05", "0000001/03/RQ/2007", "B1", "6", "1"},
        };
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        test::addSaleGoods(db);
        test::addSale(db, kSale, QDate(2007, 3, 10));
        test::addSaleLine(db, kSale, 1, QStringLiteral("J1"), QStringLiteral("Barang Jadi"), "5");
        test::addSaleLine(db, kSale, 2, QStringLiteral("B1"), QStringLiteral("Barang Dasar"), "2",
                          "12");
        test::addSaleLine(db, kSale, 3, QStringLiteral("B1"), QStringLiteral("Barang Dasar"), "12");
        // Each chosen return gets its own dbRJual header, dated after the sale and linked through
        // linkedSale, and one dbRJualdet line priced at 1000.
        for (const int i : returns) {
            const ReturnLine &r = lines[i];
            test::addSale(db, QString::fromLatin1(r.document), QDate(2007, 3, 12),
                          QStringLiteral("dbRJual"), QString::fromLatin1(r.linkedSale));
            test::addSaleLine(db, QString::fromLatin1(r.document), 1, QString::fromLatin1(r.item),
                              QStringLiteral("Barang Jadi"), r.qnt, r.isi, "1000",
                              QStringLiteral("dbRJualdet"));
        }
        // Compares as Fixed4 rather than as text, so an expected "3" matches a stored 3.0000.
        QCOMPARE(returnable(db, kSale, item.toLatin1().constData()),
                 amount(expected.toLatin1().constData()));
    }
};

QTEST_GUILESS_MAIN(TestSalesReturnCheck)
#include "tst_salesreturncheck.moc"
