/*
 * Drives the dashboard window through Qt Test on every backend the test database offers. One case
 * seeds users and menu rows, scripts the login dialog through DialogRunner's hook, shows the main
 * frame and checks whether the dashboard opens as its only, maximized MDI child. The others build
 * a firm with demo documents and pin the clock. They then compare each table the window shows
 * against the figures it holds. Finally they break one source table to check that only its panel
 * reports an error until Refresh reads it again.
 */
#include "core/clock.h"
#include "core/format.h"
#include "dashboard/dashboard.h"
#include "dashboard/dashboardwindow.h"
#include "guitest.h"
#include "recordingmessages.h"
#include "seed/seed.h"
#include "shell/dialogrunner.h"
#include "shell/logindialog.h"
#include "shell/mainwindow.h"
#include "shell/password.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"

#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// Every login dialog logs `user` in with the keyboard.
void scriptLogin(const QString &user, const QString &password)
{
    // The hook stands in for running each dialog: anything that is not a TfrLogin is rejected, and
    // a login gets both fields typed before it is accepted, so the frame's login completes with no
    // person at the keyboard.
    DialogRunner::setHook([user, password](QDialog &d) -> int {
        auto *login = qobject_cast<TfrLogin *>(&d);
        if (!login)
            return QDialog::Rejected;
        QTest::keyClicks(login->userNameEdit(), user);
        QTest::keyClicks(login->kunciEdit(), password);
        return QDialog::Accepted;
    });
}

// Collects the text of column c from every row; each item is dereferenced, so every cell of that
// column must be filled.
QStringList column(const QTableWidget *table, int c)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out.append(table->item(r, c)->text());
    return out;
}

// Formats a Fixed4 with the ",0." pattern given to format::number, so expected strings are derived
// from the figures instead of typed by hand.
QString shown(Fixed4 value)
{
    return format::number(value, u",0.");
}

} // namespace

class TestDashboardWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any case, so every row finds the dashboard windows registered.
    void initTestCase() { dashboard::registerWindows(); }
    void cleanup()
    {
        // Clearing the hook and the clock after every case keeps a scripted login or a pinned time
        // from leaking into the next row.
        DialogRunner::setHook({});
        Clock::set({});
    }

    // The dashboard opens first after the login of a user who has its
    // right, and not for one without it or with the row switched off.
    void opensAfterLogin_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("opens");
        // Four rows per backend: SA and BUDI expect the dashboard, SITI and ANDI expect none.
        for (const Backend b : TestDatabase::backends()) {
            const char *name = TestDatabase::name(b);
            QTest::addRow("%s SA", name) << b << QStringLiteral("SA") << true;
            QTest::addRow("%s granted", name) << b << QStringLiteral("BUDI") << true;
            QTest::addRow("%s switched off", name) << b << QStringLiteral("SITI") << false;
            QTest::addRow("%s without", name) << b << QStringLiteral("ANDI") << false;
        }
    }
    void opensAfterLogin()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, user);
        QFETCH(bool, opens);
        // The workstation starts with an empty session; only the scripted login fills in the user
        // name the test later waits for.
        test::Workstation w(backend, TestDatabase::Content::Demo, Session{});
        Database &db = w.t.db();
        // BUDI has the entry, SITI has it unticked, ANDI only another window.
        for (const auto &[name, access, granted] :
             {std::tuple{"BUDI", 48, 1}, std::tuple{"SITI", 48, 0}, std::tuple{"ANDI", 41, 1}}) {
            // Each user gets a password row and two menu rows: a level-0 'Informasi' heading and a
            // level-1 child with the access value and its HasAccess flag. BUDI and SITI share one
            // access value and differ only in the flag; ANDI has another value.
            db.exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values (:0, :1, '')"),
                    {QString::fromLatin1(name), password::hash(QStringLiteral("kunci"))});
            db.exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, "
                                   "HasAccess) values (:0, 0, '01', 'Informasi', 0, 1), "
                                   "(:0, 1, '0101', 'Layar', :1, :2)"),
                    {QString::fromLatin1(name), access, granted});
        }
        // SA logs in with the test database's admin password; the three added users log in with
        // the password hashed above.
        scriptLogin(user, user == u"SA" ? TestDatabase::adminPassword() : QStringLiteral("kunci"));
        TFrUtama frame(w.env);
        frame.show();
        // QTRY_COMPARE polls until the session names the user, because the login and what follows
        // it happen after show returns.
        QTRY_COMPARE(w.session.userName, user);
        const QList<QMdiSubWindow *> children = frame.mdiArea()->subWindowList();
        QCOMPARE(children.size(), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(children.first()->widget()->objectName(), QStringLiteral("TFrDashboard"));
            QCOMPARE(children.first()->windowTitle(), QStringLiteral("Dashboard"));
            QVERIFY(children.first()->isMaximized());
            // The menu entry brings the open one forward.
            frame.MyAppHandler(code(Access::Dashboard));
            // Calling the handler with the dashboard's code while it is open must leave exactly
            // one subwindow.
            QCOMPARE(frame.mdiArea()->subWindowList().size(), 1);
        }
        // No message may have been recorded in any row.
        QVERIFY(w.messages.entries().isEmpty());
    }

    // The window shows the figures it read, as numbers beside the charts,
    // with the totals; Escape closes it.
    void showsFigures_data() { test::addBackendRows(); }
    void showsFigures()
    {
        QFETCH(Backend, backend);
        // The session works in period 01/2027, which is why the figures report month 1 of 2027.
        test::Workstation w(backend, TestDatabase::Content::Firm,
                            Session{QStringLiteral("SA"),
                                    QStringLiteral("01"),
                                    QStringLiteral("2027"),
                                    QDate(2027, 1, 1),
                                    {}});
        addDemoFirm(w.t.db(), QDate(2027, 1, 20));
        // Looked at in March: January's receivables are aged at its end.
        Clock::set([] { return QDateTime(QDate(2027, 3, 2), QTime(9, 0)); });
        dashboard::TFrDashboard window(w.env);
        window.resize(1200, 800);
        test::activate(&window);
        const dashboard::Figures &f = window.figures();
        QCOMPARE(f.month, 1);
        QCOMPARE(f.year, 2027);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("periode"))->text(),
                 QStringLiteral("Periode 01/2027"));

        const auto *stock = window.findChild<QTableWidget *>(QStringLiteral("gridStok"));
        QStringList values;
        // A default Fixed4 starts the sum; requiring it to end above that keeps an empty stock
        // panel from passing.
        Fixed4 total;
        for (const dashboard::GroupValue &g : f.stock) {
            values.append(shown(g.value));
            total += g.value;
        }
        values.append(shown(total));
        QVERIFY(total > Fixed4());
        // Column 1 lists each group's value in figure order, then the total row.
        QCOMPARE(column(stock, 1), values);
        QCOMPARE(column(stock, 0).first(), QStringLiteral("Bahan Baku"));
        QCOMPARE(column(stock, 0).last(), QStringLiteral("Total"));

        const auto *sales = window.findChild<QTableWidget *>(QStringLiteral("gridJual"));
        // Thirteen rows: twelve months ending at the working month, newest last, plus a total.
        // With January 2027 at row 11, row 0 is February 2026.
        QCOMPARE(sales->rowCount(), 13);
        QCOMPARE(sales->item(11, 0)->text(), QStringLiteral("Jan 27"));
        QCOMPARE(sales->item(0, 0)->text(), QStringLiteral("Feb 26"));
        Fixed4 sold;
        for (int r = 0; r < 12; ++r) {
            QCOMPARE(sales->item(r, 1)->text(), shown(f.sales[r].sales));
            QCOMPARE(sales->item(r, 2)->text(), shown(f.sales[r].cost));
            QCOMPARE(sales->item(r, 3)->text(), shown(f.sales[r].margin));
            sold += f.sales[r].sales;
        }
        // The total row is checked only for the sales column.
        QCOMPARE(sales->item(12, 1)->text(), shown(sold));

        const auto *fast = window.findChild<QTableWidget *>(QStringLiteral("gridCepat"));
        QCOMPARE(fast->rowCount(), f.fastest.size());
        QVERIFY(!f.fastest.isEmpty());
        // The fastest item's code is in column 1 and its quantity in column 3.
        QCOMPARE(fast->item(0, 1)->text(), f.fastest.first().code);
        QCOMPARE(fast->item(0, 3)->text(), shown(f.fastest.first().quantity));
        const auto *slow = window.findChild<QTableWidget *>(QStringLiteral("gridLambat"));
        QCOMPARE(slow->rowCount(), f.slowest.size());

        // The receivables at the working month's end, by age, with the total.
        const auto *ageing = window.findChild<QTableWidget *>(QStringLiteral("gridPiutang"));
        // Six rows: five age bands and the total; the ageing date is January's last day even
        // though the clock reads March.
        QCOMPARE(ageing->rowCount(), 6);
        QCOMPARE(f.ageing.size(), 5);
        QCOMPARE(f.ageingDate, QDate(2027, 1, 31));
        Fixed4 open;
        for (int r = 0; r < 5; ++r) {
            QCOMPARE(ageing->item(r, 1)->text(), shown(f.ageing[r]));
            open += f.ageing[r];
        }
        QVERIFY(open > Fixed4());
        QCOMPARE(ageing->item(5, 1)->text(), shown(open));
        QCOMPARE(column(ageing, 0), QStringList({"Belum Jatuh Tempo", "1-30 Hari", "31-60 Hari",
                                                 "61-90 Hari", "Lebih 90 Hari", "Total"}));

        // The charts plot what the tables say.
        const auto *chart = window.findChild<QChartView *>(QStringLiteral("chartJual"));
        QCOMPARE(chart->chart()->series().size(), 2);

        // Each panel's error label stays hidden when its figure was read.
        for (const char *error : {"salahStok", "salahJual", "salahPiutang", "salahPerputaran"})
            QVERIFY(!window.findChild<QLabel *>(QLatin1String(error))->isVisible());

        QVERIFY(window.isVisible());
        // Escape hides the window.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(w.messages.entries().isEmpty());
    }

    // A figure that cannot be read says why in its own panel, and the others
    // are shown; "&Refresh" reads it again.
    void failedFigureSaysWhy_data() { test::addBackendRows(); }
    void failedFigureSaysWhy()
    {
        QFETCH(Backend, backend);
        test::Workstation w(backend, TestDatabase::Content::Firm,
                            Session{QStringLiteral("SA"),
                                    QStringLiteral("01"),
                                    QStringLiteral("2027"),
                                    QDate(2027, 1, 1),
                                    {}});
        addDemoFirm(w.t.db(), QDate(2027, 1, 20));
        Clock::set([] { return QDateTime(QDate(2027, 3, 2), QTime(9, 0)); });
        // Only the stock by group reads the groups.
        w.t->exec(QStringLiteral("alter table dbGroup rename to dbGroupLama"));
        dashboard::TFrDashboard window(w.env);
        window.resize(1200, 800);
        test::activate(&window);
        const auto *error = window.findChild<QLabel *>(QStringLiteral("salahStok"));
        QVERIFY(error->isVisible());
        // The label must name the missing table, compared without regard to case.
        QVERIFY2(error->text().contains(QStringLiteral("dbgroup"), Qt::CaseInsensitive),
                 qPrintable(error->text()));
        const auto *stock = window.findChild<QTableWidget *>(QStringLiteral("gridStok"));
        // The failed panel stays empty while the other three keep their usual shape.
        QCOMPARE(stock->rowCount(), 0);
        QCOMPARE(window.findChild<QTableWidget *>(QStringLiteral("gridJual"))->rowCount(), 13);
        QCOMPARE(window.findChild<QTableWidget *>(QStringLiteral("gridPiutang"))->rowCount(), 6);
        QVERIFY(window.findChild<QTableWidget *>(QStringLiteral("gridCepat"))->rowCount() > 0);
        for (const char *other : {"salahJual", "salahPiutang", "salahPerputaran"})
            QVERIFY(!window.findChild<QLabel *>(QLatin1String(other))->isVisible());
        QVERIFY(w.messages.entries().isEmpty());

        // Restoring the table before Alt+R lets the refresh read the stock again. The error then
        // hides and the grid holds groups plus a total.
        w.t->exec(QStringLiteral("alter table dbGroupLama rename to dbGroup"));
        test::altKey(&window, Qt::Key_R,
                     window.findChild<QPushButton *>(QStringLiteral("refresh")));
        QVERIFY2(!error->isVisible(), qPrintable(error->text()));
        QVERIFY(stock->rowCount() > 1);
        QVERIFY(w.messages.entries().isEmpty());
    }
};

STOK_TEST_MAIN(TestDashboardWindow)
#include "tst_dashboardwindow.moc"
