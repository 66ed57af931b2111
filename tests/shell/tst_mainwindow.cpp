/*
 * Drives the main window through its login dialog, the menu built from a user's dbFlMenu rows, the
 * Window menu, re-login, exit and every registered access code, mostly once per backend. The
 * helpers insert users with their menu rows, type into the login dialog and walk menus with the
 * keyboard as a user would. scriptLogins installs a DialogRunner hook that answers each login
 * dialog with the next scripted name and password, and cleanup clears that hook after every test.
 * Tests that need to watch other dialogs replace the hook only once the login is done, so the
 * login still runs from the script.
 */
#include "admin/admin.h"
#include "database/database.h"
#include "documents/taxinvoice.h"
#include "guitest.h"
#include "placeholderwindows.h"
#include "recordingmessages.h"
#include "reports/window/reportwindow.h"
#include "shell/dialogrunner.h"
#include "shell/logindialog.h"
#include "shell/mainwindow.h"
#include "shell/menubuilder.h"
#include "shell/password.h"
#include "shell/placeholderwindow.h"
#include "shell/windowregistry.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace stok;
using stok::test::activate;
using stok::test::focused;
using stok::test::focusName;
using stok::test::key;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// One dbFlMenu row for addUser: level goes to L0 and l1 to L1, caption and access go in as given,
// and hasAccess defaults to true and is stored as 1 or 0.
struct MenuLine
{
    int level;
    const char *l1;
    const char *caption;
    int access;
    bool hasAccess = true;
};

// Inserts the user first, then one dbFlMenu row per MenuLine in the order given; the tests list
// the rows as the menu reads, level 0 for a menu-bar item and level 1 for its entries. Both text
// fields are read with fromLatin1, so captions must stay Latin-1.
void addUser(Database &db, const QString &user, const QString &pw,
             std::initializer_list<MenuLine> rows)
{
    // UID holds password::hash(pw), not pw itself; typeLogin types pw in clear, so a test passes
    // the same clear text to both.
    db.exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values (:0, :1, '')"),
            {user, password::hash(pw)});
    for (const MenuLine &r : rows)
        db.exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                               "values (:0, :1, :2, :3, :4, :5)"),
                {user, r.level, QString::fromLatin1(r.l1), QString::fromLatin1(r.caption), r.access,
                 r.hasAccess ? 1 : 0});
}

// The four rows: a menu-bar item with an entry, a separator and an entry.
void addBudi(Database &db, const char *topCaption = "Data")
{
    // The "-" caption becomes a separator, and code 22 opens the "Penjualan" window, as
    // fourRowMenu checks.
    addUser(db, QStringLiteral("BUDI"), QStringLiteral("budi1"),
            {{0, "01", topCaption, 0},
             {1, "0101", "Pembelian", 21},
             {1, "0102", "-", 0},
             {1, "0103", "Penjualan", 22}});
}

// Types a name and a password into the login dialog with the keyboard, as
// the user does: Enter moves on, and Enter on "&Ok" confirms.
int typeLogin(TfrLogin &login, const QString &name, const QString &pw)
{
    // If activating the dialog already failed the test, typing would reach no field, so the login
    // is reported as rejected.
    activate(&login);
    if (QTest::currentTestFailed())
        return QDialog::Rejected;
    QTest::keyClicks(login.userNameEdit(), name);
    QTest::keyClick(login.userNameEdit(), Qt::Key_Return);
    // Enter in the name field must have moved the focus to the password field; otherwise the
    // password would land in the wrong widget, so the attempt stops with Rejected, which
    // scriptLogins passes on as the dialog's result.
    if (focused() != login.kunciEdit())
        return QDialog::Rejected;
    QTest::keyClicks(login.kunciEdit(), pw);
    QTest::keyClick(login.kunciEdit(), Qt::Key_Return);
    // This is the Enter the comment above means for "&Ok"; the result read next is what
    // scriptLogins returns for the dialog.
    key(Qt::Key_Return);
    return login.result();
}

// Texts of the bar's top-level actions in bar order, compared exactly, so the trailing blanks of
// entries are not trimmed here.
QStringList menuTitles(QMenuBar *bar)
{
    QStringList out;
    for (QAction *a : bar->actions())
        out.append(a->text());
    return out;
}

// Compares the text exactly and with case, which windowMenu relies on to tell "Window" from
// "window". Returns nullptr when no item matches.
QMenu *topMenu(QMenuBar *bar, const QString &title)
{
    for (QAction *a : bar->actions())
        if (a->text() == title)
            return a->menu();
    return nullptr;
}

