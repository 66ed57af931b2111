#include "core/access.h"
#include "database/database.h"
#include "database/procedurespec.h"
#include "seed/seed.h"
#include "shell/windowfamilies.h"
#include "shell/windowregistry.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QSet>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

// The menu's rows and the windows the families register, held to each other.
// Its own program: registering every family would open the dashboard at
// every login of the main window's tests.
class TestMenuRows : public QObject
{
    Q_OBJECT

    // A row's code opens a window some family registers, is the frame's own
    // (log in again, close the program), or is a right that opens no window;
    // a heading and a separator have none.
    static bool held(int access)
    {
        return access == 0 || access == code(Access::LoginAgain) ||
               access == code(Access::CloseProgram) || opensNoWindow(access) ||
               WindowRegistry::instance().find(access);
    }

private Q_SLOTS:
    void initTestCase() { registerWindowFamilies(); }

    // Every menu entry names a registered window: a menu row for a window no
    // family adds would open nothing.
    void everyMenuEntryHasAWindow()
    {
        for (const MenuRow &row : menuTemplate())
            QVERIFY2(held(row.access),
                     qPrintable(QString::number(row.access) + u' ' + row.caption));
    }

    // The demo firm's menus (every user's rows) hold the same way.
    void everyDemoMenuEntryHasAWindow()
    {
        TestDatabase t(Backend::SQLite);
        const RowSet rows =
            t->query(QStringLiteral("select UserID, Access, Caption from dbFlMenu"));
        QVERIFY(!rows.isEmpty());
        for (qsizetype r = 0; r < rows.size(); ++r)
            QVERIFY2(held(int(rows.integer(r, u"Access"))),
                     qPrintable(rows.text(r, u"UserID") + u' ' + rows.text(r, u"Caption")));
    }

    // Every registered window has its row in the template: without one no
    // user could be granted its right.
    void everyWindowHasAMenuEntry()
    {
        QSet<int> rows;
        for (const MenuRow &row : menuTemplate())
            rows.insert(row.access);
        QVERIFY(!WindowRegistry::instance().entries().empty());
        for (const auto &[access, entry] : WindowRegistry::instance().entries())
            QVERIFY2(rows.contains(access), qPrintable(entry.className));
    }

    // Every right a procedure asks of a caller outside the windows is a menu
    // row, so it can be granted.
    void everyProcedureRightIsAMenuEntry()
    {
        QSet<int> rows;
        for (const MenuRow &row : menuTemplate())
            rows.insert(row.access);
        for (const ProcedureSpec &spec : procedureCatalog()) {
            for (const ProcedureRight &right : spec.rights)
                QVERIFY2(rows.contains(right.access), qPrintable(spec.name));
        }
    }
};

STOK_TEST_MAIN(TestMenuRows)
#include "tst_menurows.moc"
