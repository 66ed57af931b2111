/*
 * Checks on each backend that migrating a firm left at the schema before the ageing menu entry
 * gives SA that entry exactly as a new firm has it. The schema is built up to that version; SA
 * gets every template row but the ageing one, and BUDI only the report heading. After migrate,
 * both users' report rows are compared with a fresh firm and a fixed list.
 */
#include "backupfixture.h"
#include "seed/seed.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// The schema before the "Laporan Umur Piutang" menu entry.
constexpr int kBeforeAgeingMenu = 18;

// Lists one user's rows whose L1 starts with '04' as "L1 Caption Access", ordered by L1, so two
// firms' menus compare as plain lists.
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

} // namespace

class TestAgeingMenu : public QObject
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
        // Only migrations up to that version run, leaving the database as an older program left
        // it.
        test::migrateUpTo(*db, kBeforeAgeingMenu);
        for (const char *user : {"SA", "BUDI"})
            db->exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values (:0, 'x', '')"),
                     {QString::fromLatin1(user)});
        for (const MenuRow &r : menuTemplate()) {
            // Skipping access 44, which the later checks name as the ageing entry, rebuilds SA's
            // menu from before that entry existed.
            if (r.access == 44)
                continue;
            db->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, "
                                    "HasAccess) values ('SA', :0, :1, :2, :3, 1)"),
                     {r.level, r.l1, r.caption, r.access});
        }
        db->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                                "values ('BUDI', 0, '04', 'Laporan', 0, 1)"));
        QVERIFY(!reportMenu(*db, QStringLiteral("SA")).contains(
            QStringLiteral("0411 Laporan Umur Piutang 44")));
        db->migrate();
        // A new firm on the same backend supplies the expected menu.
        TestDatabase fresh(backend, TestDatabase::Content::Firm);
        QCOMPARE(reportMenu(*db, QStringLiteral("SA")),
                 reportMenu(fresh.db(), QStringLiteral("SA")));
        QVERIFY(reportMenu(*db, QStringLiteral("SA"))
                    .contains(QStringLiteral("0411 Laporan Umur Piutang 44")));
        // BUDI keeps only his heading; the upgrade grants the new entry to SA alone.
        QCOMPARE(reportMenu(*db, QStringLiteral("BUDI")), QStringList{"04 Laporan 0"});
    }
};

QTEST_GUILESS_MAIN(TestAgeingMenu)
#include "tst_ageingmenu.moc"
