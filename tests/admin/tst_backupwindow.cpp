/*
 * Drives the administrator's backup window through its public widgets and checks what it leaves on
 * disk and in the recorded messages. Frame is a Workstation on demo data that points
 * STOK_BACKUP_DIR at its own temporary folder while it lives, so each test sees only the files its
 * own backup made. The menu test answers the login and the backup window from a DialogRunner hook;
 * the other tests build the window directly. Backups run in steps from the event loop, so the
 * tests wait for a message rather than for the click to return. cleanup clears the hook after
 * every test.
 */
#include "admin/admin.h"
#include "admin/backupwindow.h"
#include "database/backup.h"
#include "guitest.h"
#include "recordingmessages.h"
#include "shell/dialogrunner.h"
#include "shell/logindialog.h"
#include "shell/mainwindow.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// Looks in each top-level menu whose text equals top and returns the first entry whose text equals
// caption, or nullptr when none matches; both comparisons are exact, so any spaces in a caption
// must match too.
QAction *entry(QMenuBar *bar, const QString &top, const QString &caption)
{
    for (QAction *a : bar->actions()) {
        // Top-level actions without a submenu are skipped, and a later menu with the same title is
        // searched as well.
        if (a->text() != top || !a->menu())
            continue;
        for (QAction *e : a->menu()->actions())
            if (e->text() == caption)
                return e;
    }
    return nullptr;
}

} // namespace

class TestBackupWindow : public QObject
{
    Q_OBJECT

    struct Frame : test::Workstation
    {
        explicit Frame(Backend backend)
            : Workstation(backend, TestDatabase::Content::Demo, Session{})
        {
            // The folder member is already built when the body runs, so its path is ready, and the
            // variable is set before any window of the test can read it.
            qputenv("STOK_BACKUP_DIR", folder.path().toUtf8());
        }
        // Unset so that a later test does not inherit this folder, which QTemporaryDir removes
        // when the Frame is destroyed.
        ~Frame() { qunsetenv("STOK_BACKUP_DIR"); }
        // Names only, of regular files only, so a subfolder would not be counted.
        QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

        QTemporaryDir folder;
    };

private Q_SLOTS:
    // Runs once, before the first test function.
    void initTestCase() { admin::registerWindows(); }
    // Runs after every test function, so a hook holding references to a finished test's locals is
    // never called again.
    void cleanup() { DialogRunner::setHook({}); }

    // SA's File menu holds "Backup Data"; it opens the window, whose bar runs
    // to the end, and tells where the backup went.
    void menuEntryBacksUp_data() { test::addBackendRows(); }
    void menuEntryBacksUp()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        QString title;
        QString folderShown;
        QStringList bar;
        bool buttonAtEnd = false;
        // Called for every dialog the shell runs: the login is answered as SA with the admin
        // password, the backup window is driven to the end, and any other dialog is rejected.
        DialogRunner::setHook([&](QDialog &d) {
            if (auto *login = qobject_cast<TfrLogin *>(&d)) {
                login->userNameEdit()->setText(QStringLiteral("SA"));
                login->kunciEdit()->setText(TestDatabase::adminPassword());
                QTest::mouseClick(login->okButton(), Qt::LeftButton);
                return login->result();
            }
            auto *w = qobject_cast<admin::TFrBackup *>(&d);
            if (!w)
                return int(QDialog::Rejected);
            title = w->windowTitle();
            folderShown = w->folder()->text();
            w->show();
            // Records each new value as "value/maximum", with the maximum read at that moment, so
            // the test can check the bar's whole course.
            connect(w->progress(), &QProgressBar::valueChanged, w, [&bar, w](int value) {
                bar << QStringLiteral("%1/%2").arg(value).arg(w->progress()->maximum());
            });
            QTest::mouseClick(w->backupButton(), Qt::LeftButton);
            // The steps run from the event loop; the button waits meanwhile.
            if (w->backupButton()->isEnabled())
                return int(QDialog::Rejected);
            // qWaitFor spins the event loop, which lets the steps run, until the first message is
            // recorded or the wait times out; the button must be free again by then.
            buttonAtEnd = QTest::qWaitFor([&f] { return !f.messages.entries().isEmpty(); }) &&
                          w->backupButton()->isEnabled();
            QTest::mouseClick(w->closeButton(), Qt::LeftButton);
            return w->result();
        });
        TFrUtama main(f.env);
        main.show();
        // Spins the event loop until the login hook has set the session's user.
        QTRY_COMPARE(f.session.userName, QStringLiteral("SA"));
        QAction *backup =
            entry(main.menuBar(), QStringLiteral("File"), QStringLiteral("Backup Data         "));
        QVERIFY(backup);
        // The checks below read what the hook stored, so they rely on the backup window having
        // been run and closed by the time trigger returns.
        backup->trigger();

