#include "backupfixture.h"
#include "core/fixed4.h"
#include "core/goodskinds.h"
#include "dashboard/figures.h"
#include "database/database.h"
#include "database/procedures.h"
#include "seed/seed.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QDate>
#include <QTest>

#include <algorithm>
#include <map>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// The demo firm posted from October 2026 to 20 January 2027, so the 12
// months of January 2027 cross a year end and hold months without sales.
constexpr int kMonth = 1;
constexpr int kYear = 2027;
const QDate kToday(kYear, kMonth, 20);

struct Firm
{
    explicit Firm(Backend backend)
        : t(backend, TestDatabase::Content::Firm)
    {
        addDemoFirm(t.db(), kToday);
    }
    TestDatabase t;
};

RowSet report(Database &db, QStringView procedure, int kind, const QDate &from, const QDate &to)
{
    return db.call(ProcedureArgs(procedure)
                       .set(u"Urutan", kind)
                       .set(u"Tgl1", from.startOfDay())
                       .set(u"Tgl2", to.startOfDay()));
}

Fixed4 sumOf(const RowSet &rows, QStringView column)
{
    Fixed4 total;
    for (qsizetype r = 0; r < rows.size(); ++r)
        total += rows.fixed(r, column, 4);
    return total;
}

// The item information's number of a goods kind.
int infoNumber(GoodsKind kind)
{
    switch (kind) {
    case GoodsKind::Dasar:
        return 1;
    case GoodsKind::Rakit1:
        return 2;
    case GoodsKind::Rakit2:
        return 3;
    case GoodsKind::Jadi:
        return 4;
    }
    return 0;
}

using Key = std::pair<QString, QString>;

} // namespace

class TestDashboardFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stock value per group is the item information's closing value
    // summed over the group's items; the other kinds' whole value.
    void stockEqualsItemInformation_data() { test::addBackendRows(); }
    void stockEqualsItemInformation()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        Database &db = f.t.db();
        // An item of a group without a name, and one no longer in use, whose
        // stock the item information leaves out.
        db.exec(QStringLiteral("update dbBarang set KODEGRP='XYZ' where KODEBRG='LOG-0102'"));
        db.exec(QStringLiteral("update dbBarang set AKTIF=1 where KODEBRG='KBL-0101'"));
        const dashboard::Figures figures = dashboard::loadFigures(db, kMonth, kYear, kToday);

        std::map<Key, Fixed4> expected;
        for (const GoodsKindInfo &k : goodsKinds()) {
            const RowSet info = db.call(ProcedureArgs(u"Sp_info")
                                            .set(u"Tahun", kYear)
                                            .set(u"Bulan", kMonth)
                                            .set(u"nosat", infoNumber(k.kind)));
            for (qsizetype r = 0; r < info.size(); ++r) {
                const QString group =
                    info.hasColumn(u"kodegrp") ? info.text(r, u"kodegrp") : QString();
                expected[{QString::fromLatin1(k.text), group}] += info.fixed(r, u"AkhirBeli");
            }
        }
        std::map<Key, Fixed4> shown;
        for (const dashboard::GroupValue &g : figures.stock)
            shown[{g.kind, g.code}] += g.value;
        QCOMPARE(shown, expected);
        QVERIFY(shown.count({QStringLiteral("Barang Dasar"), QStringLiteral("XYZ")}));
        QVERIFY(shown.at({QStringLiteral("Barang Dasar"), QStringLiteral("ELK")}) > Fixed4());
        const auto named = std::find_if(figures.stock.begin(), figures.stock.end(),
                                        [](const auto &g) { return g.code == u"ELK"; });
        QCOMPARE(named->name, QStringLiteral("Elektronik"));
    }

    // Each month's sales are the sales report's total of that month, its
    // cost what the month's stock rows record the sales took out at, and the
    // margin their difference.
    void salesEqualSalesReport_data() { test::addBackendRows(); }
    void salesEqualSalesReport()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        Database &db = f.t.db();
        // A line discount and an amount of cents, which SQLite keeps inexactly.
        db.exec(QStringLiteral(
            "update dbJualdet set DISCRP=DISCRP+0.35, HARGA=HARGA+0.1 where URUT=1"));
        const dashboard::Figures figures = dashboard::loadFigures(db, kMonth, kYear, kToday);

        QCOMPARE(figures.sales.size(), 12);
        Fixed4 all;
        for (int i = 0; i < 12; ++i) {
            const QDate first = QDate(kYear, kMonth, 1).addMonths(i - 11);
            const dashboard::MonthSales &m = figures.sales[i];
            QCOMPARE(QDate(m.year, m.month, 1), first);
            const QDate last = first.addMonths(1).addDays(-1);
            QCOMPARE(m.sales, sumOf(report(db, u"sp_reportJual", 3, first, last), u"Jumlah"));
            Fixed4 cost;
            for (const GoodsKindInfo &k : goodsKinds())
                cost += db.query(QStringLiteral("select sum(HRGPNJ) as c from %1 where "
                                                "TAHUN=:0 and BULAN=:1")
                                     .arg(QLatin1String(k.stock)),
                                 {first.year(), first.month()})
                            .fixed(0, u"c");
            QCOMPARE(m.cost, cost);
            QCOMPARE(m.margin, m.sales - m.cost);
            all += m.sales;
        }
        // Months before the history have nothing; the history has sales.
        QCOMPARE(figures.sales.first().sales, Fixed4());
        QVERIFY(figures.sales.last().sales > Fixed4());
        QVERIFY(figures.sales.last().cost > Fixed4());
        QCOMPARE(all, sumOf(report(db, u"sp_reportJual", 3, QDate(kYear - 1, 2, 1),
                                   QDate(kYear, kMonth, 31)),
                            u"Jumlah"));
    }

    // The moving goods: the pieces of the sales lines less those of the
    // sales returns over the 12 months, per item in use, the 10 highest
    // first and the 10 lowest; each within its list in order.
    void movingGoodsFromTheLines_data() { test::addBackendRows(); }
    void movingGoodsFromTheLines()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        Database &db = f.t.db();
        const dashboard::Figures figures = dashboard::loadFigures(db, kMonth, kYear, kToday);

        std::map<Key, Fixed4> sold;
        for (const auto &[lines, header, sign] :
             {std::tuple{"dbJualdet", "dbJual", 1}, std::tuple{"dbRJualdet", "dbRJual", -1}}) {
            const RowSet rs = db.query(
                QStringLiteral("select d.JENISBRG as jenis, d.KODEBRGJADI as kode, d.QNT*d.ISI "
                               "as qnt from %1 d join %2 h on h.NOBUKTI=d.NOBUKTI "
                               "where h.TANGGAL>=:0 and h.TANGGAL<:1")
                    .arg(QLatin1String(lines), QLatin1String(header)),
                {QDate(kYear - 1, 2, 1).startOfDay(), QDate(kYear, 2, 1).startOfDay()});
            for (qsizetype r = 0; r < rs.size(); ++r) {
                const QString jenis = rs.text(r, u"jenis").isEmpty()
                                          ? QStringLiteral("Barang Dasar")
                                          : rs.text(r, u"jenis");
                Fixed4 &q = sold[{jenis.toUpper(), rs.text(r, u"kode").toUpper()}];
                q = sign > 0 ? q + rs.fixed(r, u"qnt", 4) : q - rs.fixed(r, u"qnt", 4);
            }
        }
        QVERIFY(!sold.empty());
        // Goods no longer in use are not counted; the demo sold one of them.
        qsizetype inactive = 0;
        for (const GoodsKindInfo &k : goodsKinds()) {
            const RowSet rs = db.query(QStringLiteral("select %1 as kode from %2 where AKTIF=1")
                                           .arg(QLatin1String(k.code), QLatin1String(k.master)));
            for (qsizetype r = 0; r < rs.size(); ++r)
                inactive += qsizetype(sold.erase(
                    {QString::fromLatin1(k.text).toUpper(), rs.text(r, u"kode").toUpper()}));
        }
        QCOMPARE(inactive, 1);
        std::vector<Fixed4> moved;
        for (const auto &[item, qnt] : sold)
            moved.push_back(qnt);
        std::sort(moved.begin(), moved.end(), std::greater<>());
        const size_t fastest = std::min<size_t>(
            10, size_t(std::count_if(moved.begin(), moved.end(), [](Fixed4 q) { return q > 0; })));
        QCOMPARE(size_t(figures.fastest.size()), fastest);
        for (qsizetype i = 0; i < figures.fastest.size(); ++i) {
            const dashboard::MovingItem &m = figures.fastest[i];
            QCOMPARE(m.quantity, moved[size_t(i)]);
            QCOMPARE(m.quantity, sold.at({m.kind.toUpper(), m.code.toUpper()}));
        }
        QCOMPARE(figures.slowest.size(), 10);
        for (qsizetype i = 0; i < figures.slowest.size(); ++i) {
            const dashboard::MovingItem &m = figures.slowest[i];
            const auto it = sold.find({m.kind.toUpper(), m.code.toUpper()});
            QCOMPARE(m.quantity, it == sold.end() ? Fixed4() : it->second);
            if (i > 0)
                QVERIFY(figures.slowest[i - 1].quantity <= m.quantity);
        }
    }

    // The receivables by age are the ageing report's bucket totals over all
    // customers, at the working month's end or today when that comes first.
    void ageingEqualsAgeingReport_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("asOf");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s within the month", TestDatabase::name(b)) << b << kToday << kToday;
            QTest::addRow("%s after it", TestDatabase::name(b))
                << b << QDate(kYear, 3, 2) << QDate(kYear, kMonth, 31);
        }
    }
    void ageingEqualsAgeingReport()
    {
        QFETCH(Backend, backend);
        QFETCH(QDate, today);
        QFETCH(QDate, asOf);
        Firm f(backend);
        Database &db = f.t.db();
        const dashboard::Figures figures = dashboard::loadFigures(db, kMonth, kYear, today);
        QCOMPARE(figures.ageingDate, asOf);
        const RowSet report = db.call(ProcedureArgs(u"sp_umurpiutang")
                                          .set(u"Tanggal", asOf.startOfDay())
                                          .set(u"awalCust", QString())
                                          .set(u"akhirCust", QString()));
        QList<Fixed4> buckets;
        for (const char *column :
             {"belumjatuhtempo", "umur1_30", "umur31_60", "umur61_90", "umurlebih90"})
            buckets.append(sumOf(report, QString::fromLatin1(column)));
        QCOMPARE(figures.ageing, buckets);
        QVERIFY(sumOf(report, u"total") > Fixed4());
        // Some of it is overdue, some not yet.
        QVERIFY(buckets.first() != Fixed4());
        QVERIFY(std::any_of(buckets.begin() + 1, buckets.end(),
                            [](Fixed4 b) { return b != Fixed4(); }));
    }

    void unknownMonthIsRefused()
    {
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Firm);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dashboard::loadFigures(t.db(), 13, kYear, kToday));
    }

    // A firm made before the dashboard: SA gains the entry at the end of
    // "Informasi", as a new firm has it; other users get it through the
    // rights window.
    void olderFirmGetsTheEntry_data() { test::addBackendRows(); }
    void olderFirmGetsTheEntry()
    {
        QFETCH(Backend, backend);
        test::EmptyDatabase older(backend);
        const std::unique_ptr<Database> db = older.open();
        test::migrateUpTo(*db, 17);
        for (const char *user : {"SA", "BUDI"}) {
            db->exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values (:0, 'x', '')"),
                     {QString::fromLatin1(user)});
            db->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, "
                                    "HasAccess) values (:0, 0, '05', 'Informasi', 0, 1)"),
                     {QString::fromLatin1(user)});
        }
        db->migrate();
        const auto entries = [&db](const char *user) {
            return db->query(QStringLiteral("select L0, L1, Caption, HasAccess from dbFlMenu "
                                            "where UserID=:0 and Access=48"),
                             {QString::fromLatin1(user)});
        };
        const RowSet sa = entries("SA");
        QCOMPARE(sa.size(), 1);
        QCOMPARE(sa.text(0, u"L1"), QStringLiteral("0506"));
        QCOMPARE(sa.text(0, u"Caption"), QStringLiteral("Dashboard"));
        QCOMPARE(sa.integer(0, u"L0"), 1);
        QCOMPARE(sa.integer(0, u"HasAccess"), 1);
        QVERIFY(entries("BUDI").isEmpty());
        // As a new firm's menu has it.
        const auto row = std::find_if(menuTemplate().begin(), menuTemplate().end(),
                                      [](const MenuRow &r) { return r.access == 48; });
        QCOMPARE(row->l1, QStringLiteral("0506"));
        QCOMPARE(row->caption, QStringLiteral("Dashboard"));
    }
};

STOK_TEST_MAIN(TestDashboardFigures)
#include "tst_dashboardfigures.moc"