// Keeps each text as it is, so a separator gives an empty string and entries keep their padding;
// callers that compare with plain captions trim them.
QStringList actionTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out.append(a->text());
    return out;
}

// Opens a menu-bar item's drop-down by keyboard, as the user does: Alt
// reaches the bar, Right walks to the item, Down opens it.
bool openMenu(QMainWindow &w, QMenu *menu)
{
    // The walk starts from whatever item Alt makes active.
    QMenuBar *bar = w.menuBar();
    QTest::keyClick(&w, Qt::Key_Alt);
    // Stops as soon as the wanted item is active, or after as many Right presses as the bar has
    // items, so a menu that is not on the bar cannot loop forever.
    for (qsizetype i = 0; i < bar->actions().size() && bar->activeAction() != menu->menuAction();
         ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    // The item was never reached; the caller's QVERIFY then fails.
    if (bar->activeAction() != menu->menuAction())
        return false;
    QTest::keyClick(bar, Qt::Key_Down);
    // Waits, with qWaitFor's default timeout, until the drop-down is the active popup, and returns
    // false if it never becomes one.
    return QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; });
}

// One scripted answer to a login dialog; the name is typed as given, and the window reads it in
// upper case, as loginFailsThenSucceeds checks.
struct Login
{
    QString name;
    QString password;
};

} // namespace

// Each test builds its own Frame and main window, so no state is shared except the DialogRunner
// hook, which cleanup resets.
class TestMainWindow : public QObject
{
    Q_OBJECT

    struct Frame : test::Workstation
    {
        // Demo content supplies SA's menu and the 03/2007 period the login tests expect; the
        // Session starts empty.
        explicit Frame(Backend backend)
            : Workstation(backend, TestDatabase::Content::Demo, Session{})
        {
            // loginFailsThenSucceeds expects this text as the window title once SA is logged in.
            session.firmTexts[1] = QStringLiteral("PT Sumber Makmur");
        }
    };

    // Each login dialog takes the next of `logins`; none left cancels it.
    static void scriptLogins(QList<Login> logins, QStringList *namesSeen = nullptr)
    {
        // The list is captured by value and the lambda is mutable, so takeFirst consumes one
        // answer per dialog across calls. namesSeen points at a local of the calling test; cleanup
        // clears the hook when that test ends.
        DialogRunner::setHook([logins, namesSeen](QDialog &d) mutable -> int {
            auto *login = qobject_cast<TfrLogin *>(&d);
            // Any dialog that is not a TfrLogin, and every login once the script is used up, is
            // rejected; cancellingLoginEnds relies on this with an empty script.
            if (!login || logins.isEmpty())
                return QDialog::Rejected;
            const Login next = logins.takeFirst();
            const int result = typeLogin(*login, next.name, next.password);
            // Read after typing, so it gives the name as the dialog holds it, upper case even when
            // typed in lower case.
            if (namesSeen)
                namesSeen->append(login->namaUser());
            return result;
        });
    }

private Q_SLOTS:
    // Registers the placeholder trade windows that the menu tests open through codes such as
    // Purchases and Sales.
    void initTestCase() { test::registerTradePlaceholders(); }

    // Without this, a scripted login or a recording hook from one test would answer the dialogs of
    // the next.
    void cleanup() { DialogRunner::setHook({}); }