        QCOMPARE(title, QStringLiteral("Backup Data"));
        QCOMPARE(folderShown, f.folder.path());
        // The bar counts pages or tables up to their total, and ends full.
        QCOMPARE(bar.last(), QStringLiteral("100/100"));
        // Each value before the last must not exceed its maximum, and that maximum must be
        // positive; the whole list is printed on failure.
        for (qsizetype i = 0; i + 1 < bar.size(); ++i) {
            const QStringList now = bar.at(i).split(u'/');
            QVERIFY2(now.at(0).toInt() <= now.at(1).toInt() && now.at(1).toInt() > 0,
                     qPrintable(bar.join(u' ')));
        }
        // At least two changes, so the bar passed through a value before it reached full.
        QVERIFY2(bar.size() >= 2, qPrintable(bar.join(u' ')));
        QVERIFY(buttonAtEnd);
        // Exactly one file was written, and the message names it by its full path.
        QCOMPARE(f.files().size(), 1);
        const QString file = QDir(f.folder.path()).filePath(f.files().first());
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Backup Data selesai : ") + file});
        QCOMPARE(f.messages.entries().first().icon, Messages::Icon::Information);
        // The file records the schema version of the database it was taken from.
        QCOMPARE(inspectBackup(file).schemaVersion, f.t->latestSchemaVersion());
    }

    // Closed before it ends, the backup leaves nothing.
    void closingAbandons_data() { test::addBackendRows(); }
    void closingAbandons()
    {
        QFETCH(Backend, backend);
        Frame f(backend);
        admin::TFrBackup w(f.env);
        test::activate(&w);
        QTest::mouseClick(w.backupButton(), Qt::LeftButton);
        // A disabled button shows that a backup is under way when the window is closed.
        QVERIFY(!w.backupButton()->isEnabled());
        QTest::mouseClick(w.closeButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // Nothing runs on: the button is free again at once.
        QVERIFY(w.backupButton()->isEnabled());
        // Gives any step still queued 50 ms to run; none of them may leave a file or a message.
        QTest::qWait(50);
        QCOMPARE(f.files(), QStringList());
        QVERIFY(f.messages.entries().isEmpty());
    }

    // "Batal" between two slices abandons the backup: no file and no
    // partial one, a message says so, and the window can back up again.
    void batalAbandons()
    {
        Frame f(Backend::SQLite);
        // Goods enough for a backup of several slices.
        f.t->exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                 "where i < 8000) insert into dbBarang(KODEBRG, NAMABRG) "
                                 "select 'GEN-' || i, 'Barang generik nomor ' || i from n"));
        admin::TFrBackup w(f.env);
        test::activate(&w);
        // Cancel stays disabled until a backup is running.
        QVERIFY(!w.cancelButton()->isEnabled());
        int pressed = 0;
        // Pressed after the first slice, before the next: a queued key is
        // handled before the timer's next turn.
        connect(w.progress(), &QProgressBar::valueChanged, &w, [&](int value) {
            // Skips 0, the full value and every value after the first press: for a course of 0,
            // 40, 80, 100, only 40 leads to a press.
            if (value <= 0 || value >= w.progress()->maximum() || pressed++ > 0)
                return;
            // A failing check here returns from this slot only; the recorded failure still fails
            // the test.
            QVERIFY(w.cancelButton()->isEnabled());
            // A Space key click presses the button as the keyboard would, and queuing it keeps the
            // press out of the progress signal.
            QMetaObject::invokeMethod(
                &w, [&w] { QTest::keyClick(w.cancelButton(), Qt::Key_Space); },
                Qt::QueuedConnection);
        });
        QTest::mouseClick(w.backupButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&f] { return !f.messages.entries().isEmpty(); }));
        // Exactly one press was needed to end the backup.
        QCOMPARE(pressed, 1);
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Backup Data dibatalkan, tidak ada file yang dibuat")});
        QCOMPARE(f.files(), QStringList());
        // Everything is back as before the start: Backup is free, Cancel is off and the window is
        // still open.
        QVERIFY(w.backupButton()->isEnabled());
        QVERIFY(!w.cancelButton()->isEnabled());
        QVERIFY(w.isVisible());
    }

    // A folder that cannot be made is told in a message; the window stays
    // usable.
    void failureIsTold()
    {
        Frame f(Backend::SQLite);
        // A regular file named "file"; no folder can be made beneath it.
        const QString blocker = f.folder.filePath(QStringLiteral("file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Overrides the path that Frame set; Frame's destructor still clears the variable.
        qputenv("STOK_BACKUP_DIR", (blocker + QStringLiteral("/backups")).toUtf8());
        admin::TFrBackup w(f.env);
        test::activate(&w);
        // The failure is recorded before the click returns, so no waiting is needed.
        QTest::mouseClick(w.backupButton(), Qt::LeftButton);
        QCOMPARE(
            f.messages.texts(),
            QStringList{QStringLiteral("cannot create the backup folder %1/backups").arg(blocker)});
        QCOMPARE(f.messages.entries().first().icon, Messages::Icon::Error);
        QVERIFY(w.backupButton()->isEnabled());
        // Only the blocking file remains in the folder.
        QCOMPARE(f.files(), QStringList{QStringLiteral("file")});
    }
};

STOK_TEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
