#include "backupfixture.h"
#include "database/procedures.h"
#include "seed/seed.h"
#include "testdatabase.h"

#include <QHash>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// The schema before the "Laporan Umur Piutang" menu entry.
constexpr int kBeforeAgeingMenu = 18;

QStringList reportMenu(Database &db, const QString &user)
{
    const RowSet rs = db.query(QStringLiteral("select L1, Caption, Access from dbFlMenu where "
                                              "UserID = :0 and L1 like '04%' order by L1"),
                               {user});
    QStringList out;
    for (qsizetype i = 0; i < rs.size(); ++i)
        out << rs.text(i, u"L1") + u' ' + rs.text(i, u"Caption") + u' ' + rs.text(i, u"Access");
    return out;
}

RowSet byDay(Database &db, const char *procedure, const QDate &day)
{
    ProcedureArgs a(QString::fromLatin1(procedure));
    a.set(u"Tanggal", day.startOfDay());
    return db.call(a);
}

qsizetype rowOf(const RowSet &rs, QStringView column, const QString &value)
{
    for (qsizetype i = 0; i < rs.size(); ++i) {
        if (rs.text(i, column) == value)
            return i;
    }
    return -1;
}

} // namespace

// The ageing on the firms the seed makes: an older firm's menu after the
// upgrade, and the demo firm's receivables.
class TestAgeingFirms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A firm of an older program: the upgrade gives SA the ageing entry after
    // "Laporan Saldo Piutang Customer", as a new firm has it; another user's
    // rights stay theirs to be given.
    void olderFirmGainsTheEntry_data() { test::addBackendRows(); }
    void olderFirmGainsTheEntry()
    {
        QFETCH(Backend, backend);
        test::EmptyDatabase older(backend);
        const std::unique_ptr<Database> db = older.open();
        test::migrateUpTo(*db, kBeforeAgeingMenu);
        for (const char *user : {"SA", "BUDI"})
            db->exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values (:0, 'x', '')"),
                     {QString::fromLatin1(user)});
        for (const MenuRow &r : menuTemplate()) {
            if (r.access == 44)
                continue;
            db->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, "
                                    "HasAccess) values ('SA', :0, :1, :2, :3, 1)"),
                     {r.level, r.l1, r.caption, r.access});
        }
        db->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                                "values ('BUDI', 0, '04', 'Laporan', 0, 1)"));
        const QString entry = QStringLiteral("0411 Laporan Umur Piutang 44");
        QVERIFY(!reportMenu(*db, QStringLiteral("SA")).contains(entry));
        db->migrate();
        TestDatabase fresh(backend, TestDatabase::Content::Firm);
        QCOMPARE(reportMenu(*db, QStringLiteral("SA")),
                 reportMenu(fresh.db(), QStringLiteral("SA")));
        QVERIFY(reportMenu(*db, QStringLiteral("SA")).contains(entry));
        QCOMPARE(reportMenu(*db, QStringLiteral("BUDI")), QStringList{"04 Laporan 0"});
    }

    // The demo firm's months of sales, returns and payments: at its last day
    // each customer's buckets add up to what the due-date window shows open,
    // and to the closing balance of the customer's statement of the month.
    void demoFirmAgrees_data() { test::addBackendRows(); }
    void demoFirmAgrees()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        const QDate today(2026, 8, 14);
        addDemoFirm(db, today);
        ProcedureArgs aged(u"sp_umurpiutang");
        aged.set(u"Tanggal", today.startOfDay())
            .set(u"awalCust", QString())
            .set(u"akhirCust", QString());
        const RowSet rs = db.call(aged);
        const RowSet customers = byDay(db, "sp_selectjatuhtempo", today);
        QVERIFY(rs.size() > 1);
        QCOMPARE(rs.size(), customers.size());
        ProcedureArgs a(u"sp_rekeningpiutang");
        a.set(u"awal", QDate(2026, 8, 1).startOfDay())
            .set(u"akhir", today.startOfDay())
            .set(u"awalCust", QString())
            .set(u"akhirCust", QString());
        const RowSet statement = db.call(a);
        QHash<QString, Fixed4> closing;
        for (qsizetype i = 0; i < statement.size(); ++i)
            closing[statement.text(i, u"kodecust")] += statement.fixed(i, u"sisa");
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const QString code = rs.text(i, u"kodecust");
            const qsizetype c = rowOf(customers, u"kodecust", code);
            QVERIFY2(c >= 0, qPrintable(code));
            QCOMPARE(rs.fixed(i, u"total"), customers.fixed(c, u"sisajmltagihan"));
            QCOMPARE(rs.fixed(i, u"total"), closing.value(code));
        }
    }
};

QTEST_GUILESS_MAIN(TestAgeingFirms)
#include "tst_ageingfirms.moc"