    void loginFailsThenSucceeds_data() { test::addBackendRows(); }
    // The first attempt uses a wrong password: it must produce exactly the one "User/Password
    // Tidak Lengkap..." message and then a second dialog, which the correct password passes.
    void loginFailsThenSucceeds()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        QStringList names;
        scriptLogins({{QStringLiteral("sa"), QStringLiteral("salah")},
                      {QStringLiteral("sa"), TestDatabase::adminPassword()}},
                     &names);
        TFrUtama w(f.env);
        // Before show the panels hold only their labels; the login and the values it fills in come
        // after.
        QCOMPARE(w.panelText(1), QStringLiteral("Username"));
        QCOMPARE(w.panelText(2), QStringLiteral("Periode"));
        w.show();
        // QTRY because the text changes only once the shown window has run the scripted dialogs
        // through the event loop.
        QTRY_COMPARE(w.panelText(1), QStringLiteral("Username : SA"));
        // Typed in lower case, the name reads in upper case.
        QCOMPARE(names, QStringList({QStringLiteral("SA"), QStringLiteral("SA")}));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("User/Password Tidak Lengkap...")});
        QCOMPARE(w.panelText(0), QString());
        // The panel shows the period as month/year; the session keeps month and year as text and
        // the first day of the month as a date.
        QCOMPARE(w.panelText(2), QStringLiteral("Periode 03/2007"));
        QCOMPARE(w.windowTitle(), QStringLiteral("PT Sumber Makmur"));
        QCOMPARE(f.session.userName, QStringLiteral("SA"));
        QCOMPARE(f.session.workingMonth, QStringLiteral("03"));
        QCOMPARE(f.session.workingYear, QStringLiteral("2007"));
        QCOMPARE(f.session.periodStart, QDate(2007, 3, 1));
        // SA's demo menu gives these six items, "Window" last.
        QCOMPARE(menuTitles(w.menuBar()),
                 QStringList({QStringLiteral("File"), QStringLiteral("Master"),
                              QStringLiteral("Transaksi"), QStringLiteral("Laporan"),
                              QStringLiteral("Informasi"), QStringLiteral("Window")}));
    }

    void loginDialogLooks()
    {
        TfrLogin login;
        // The dialog has a fixed size and no frame; the labels are checked sorted, so their order
        // on screen does not matter.
        QCOMPARE(login.size(), QSize(264, 154));
        QVERIFY(login.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(login.kunciEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(login.okButton()->text(), QStringLiteral("&Ok"));
        QCOMPARE(login.cancelButton()->text(), QStringLiteral("&Batal"));
        QStringList labels;
        for (const QLabel *label : login.findChildren<QLabel *>())
            labels.append(label->text());
        labels.sort();
        QCOMPARE(labels, QStringList({QStringLiteral("Login"), QStringLiteral("Nama User"),
                                      QStringLiteral("Password")}));
        activate(&login);
        // Escape in the name field rejects the dialog without any database behind it.
        QTest::keyClick(login.userNameEdit(), Qt::Key_Escape);
        QCOMPARE(login.result(), int(QDialog::Rejected));
    }

    void userWithoutPeriodKeepsPanel_data() { test::addBackendRows(); }
    // BUDI has no period of his own, so panel 2 keeps its bare label, workingMonth stays empty and
    // no message is shown.
    void userWithoutPeriodKeepsPanel()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        addBudi(f.t.db());
        scriptLogins({{QStringLiteral("budi"), QStringLiteral("budi1")}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(w.panelText(1), QStringLiteral("Username : BUDI"));
        QCOMPARE(w.panelText(2), QStringLiteral("Periode"));
        QVERIFY(f.session.workingMonth.isEmpty());
        QVERIFY(f.messages.texts().isEmpty());
    }

    void cancellingLoginEnds_data() { test::addBackendRows(); }
    void cancellingLoginEnds()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        // An empty script rejects the first login dialog.
        scriptLogins({});
        TFrUtama w(f.env);
        QSignalSpy quit(&w, &TFrUtama::quitRequested);
        w.show();
        // A cancelled first login asks the program to quit exactly once and builds no menu.
        QTRY_COMPARE(quit.count(), 1);
        QVERIFY(f.messages.entries().isEmpty());
        QVERIFY(w.menuBar()->actions().isEmpty());
        // The program ends without the exit question.
        QVERIFY(w.close());
        QVERIFY(f.messages.entries().isEmpty());
    }

    void fourRowMenu_data() { test::addBackendRows(); }
    void fourRowMenu()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        addBudi(f.t.db());
        scriptLogins({{QStringLiteral("BUDI"), QStringLiteral("budi1")}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("BUDI"));

        QCOMPARE(menuTitles(w.menuBar()), QStringList{QStringLiteral("Data")});
        const QList<QAction *> entries = topMenu(w.menuBar(), QStringLiteral("Data"))->actions();
        QCOMPARE(entries.size(), 3);
        // Entry texts carry trailing blanks, while the window title is the bare caption; each
        // entry's data holds its access code.
        QCOMPARE(entries[0]->text(), QStringLiteral("Pembelian         "));
        QVERIFY(entries[1]->isSeparator());
        QCOMPARE(entries[2]->text(), QStringLiteral("Penjualan         "));
        QCOMPARE(entries[0]->data().toInt(), 21);
        QCOMPARE(entries[2]->data().toInt(), 22);

        // trigger runs synchronously, so the window exists on the next line with no wait.
        entries[2]->trigger();
        QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
        QMdiSubWindow *sale = w.mdiArea()->subWindowList().first();
        QCOMPARE(sale->windowTitle(), QStringLiteral("Penjualan"));
        // Every window opened from the menu is maximized and its widget is named after its class.
        QVERIFY(sale->isMaximized());
        QCOMPARE(sale->widget()->objectName(), QStringLiteral("TFrJual"));

        // Each choice opens a window of its own.
        entries[0]->trigger();
        entries[0]->trigger();
        QStringList titles;
        for (QMdiSubWindow *s : w.mdiArea()->subWindowList())
            titles.append(s->windowTitle());
        QCOMPARE(titles, QStringList({QStringLiteral("Penjualan"), QStringLiteral("Pembelian"),
                                      QStringLiteral("Pembelian")}));
    }

    void menuFromKeyboard_data() { test::addBackendRows(); }
    void menuFromKeyboard()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        addBudi(f.t.db());
        scriptLogins({{QStringLiteral("BUDI"), QStringLiteral("budi1")}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("BUDI"));
        // The keys go to the focused window, so w must be active before Alt.
        activate(&w);
        // Alt alone reaches the menu bar, Down opens the drop-down, Down
        // skips the separator and Enter opens the entry's window.
        QTest::keyClick(&w, Qt::Key_Alt);
        QVERIFY(w.menuBar()->activeAction());
        QTest::keyClick(w.menuBar(), Qt::Key_Down);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        // Waits because Enter in the popup triggers the entry only after the popup closes.
        QTRY_COMPARE(w.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(w.mdiArea()->subWindowList().first()->windowTitle(), QStringLiteral("Penjualan"));
    }

    // Only the caption "Window", written exactly so, makes the window list; the other spellings
    // become ordinary menus.
    void windowMenu_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("listsWindows");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray name = TestDatabase::name(b);
            QTest::newRow(name + " Window") << b << "Window" << true;
            QTest::newRow(name + " window") << b << "window" << false;
            QTest::newRow(name + " WINDOW") << b << "WINDOW" << false;
        }
    }
    void windowMenu()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, caption);
        QFETCH(bool, listsWindows);
        Frame f(backend);
        addBudi(f.t.db());
        // Adds a second level-0 row with the caption under test and no entries of its own.
        f.t->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                                 "values ('BUDI', 0, '02', :0, 0, 1)"),
                  {caption});
        scriptLogins({{QStringLiteral("BUDI"), QStringLiteral("budi1")}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("BUDI"));
        // Two windows open so that the list has two entries, the later one active.
        w.MyAppHandler(code(Access::Purchases));
        w.MyAppHandler(code(Access::Sales));

        QMenu *menu = topMenu(w.menuBar(), caption);
        QVERIFY(menu);
        // The window list is the same menu that windowMenu() returns and carries the object name
        // "MyWindow"; the other spellings are neither.
        QCOMPARE(w.windowMenu() == menu, listsWindows);
        QCOMPARE(menu->objectName() == QStringLiteral("MyWindow"), listsWindows);
        if (!listsWindows) {
            // A menu-bar item without child rows and without the window list stays empty.
            QVERIFY(menu->actions().isEmpty());
            return;
        }
        // A native menu bar (a desktop's global menu) shows no empty menu and
        // so never asks it to fill itself: the list stands before it opens.
        const QStringList both{QStringLiteral("&1 Pembelian"), QStringLiteral("&2 Penjualan")};
        QCOMPARE(actionTexts(menu), both);
        // Opened from the keyboard, it lists the children.
        activate(&w);
        QVERIFY(openMenu(w, menu));
        QCOMPARE(actionTexts(menu), both);
        // The active window, Penjualan, opened last, is the checked entry.
        QVERIFY(menu->actions()[1]->isChecked());
        // Choosing an entry by its number brings that window to the front.
        QTest::keyClick(menu, Qt::Key_1);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(w.mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Pembelian"));
        // So does a click on it.
        QVERIFY(openMenu(w, menu));
        QVERIFY(menu->actions()[0]->isChecked());
        // Clicks the centre of the second entry's own geometry inside the open drop-down.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(menu->actions()[1]).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(w.mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Penjualan"));
        // The list follows the windows that close.
        w.mdiArea()->activeSubWindow()->close();
        // Waits, since the list drops the closed window only once its close is processed.
        QTRY_COMPARE(actionTexts(menu), QStringList{QStringLiteral("&1 Pembelian")});
        QVERIFY(openMenu(w, menu));
        QCOMPARE(actionTexts(menu), QStringList{QStringLiteral("&1 Pembelian")});
        QVERIFY(menu->actions()[0]->isChecked());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    void reloginReplacesMenu_data() { test::addBackendRows(); }
    void reloginReplacesMenu()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        addBudi(f.t.db());
        // SA logs in first; the wrong BUDI password on the re-login must give one message and a
        // second dialog.
        scriptLogins({{QStringLiteral("SA"), TestDatabase::adminPassword()},
                      {QStringLiteral("BUDI"), QStringLiteral("wrong")},
                      {QStringLiteral("BUDI"), QStringLiteral("budi1")}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("SA"));
        QCOMPARE(menuTitles(w.menuBar()).size(), 6);
        // Leaves one window open across the re-login.
        w.MyAppHandler(code(Access::Purchases));

        // The re-login runs its dialogs within this call, so no wait is needed before the checks.
        w.MyAppHandler(code(Access::LoginAgain));
        QCOMPARE(f.session.userName, QStringLiteral("BUDI"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("User/Password Tidak Lengkap...")});
        QCOMPARE(menuTitles(w.menuBar()), QStringList{QStringLiteral("Data")});
        QCOMPARE(w.panelText(1), QStringLiteral("Username : BUDI"));
        // BUDI's rows have no "Window" item, so after the re-login there is no window list.
        QVERIFY(!w.windowMenu());
        // Open windows stay; BUDI has no period of his own, so SA's stays.
        QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(w.panelText(2), QStringLiteral("Periode 03/2007"));

        QSignalSpy quit(&w, &TFrUtama::quitRequested);
        // The script is used up, so this re-login dialog is rejected, and a cancelled re-login
        // asks the program to quit once.
        w.MyAppHandler(code(Access::LoginAgain));
        QCOMPARE(quit.count(), 1);
    }

    void exitAsks_data() { test::addBackendRows(); }
    void exitAsks()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        scriptLogins({{QStringLiteral("SA"), TestDatabase::adminPassword()}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("SA"));
        w.MyAppHandler(code(Access::Purchases));

        // The question gets RecordingMessages' default answer, which leaves the window and its
        // child open.
        w.MyAppHandler(code(Access::CloseProgram));
        QCOMPARE(f.messages.entries().size(), 1);
        const RecordingMessages::Entry asked = f.messages.entries().first();
        QVERIFY(asked.question);
        QCOMPARE(asked.text, QStringLiteral("Anda mau keluar Program ?"));
        QCOMPARE(asked.caption, QStringLiteral("Peringatan"));
        QCOMPARE(asked.icon, Messages::Icon::Stop);
        QVERIFY(w.isVisible());
        QCOMPARE(w.mdiArea()->subWindowList().size(), 1);

        // With the next question answered yes, the same code hides the window.
        f.messages.answer(true);
        w.MyAppHandler(code(Access::CloseProgram));
        QVERIFY(!w.isVisible());
    }

    void everyAccessCode_data() { test::addBackendRows(); }
    void everyAccessCode()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        // Adds the admin windows to the registry, so their codes are among the entries tested
        // below.
        admin::registerWindows();
        scriptLogins({{QStringLiteral("SA"), TestDatabase::adminPassword()}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("SA"));

        QStringList dialogs;
        // Set after the login so the login itself still runs from the script; from here every
        // dialog is recorded by title and rejected.
        DialogRunner::setHook([&dialogs](QDialog &d) {
            dialogs.append(d.windowTitle());
            return int(QDialog::Rejected);
        });
        // For each registered code, a dialog-kind entry with a create function must show exactly
        // one dialog titled with its caption and open no window; any other entry must open one
        // maximized window titled with its caption.
        for (const auto &[access, entry] : WindowRegistry::instance().entries()) {
            const qsizetype children = w.mdiArea()->subWindowList().size();
            dialogs.clear();
            w.MyAppHandler(access);
            const QList<QMdiSubWindow *> after = w.mdiArea()->subWindowList();
            if (entry.create && entry.kind == WindowRegistry::Kind::Dialog) {
                QCOMPARE(dialogs, QStringList{entry.caption()});
                QCOMPARE(after.size(), children);
                continue;
            }
            QVERIFY(dialogs.isEmpty());
            QCOMPARE(after.size(), children + 1);
            QCOMPARE(after.last()->windowTitle(), entry.caption());
            QVERIFY(after.last()->isMaximized());
            // An entry without a create function opens a PlaceholderWindow named after the entry's
            // class name and holding a "notBuilt" label.
            if (!entry.create) {
                auto *placeholder = qobject_cast<PlaceholderWindow *>(after.last()->widget());
                QVERIFY(placeholder);
                QCOMPARE(placeholder->objectName(), entry.className);
                QVERIFY(placeholder->findChild<QLabel *>(QStringLiteral("notBuilt")));
            }
        }
        // Codes outside the table do nothing.
        const qsizetype children = w.mdiArea()->subWindowList().size();
        // These values are taken as codes outside the registry; none may open a window, show a
        // dialog or give a message.
        for (const int access : {0, 8, 20, 55, 100, -1})
            w.MyAppHandler(access);
        QCOMPARE(w.mdiArea()->subWindowList().size(), children);
        QVERIFY(dialogs.isEmpty());
        QVERIFY(f.messages.entries().isEmpty());
    }

    // A right that opens no window is granted by its row but never offered
    // as an entry; the entries around it stay.
    void rightIsNoEntry()
    {
        Frame f(Backend::SQLite);
        addUser(f.t.db(), QStringLiteral("BUDI"), QStringLiteral("budi1"),
                {{0, "01", "Transaksi", 0},
                 {1, "0101", "Sales Order (SO)", 28},
                 {1, "0102", "Boleh Melebihi Plafond Kredit", 46},
                 {1, "0103", "Penjualan", 22}});
        scriptLogins({{QStringLiteral("BUDI"), QStringLiteral("budi1")}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("BUDI"));
        QMenu *menu = topMenu(w.menuBar(), QStringLiteral("Transaksi"));
        QVERIFY(menu);
        QStringList entries;
        for (const QString &text : actionTexts(menu))
            entries.append(text.trimmed());
        // The code-46 row is granted but absent from the menu, while the rows on either side of it
        // keep their order.
        QCOMPARE(entries, (QStringList{"Sales Order (SO)", "Penjualan"}));
    }

    // "Laporan Melebihi Plafond" under "Laporan", chosen by keys, opens the
    // report window of the orders saved over a credit limit.
    void creditOverridesFromTheMenu()
    {
        Frame f(Backend::SQLite);
        // Registers the report windows, so code 47 has a window to open.
        reports::registerWindows();
        addUser(f.t.db(), QStringLiteral("BUDI"), QStringLiteral("budi1"),
                {{0, "01", "Laporan", 0},
                 {1, "0101", "Laporan SO", 38},
                 {1, "0102", "Laporan Melebihi Plafond", 47}});
        scriptLogins({{QStringLiteral("BUDI"), QStringLiteral("budi1")}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("BUDI"));
        QStringList opened;
        // Records the dialog's class name with its title, which shows that a ReportWindow opened
        // and not some other dialog.
        DialogRunner::setHook([&opened](QDialog &d) {
            opened.append(QString::fromLatin1(d.metaObject()->className()) + u' ' +
                          d.windowTitle());
            return int(QDialog::Rejected);
        });
        activate(&w);
        QMenu *menu = topMenu(w.menuBar(), QStringLiteral("Laporan"));
        QVERIFY(menu);
        QVERIFY(openMenu(w, menu));
        // The drop-down opens on its first entry, so one Down reaches the second.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(opened, QStringList{"stok::reports::ReportWindow Laporan Melebihi Plafond"});
        QVERIFY(f.messages.entries().isEmpty());
    }

    // "Koneksi Database" stands in every File menu before "Login Ulang" (at
    // its end without one) and opens its dialog from the keyboard; a menu
    // without "File" gets none.
    void connectionEntry_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // Empty strings stand for separators; an empty list means no "File" menu is expected at
        // all.
        QTest::addColumn<QStringList>("file"); // the File menu's entries, blanks trimmed
        QTest::newRow("SA") << "SA" << TestDatabase::adminPassword()
                            << QStringList{"Setup Menu",       "Setup Periode",
                                           "Lock Periode",     "Setup Perusahaan",
                                           "Backup Data",      "",
                                           "Koneksi Database", "Bahasa dan Format",
                                           "Login Ulang",      "Keluar"};
        // BUDI's own File menu ends with a separator and has no "Login Ulang", so the two added
        // entries go at its end.
        QTest::newRow("File without Login Ulang")
            << "BUDI"
            << "budi1" << QStringList{"Pembelian", "", "Koneksi Database", "Bahasa dan Format"};
        // SITI's only item is "Data", so the test stops once it finds no "File" menu.
        QTest::newRow("no File menu") << "SITI"
                                      << "siti1" << QStringList{};
    }
    void connectionEntry()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, file);
        Frame f(Backend::SQLite);
        addUser(f.t.db(), QStringLiteral("BUDI"), QStringLiteral("budi1"),
                {{0, "01", "File", 0}, {1, "0101", "Pembelian", 21}, {1, "0102", "-", 0}});
        addUser(f.t.db(), QStringLiteral("SITI"), QStringLiteral("siti1"),
                {{0, "01", "Data", 0}, {1, "0101", "Pembelian", 21}});
        scriptLogins({{user, password}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, user);
        QMenu *menu = topMenu(w.menuBar(), QStringLiteral("File"));
        // A "File" menu must exist exactly when the row expects entries.
        QCOMPARE(menu != nullptr, !file.isEmpty());
        if (!menu)
            return;
        QStringList entries;
        for (const QString &text : actionTexts(menu))
            entries.append(text.trimmed());
        QCOMPARE(entries, file);

        QStringList opened;
        DialogRunner::setHook([&opened](QDialog &d) {
            opened.append(d.windowTitle());
            return int(QDialog::Rejected);
        });
        // Opens each of the two added entries from the keyboard and expects a dialog titled with
        // its caption.
        for (const QString &entry :
             {QStringLiteral("Koneksi Database"), QStringLiteral("Bahasa dan Format")}) {
            activate(&w);
            QVERIFY(openMenu(w, menu));
            // One Down per non-separator entry before the target, since the drop-down opens on its
            // first entry and Down skips separators.
            for (qsizetype i = 0; i < file.indexOf(entry); ++i)
                if (!file[i].isEmpty())
                    QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            // value() gives an empty string while nothing is recorded yet, so the wait simply
            // keeps polling.
            QTRY_COMPARE(opened.value(opened.size() - 1), entry);
        }
        QCOMPARE(opened, (QStringList{QStringLiteral("Koneksi Database"),
                                      QStringLiteral("Bahasa dan Format")}));
        QVERIFY(f.messages.entries().isEmpty());
    }

    // The tax invoice window opens with the caret in its search field;
    // choosing it again brings it forward instead of opening a second one,
    // and Escape closes it.
    void taxInvoiceWindowOpensOnce_data() { test::addBackendRows(); }
    void taxInvoiceWindowOpensOnce()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        documents::registerTaxInvoiceWindow();
        // Faktur Pajak is the first entry and Beli the second, which choose(0) and choose(1) pick.
        addUser(f.t.db(), QStringLiteral("BUDI"), QStringLiteral("budi1"),
                {{0, "01", "Pajak", 0}, {1, "0101", "Faktur Pajak", 391}, {1, "0102", "Beli", 21}});
        scriptLogins({{QStringLiteral("BUDI"), QStringLiteral("budi1")}});
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, QStringLiteral("BUDI"));
        activate(&w);
        QMenu *menu = topMenu(w.menuBar(), QStringLiteral("Pajak"));
        QVERIFY(menu);
        // Presses Down entry times from the first entry, then Enter, and waits until the drop-down
        // has closed.
        const auto choose = [&](int entry) {
            QVERIFY(openMenu(w, menu));
            for (int i = 0; i < entry; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            QTRY_VERIFY(!menu->isVisible());
        };
        const auto windows = [&] { return w.mdiArea()->subWindowList().size(); };

        choose(0);
        QCOMPARE(windows(), 1);
        // A QPointer, so the later check can see that the closed window was also deleted.
        const QPointer<QWidget> taxInvoice = w.mdiArea()->subWindowList().first()->widget();
        QCOMPARE(taxInvoice->objectName(), QStringLiteral("TFrCetakPPN"));
        QTRY_COMPARE(focusName(), QStringLiteral("Cari"));
        choose(1);
        QCOMPARE(windows(), 2);
        // The Beli window now holds the front.
        QVERIFY(w.mdiArea()->activeSubWindow()->widget() != taxInvoice);

        // Choosing the tax invoice again must bring its window forward, leaving the count at two.
        choose(0);
        QCOMPARE(windows(), 2);
        QCOMPARE(w.mdiArea()->activeSubWindow()->widget(), taxInvoice.data());
        QTRY_COMPARE(focusName(), QStringLiteral("Cari"));
        // Escape goes to the focused search field and closes the tax invoice window.
        key(Qt::Key_Escape);
        QTRY_COMPARE(windows(), 1);
        QTRY_VERIFY(taxInvoice.isNull());
        QVERIFY(f.messages.entries().isEmpty());
    }

    // Each row is L0, Caption, Access, HasAccess in menu order; expected writes a menu as
    // "Caption[children]" and an entry as "Caption:code", top-level items joined by blanks.
    void menuRows_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows"); // L0, Caption, Access, HasAccess
        QTest::addColumn<QString>("expected");
        using R = QList<QVariantList>;
        // A level-1 row followed by a deeper row becomes a submenu; the next row at level 1
        // returns to A.
        QTest::newRow("submenu") << R{{0, "A", 0, 1},
                                      {1, "B", 0, 1},
                                      {2, "C", 21, 1},
                                      {1, "D", 22, 1}}
                                 << "A[B[C:21] D:22]";
        QTest::newRow("no access creates nothing")
            << R{{0, "A", 0, 1}, {1, "B", 21, 0}, {1, "C", 22, 1}} << "A[C:22]";
        // A row without access drops its whole subtree, here C, but not its next sibling.
        QTest::newRow("children of a row without access are skipped")
            << R{{0, "A", 0, 1}, {1, "B", 0, 0}, {2, "C", 21, 1}, {1, "D", 22, 1}} << "A[D:22]";
        // A level-1 row before any level-0 row has no menu to go in and is dropped.
        QTest::newRow("no top entry")
            << R{{1, "B", 21, 1}, {0, "A", 0, 1}, {1, "C", 22, 1}} << "A[C:22]";
        // X is left out, and C, under X, goes with it, so A stays empty.
        QTest::newRow("top without access")
            << R{{0, "A", 0, 1}, {0, "X", 0, 0}, {1, "C", 22, 1}} << "A[]";
        // A jump from level 0 to level 2 drops the row.
        QTest::newRow("level skipped") << R{{0, "A", 0, 1}, {2, "C", 21, 1}} << "A[]";
        // F at level 5 is still built, while G, one level deeper, is dropped.
        QTest::newRow("five levels deep")
            << R{{0, "A", 0, 1}, {1, "B", 0, 1},  {2, "C", 0, 1}, {3, "D", 0, 1},
                 {4, "E", 0, 1}, {5, "F", 21, 1}, {6, "G", 22, 1}}
            << "A[B[C[D[E[F:21]]]]]";
        // An access code on a level-0 row gives no entry; A is only a menu.
        QTest::newRow("level-0 access ignored") << R{{0, "A", 21, 1}} << "A[]";
    }
    // Focus moved inside the owner after a message box must reach its fields.
    void ownerActiveAfterDialog_data()
    {
        // Runs once with a dialog kept after close and once with one deleted on close.
        QTest::addColumn<bool>("deletesItself");
        QTest::newRow("kept") << false;
        QTest::newRow("deleted on close") << true;
    }
    void ownerActiveAfterDialog()
    {
        QFETCH(bool, deletesItself);
        // No hook, so DialogRunner::exec runs the dialog's real modal loop.
        DialogRunner::setHook({});
        QWidget owner;
        activate(&owner);
        auto *box = new QDialog(&owner);
        // Tells afterwards whether exec left the dialog deleted.
        const QPointer<QDialog> alive(box);
        if (deletesItself)
            box->setAttribute(Qt::WA_DeleteOnClose);
        // Posted with box as context, so it runs inside the modal loop once exec has started: it
        // makes the dialog active, waits for it, then accepts it.
        QTimer::singleShot(0, box, [box] {
            box->activateWindow();
            if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }))
                qWarning("the dialog never became active");
            box->accept();
        });
        DialogRunner::exec(*box);
        // A dialog with WA_DeleteOnClose must already be gone when exec returns, and a kept one
        // must still exist.
        QCOMPARE(alive.isNull(), deletesItself);
        // Frees the kept dialog before the check; for a deleted one the pointer is null and delete
        // does nothing.
        delete alive.data();
        // The owner must be the active window again once the dialog is gone, whichever way it
        // ended.
        QVERIFY(QTest::qWaitFor([&owner] { return QApplication::activeWindow() == &owner; }));
    }
    void menuRows()
    {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QString, expected);
        // The columns carry the names that buildMenuBar is given, and the rows go in as the data
        // row lists them.
        const RowSet set({QStringLiteral("L0"), QStringLiteral("Caption"), QStringLiteral("Access"),
                          QStringLiteral("HasAccess")},
                         rows);
        QWidget owner;
        // The handler does nothing, since no entry is triggered here.
        const BuiltMenu built = buildMenuBar(set, &owner, [](int) {});
        // Writes the menu as "Caption[children]" or "Caption:code", blanks trimmed.
        std::function<QString(QMenu *)> describe = [&](QMenu *menu) {
            QStringList parts;
            for (QAction *a : menu->actions()) {
                if (a->menu())
                    parts.append(a->text().trimmed() + u'[' + describe(a->menu()) + u']');
                else
                    parts.append(a->text().trimmed() + u':' + QString::number(a->data().toInt()));
            }
            return parts.join(u' ');
        };
        QStringList tops;
        // Each top-level action is read through its menu, which the rows make for every level-0
        // item.
        for (QAction *a : built.bar->actions())
            tops.append(a->text() + u'[' + describe(a->menu()) + u']');
        QCOMPARE(tops.join(u' '), expected);
    }
};

STOK_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
