#include "admin/admin.h"
#include "admin/periods.h"
#include "admin/users.h"
#include "core/clock.h"
#include "core/taxidentity.h"
#include "database/database.h"
#include "guitest.h"
#include "placeholderwindows.h"
#include "master/master.h"
#include "recordingmessages.h"
#include "refusal.h"
#include "seed/seed.h"
#include "shell/dialogrunner.h"
#include "shell/logindialog.h"
#include "shell/mainwindow.h"
#include "shell/password.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace stok;
using namespace stok::admin;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

using stok::test::activate;
using stok::test::focused;
using stok::test::refuse;

namespace {

void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// Replaces a field's text from the keyboard.
void retype(QWidget *w, const QString &text)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
}

// BUDI with the "Master" entry and its first two entries, copied from SA.
void addBudi(Database &db, const QString &pw = QStringLiteral("budi1"))
{
    db.exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values ('BUDI', :0, '')"),
            {password::hash(pw)});
    db.exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                           "select 'BUDI', L0, L1, Caption, Access, HasAccess from dbFlMenu "
                           "where UserID='SA' and L1 in ('02', '0201', '0202')"));
}

QStringList menuRows(Database &db, const QString &user)
{
    const RowSet rows = db.query(
        QStringLiteral("select L0, L1, Caption, Access, HasAccess from dbFlMenu where UserID=:0 "
                       "order by L1"),
        {user});
    QStringList out;
    for (qsizetype r = 0; r < rows.size(); ++r)
        out.append(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rows.text(r, u"L0"), rows.text(r, u"L1"), rows.text(r, u"Caption"),
                            rows.text(r, u"Access"), rows.text(r, u"HasAccess")));
    return out;
}

QString storedPassword(Database &db, const QString &user)
{
    const RowSet rows =
        db.query(QStringLiteral("select UID from dbFlPass where UserID=:0"), {user});
    return rows.isEmpty() ? QString() : rows.text(0, u"UID");
}

QTreeWidgetItem *entry(QTreeWidget *tree, const QString &top, const QString &child = {})
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *t = tree->topLevelItem(i);
        if (t->text(0) != top)
            continue;
        if (child.isEmpty())
            return t;
        for (int c = 0; c < t->childCount(); ++c)
            if (t->child(c)->text(0) == child)
                return t->child(c);
    }
    return nullptr;
}

// Toggles an entry's check box with the space bar.
void toggle(QTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->setFocus();
    tree->setCurrentItem(item);
    QTest::keyClick(tree, Qt::Key_Space);
}

bool selectUser(TFrSetupMenu &list, const QString &user)
{
    for (int r = 0; r < list.grid()->rowCount(); ++r) {
        if (list.grid()->item(r, 0)->text() == user) {
            list.grid()->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

} // namespace

class TestAdmin : public QObject
{
    Q_OBJECT

    struct Fixture : test::Workstation
    {
        explicit Fixture(Backend backend)
            : Workstation(backend, TestDatabase::Content::Demo, Session{QStringLiteral("SA")})
        {}
        Database &db() { return t.db(); }
    };

    template <class Dialog, class Script> static void onDialog(Script script)
    {
        DialogRunner::setHook([script](QDialog &d) mutable -> int {
            auto *dialog = qobject_cast<Dialog *>(&d);
            if (!dialog)
                return QDialog::Rejected;
            activate(dialog);
            if (!QTest::currentTestFailed())
                script(*dialog);
            return dialog->result();
        });
    }

private Q_SLOTS:
    void cleanup()
    {
        DialogRunner::setHook({});
        Clock::set({});
    }

    void templateUserIsLocked_data() { test::addBackendRows(); }
    void templateUserIsLocked()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        addBudi(f.db());
        TFrSetupMenu list(f.env);
        QCOMPARE(list.windowTitle(), QStringLiteral("Set Up Menu"));
        QCOMPARE(list.grid()->horizontalHeaderItem(0)->text(), QStringLiteral("NAMA USER"));
        QCOMPARE(list.grid()->rowCount(), 2);
        QVERIFY(selectUser(list, QStringLiteral("SA")));
        QVERIFY(!list.editButton()->isEnabled());
        QVERIFY(!list.deleteButton()->isEnabled());
        QVERIFY(selectUser(list, QStringLiteral("BUDI")));
        QVERIFY(list.editButton()->isEnabled());
        QVERIFY(list.deleteButton()->isEnabled());
        activate(&list);
        QCOMPARE(focused(), list.grid());
        enter(list.grid());
        QCOMPARE(focused(), list.tambahButton());
        // The keys a clerk would press on the template user reach nothing.
        QVERIFY(selectUser(list, QStringLiteral("SA")));
        list.grid()->setFocus();
        QTest::keyClick(list.grid(), Qt::Key_H, Qt::AltModifier);
        QTest::keyClick(list.grid(), Qt::Key_K, Qt::AltModifier);
        QCOMPARE(QApplication::activeWindow(), &list);
        QVERIFY(f.messages.entries().isEmpty());
        QCOMPARE(list.grid()->rowCount(), 2);
    }

    void addUserWithTwoEntries_data() { test::addBackendRows(); }
    void addUserWithTwoEntries()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        TFrSetupMenu list(f.env);
        int treeBeforeReset = -1;
        onDialog<TFrTambahMenu>([&](TFrTambahMenu &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Tambah User"));
            QCOMPARE(focused(), d.nameEdit());
            QVERIFY(d.progressBar()->isHidden());
            QTest::keyClicks(d.nameEdit(), QStringLiteral("BUDI"));
            enter(d.nameEdit());
            QCOMPARE(focused(), d.pass());
            QTest::keyClicks(d.pass(), QStringLiteral("abc"));
            enter(d.pass());
            QTest::keyClicks(d.newPass(), QStringLiteral("abc"));
            enter(d.newPass());
            QCOMPARE(focused(), d.tree());
            treeBeforeReset = d.tree()->topLevelItemCount();
            // Enter walks on to "Pilih Semua" and "Reset Menu"; Enter on a button presses it.
            enter(d.tree());
            QCOMPARE(focused(), d.pilihSemua());
            enter(d.pilihSemua());
            QCOMPARE(focused(), d.resetMenuButton());
            enter(d.resetMenuButton());
            QCOMPARE(d.tree()->topLevelItemCount(), 6);
            toggle(d.tree(), entry(d.tree(), QStringLiteral("Master"), QStringLiteral("Group")));
            QCOMPARE(entry(d.tree(), QStringLiteral("Master"))->checkState(0), Qt::Checked);
            toggle(d.tree(),
                   entry(d.tree(), QStringLiteral("Master"), QStringLiteral("Sub Group")));
            d.saveButton()->setFocus();
            enter(d.saveButton());
        });
        list.tambahButton()->click();

        QCOMPARE(treeBeforeReset, 0);
        QVERIFY(f.messages.entries().isEmpty());
        QCOMPARE(
            menuRows(f.db(), QStringLiteral("BUDI")),
            QStringList({QStringLiteral("0 02 Master 0 1"), QStringLiteral("1 0201 Group 11 1"),
                         QStringLiteral("1 0202 Sub Group 12 1")}));
        const QString stored = storedPassword(f.db(), QStringLiteral("BUDI"));
        QVERIFY(password::isHash(stored));
        QVERIFY(checkLogin(f.db(), QStringLiteral("BUDI"), QStringLiteral("abc")));
        QCOMPARE(list.grid()->rowCount(), 2);
        QCOMPARE(list.currentUser(), QStringLiteral("BUDI"));
    }

    void rightsTree()
    {
        Fixture f(Backend::SQLite);
        TFrTambahMenu d(f.env, TFrTambahMenu::Mode::Tambah);
        d.resetMenuButton()->click();
        QTreeWidget *tree = d.tree();
        // A deeper entry brings the entries it hangs under.
        toggle(tree,
               entry(tree, QStringLiteral("Transaksi"), QStringLiteral("Produksi Barang Jadi")));
        QCOMPARE(entry(tree, QStringLiteral("Transaksi"))->checkState(0), Qt::Checked);
        QCOMPARE(
            entry(tree, QStringLiteral("Transaksi"), QStringLiteral("Produksi"))->checkState(0),
            Qt::Checked);
        QCOMPARE(
            entry(tree, QStringLiteral("Transaksi"), QStringLiteral("Pembelian"))->checkState(0),
            Qt::Unchecked);
        // Unchecking a top entry leaves its entries alone.
        toggle(tree, entry(tree, QStringLiteral("Transaksi")));
        QCOMPARE(entry(tree, QStringLiteral("Transaksi"))->checkState(0), Qt::Unchecked);
        QCOMPARE(
            entry(tree, QStringLiteral("Transaksi"), QStringLiteral("Produksi"))->checkState(0),
            Qt::Checked);

        d.pilihSemua()->click();
        int unchecked = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            unchecked += (*it)->checkState(0) == Qt::Unchecked;
        QCOMPARE(unchecked, 0);
        d.resetMenuButton()->click();
        QVERIFY(!d.pilihSemua()->isChecked());
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            QCOMPARE((*it)->checkState(0), Qt::Unchecked);
    }

    // Captions keep the menu's accelerator marks in the data; the tree shows
    // them as the menu does, and saving copies the data unchanged.
    void menuCaptionsInTheTree_data() { test::addBackendRows(); }
    void menuCaptionsInTheTree()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        const QString stored = QStringLiteral("Hitung Ulang Stock && Harga Rata-Rata");
        QCOMPARE(f.db()
                     .query(QStringLiteral("select count(*) as n from dbFlMenu where "
                                           "UserID='SA' and Caption=:0"),
                            {stored})
                     .integer(0, u"n"),
                 1);
        TFrTambahMenu d(f.env, TFrTambahMenu::Mode::Tambah);
        d.resetMenuButton()->click();
        for (QTreeWidgetItemIterator it(d.tree()); *it; ++it)
            QVERIFY2(!(*it)->text(0).contains(u'&') ||
                         (*it)->text(0) == QStringLiteral("Hitung Ulang Stock & Harga Rata-Rata"),
                     qPrintable((*it)->text(0)));
        QTreeWidgetItem *recalc = entry(d.tree(), QStringLiteral("Informasi"),
                                        QStringLiteral("Hitung Ulang Stock & Harga Rata-Rata"));
        QVERIFY(recalc);
        toggle(d.tree(), recalc);
        d.nameEdit()->setText(QStringLiteral("BUDI"));
        d.pass()->setText(QStringLiteral("abc"));
        d.newPass()->setText(QStringLiteral("abc"));
        d.saveButton()->click();
        QVERIFY(f.messages.entries().isEmpty());
        QCOMPARE(f.db()
                     .query(QStringLiteral("select count(*) as n from dbFlMenu where "
                                           "UserID='BUDI' and Caption=:0 and Access=42"),
                            {stored})
                     .integer(0, u"n"),
                 1);
    }

    // "&Koreksi" and "K&eluar" answer to different Alt keys.
    void userListAccelerators()
    {
        Fixture f(Backend::SQLite);
        addBudi(f.db());
        TFrSetupMenu list(f.env);
        QString opened;
        onDialog<TFrTambahMenu>([&opened](TFrTambahMenu &d) {
            opened = d.windowTitle();
            d.reject();
        });
        activate(&list);
        QVERIFY(selectUser(list, QStringLiteral("BUDI")));
        test::key(Qt::Key_K, Qt::AltModifier);
        QTRY_COMPARE(opened, QStringLiteral("Koreksi User"));
        QCOMPARE(list.closeButton()->text().remove(u'&'), QStringLiteral("Keluar"));
        activate(&list); // as a window manager would after the dialog
        test::key(Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!list.isVisible());
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("newPass");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty name") << ""
                                    << ""
                                    << ""
                                    << "Nama User harus di isi !"
                                    << "Nama";
        QTest::newRow("existing name") << "sa"
                                       << ""
                                       << ""
                                       << "User yang Anda masukkan sudah terdaftar !"
                                       << "Nama";
        QTest::newRow("different passwords")
            << "BUDI"
            << "abc"
            << "abd"
            << "Password yang Anda masukkan tidak sama dengan pertama !"
            << "NewPass";
        QTest::newRow("same passwords") << "BUDI"
                                        << "abc"
                                        << "abc"
                                        << ""
                                        << "fcTreeView1";
    }
    void fieldChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, pass);
        QFETCH(QString, newPass);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f(Backend::SQLite);
        TFrTambahMenu d(f.env, TFrTambahMenu::Mode::Tambah);
        activate(&d);
        QTest::keyClicks(d.nameEdit(), name);
        enter(d.nameEdit());
        if (f.messages.entries().isEmpty()) {
            QTest::keyClicks(d.pass(), pass);
            enter(d.pass());
            QTest::keyClicks(d.newPass(), newPass);
            enter(d.newPass());
        }
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(focused()->objectName(), focus);
    }

    void saveComparesPasswordsAgain_data() { test::addBackendRows(); }
    void saveComparesPasswordsAgain()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        TFrTambahMenu d(f.env, TFrTambahMenu::Mode::Tambah);
        activate(&d);
        QTest::keyClicks(d.nameEdit(), QStringLiteral("BUDI"));
        enter(d.nameEdit());
        QTest::keyClicks(d.pass(), QStringLiteral("abc"));
        enter(d.pass());
        QTest::keyClicks(d.newPass(), QStringLiteral("abd"));
        // Saved straight from the second field, without leaving it.
        d.saveButton()->click();
        QCOMPARE(
            f.messages.texts(),
            QStringList{QStringLiteral("Password yang Anda masukkan tidak sama dengan pertama !")});
        QCOMPARE(focused(), d.newPass());
        QVERIFY(d.isVisible());
        QVERIFY(storedPassword(f.db(), QStringLiteral("BUDI")).isEmpty());
        QVERIFY(menuRows(f.db(), QStringLiteral("BUDI")).isEmpty());

        // An existing name is refused on saving too, so no other user is overwritten.
        retype(d.nameEdit(), QStringLiteral("SA"));
        retype(d.newPass(), QStringLiteral("abc"));
        f.messages.clear();
        const QString before = storedPassword(f.db(), QStringLiteral("SA"));
        d.saveButton()->click();
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("User yang Anda masukkan sudah terdaftar !")});
        QCOMPARE(storedPassword(f.db(), QStringLiteral("SA")), before);
    }

    void escape_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("closes");
        QTest::newRow("add, name") << false << "Nama" << true;
        QTest::newRow("add, password") << false << "Pass" << false;
        QTest::newRow("add, password again") << false << "NewPass" << false;
        QTest::newRow("edit, password") << true << "Pass" << true;
        QTest::newRow("edit, password again") << true << "NewPass" << true;
    }
    void escape()
    {
        QFETCH(bool, edit);
        QFETCH(QString, field);
        QFETCH(bool, closes);
        Fixture f(Backend::SQLite);
        addBudi(f.db());
        TFrTambahMenu d(f.env, edit ? TFrTambahMenu::Mode::Koreksi : TFrTambahMenu::Mode::Tambah,
                        QStringLiteral("BUDI"));
        activate(&d);
        if (!edit)
            QTest::keyClicks(d.nameEdit(), QStringLiteral("ANI"));
        auto *target = d.findChild<QLineEdit *>(field);
        target->setFocus();
        QTest::keyClicks(d.pass(), QStringLiteral("abc"));
        QTest::keyClicks(d.newPass(), QStringLiteral("abc"));
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(d.isVisible(), !closes);
        QVERIFY(f.messages.entries().isEmpty());
        if (closes) {
            QCOMPARE(d.result(), int(QDialog::Rejected));
            return;
        }
        QVERIFY(d.pass()->text().isEmpty());
        QVERIFY(d.newPass()->text().isEmpty());
        QCOMPARE(focused(), d.nameEdit());
    }

    void editUser_data() { test::addBackendRows(); }
    void editUser()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        addBudi(f.db());
        const QString before = storedPassword(f.db(), QStringLiteral("BUDI"));
        TFrSetupMenu list(f.env);
        QVERIFY(selectUser(list, QStringLiteral("BUDI")));

        onDialog<TFrTambahMenu>([](TFrTambahMenu &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Koreksi User"));
            QCOMPARE(d.nameEdit()->text(), QStringLiteral("BUDI"));
            QVERIFY(!d.nameEdit()->isEnabled());
            QVERIFY(d.pass()->text().isEmpty());
            QVERIFY(d.newPass()->text().isEmpty());
            QCOMPARE(focused(), d.pass());
            QCOMPARE(d.tree()->topLevelItemCount(), 1);
            QTreeWidgetItem *master = entry(d.tree(), QStringLiteral("Master"));
            QCOMPARE(master->childCount(), 2);
            QCOMPARE(master->checkState(0), Qt::Checked);
            QCOMPARE(master->child(0)->checkState(0), Qt::Checked);
            QCOMPARE(master->child(1)->checkState(0), Qt::Checked);
            toggle(d.tree(), master->child(1));
            d.saveButton()->click();
        });
        list.editButton()->click();
        QVERIFY(f.messages.entries().isEmpty());
        // Empty password fields keep the password.
        QCOMPARE(storedPassword(f.db(), QStringLiteral("BUDI")), before);
        QCOMPARE(
            menuRows(f.db(), QStringLiteral("BUDI")),
            QStringList({QStringLiteral("0 02 Master 0 1"), QStringLiteral("1 0201 Group 11 1")}));

        onDialog<TFrTambahMenu>([](TFrTambahMenu &d) {
            QTest::keyClicks(d.pass(), QStringLiteral("xyz"));
            enter(d.pass());
            QTest::keyClicks(d.newPass(), QStringLiteral("xyz"));
            enter(d.newPass());
            d.saveButton()->click();
        });
        list.editButton()->click();
        QVERIFY(f.messages.entries().isEmpty());
        const QString after = storedPassword(f.db(), QStringLiteral("BUDI"));
        QVERIFY(password::isHash(after));
        QVERIFY(after != before);
        QVERIFY(checkLogin(f.db(), QStringLiteral("BUDI"), QStringLiteral("xyz")));
        QVERIFY(!checkLogin(f.db(), QStringLiteral("BUDI"), QStringLiteral("budi1")));
        QCOMPARE(menuRows(f.db(), QStringLiteral("BUDI")).size(), 2);
    }

    void failedSaveChangesNothing_data() { test::addBackendRows(); }
    void failedSaveChangesNothing()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        addBudi(f.db());
        const QString before = storedPassword(f.db(), QStringLiteral("BUDI"));
        const QStringList rowsBefore = menuRows(f.db(), QStringLiteral("BUDI"));
        refuse(f.db(), QStringLiteral("insert"), QStringLiteral("dbFlMenu"),
               QStringLiteral("new.Caption = 'Sub Group'"));
        TFrTambahMenu d(f.env, TFrTambahMenu::Mode::Koreksi, QStringLiteral("BUDI"));
        activate(&d);
        QTest::keyClicks(d.pass(), QStringLiteral("xyz"));
        QTest::keyClicks(d.newPass(), QStringLiteral("xyz"));
        d.saveButton()->click();
        QCOMPARE(f.messages.entries().size(), 1);
        QCOMPARE(f.messages.entries().first().icon, Messages::Icon::Error);
        QVERIFY(d.isVisible());
        QVERIFY(d.progressBar()->isHidden());
        QCOMPARE(storedPassword(f.db(), QStringLiteral("BUDI")), before);
        QCOMPARE(menuRows(f.db(), QStringLiteral("BUDI")), rowsBefore);
    }

    void deleteUser_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("yes");
        for (const Backend b : TestDatabase::backends()) {
            QTest::newRow(QByteArray(TestDatabase::name(b)) + " yes") << b << true;
            QTest::newRow(QByteArray(TestDatabase::name(b)) + " no") << b << false;
        }
    }
    void deleteUser()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, yes);
        Fixture f(backend);
        addBudi(f.db());
        TFrSetupMenu list(f.env);
        QVERIFY(selectUser(list, QStringLiteral("BUDI")));
        const QStringList administrator = menuRows(f.db(), QStringLiteral("SA"));
        QVERIFY(!administrator.isEmpty());
        f.messages.answer(yes);
        list.deleteButton()->click();
        QCOMPARE(f.messages.entries().size(), 1);
        const RecordingMessages::Entry asked = f.messages.entries().first();
        QVERIFY(asked.question);
        QCOMPARE(asked.text, QStringLiteral("Anda yakin User : BUDI dihapus ?"));
        QCOMPARE(asked.caption, QStringLiteral("Peringatan"));
        QCOMPARE(asked.icon, Messages::Icon::Warning);
        QCOMPARE(storedPassword(f.db(), QStringLiteral("BUDI")).isEmpty(), yes);
        QCOMPARE(menuRows(f.db(), QStringLiteral("BUDI")).isEmpty(), yes);
        QCOMPARE(checkLogin(f.db(), QStringLiteral("BUDI"), QStringLiteral("budi1")), !yes);
        QCOMPARE(list.grid()->rowCount(), yes ? 1 : 2);
        // Another user's rows stay.
        QCOMPARE(menuRows(f.db(), QStringLiteral("SA")), administrator);
    }

    void failedDeleteKeepsUser_data() { test::addBackendRows(); }
    void failedDeleteKeepsUser()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        addBudi(f.db());
        refuse(f.db(), QStringLiteral("delete"), QStringLiteral("dbFlMenu"));
        TFrSetupMenu list(f.env);
        QVERIFY(selectUser(list, QStringLiteral("BUDI")));
        f.messages.answer(true);
        list.deleteButton()->click();
        QCOMPARE(f.messages.entries().size(), 2);
        QCOMPARE(f.messages.entries().last().icon, Messages::Icon::Error);
        QVERIFY(checkLogin(f.db(), QStringLiteral("BUDI"), QStringLiteral("budi1")));
        QCOMPARE(menuRows(f.db(), QStringLiteral("BUDI")).size(), 3);
        QCOMPARE(list.grid()->rowCount(), 2);
    }

    void emptyUserList()
    {
        Fixture f(Backend::SQLite);
        f.db().exec(QStringLiteral("delete from dbFlPass"));
        TFrSetupMenu list(f.env);
        list.deleteButton()->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Daftar User sudah kosong")});
        QCOMPARE(f.messages.entries().first().caption, QStringLiteral("Informasi"));
        QCOMPARE(f.messages.entries().first().icon, Messages::Icon::Information);
    }

    void setPeriod_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("shown");
        for (const Backend b : TestDatabase::backends()) {
            // SA has a period row (updated); BUDI has none (inserted).
            QTest::newRow(QByteArray(TestDatabase::name(b)) + " update") << b << "SA"
                                                                         << "3 2007";
            QTest::newRow(QByteArray(TestDatabase::name(b)) + " insert") << b << "BUDI"
                                                                         << " ";
        }
    }
    void setPeriod()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, user);
        QFETCH(QString, shown);
        Fixture f(backend);
        addBudi(f.db());
        if (user == u"SA")
            f.db().exec(QStringLiteral("update dbPeriode set Bulan='11', Tahun='2008'"));
        admin::registerWindows();
        master::registerWindows();
        test::registerTradePlaceholders();
        DialogRunner::setHook([user](QDialog &d) -> int {
            auto *login = qobject_cast<TfrLogin *>(&d);
            if (!login)
                return QDialog::Rejected;
            login->userNameEdit()->setText(user);
            login->kunciEdit()->setText(user == u"SA" ? TestDatabase::adminPassword()
                                                      : QStringLiteral("budi1"));
            return QDialog::Accepted;
        });
        TFrUtama w(f.env);
        w.show();
        QTRY_COMPARE(f.session.userName, user);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.MyAppHandler(code(Access::Purchases));
        w.MyAppHandler(code(Access::Sales));
        w.MyAppHandler(code(Access::Groups)); // a list, which asks before it closes
        QCOMPARE(w.mdiArea()->subWindowList().size(), 3);

        QString seen;
        onDialog<TfrSetUpPeriode>([&seen](TfrSetUpPeriode &d) {
            seen = d.month()->text() + u' ' + d.year()->text();
            QCOMPARE(d.windowTitle(), QStringLiteral("Setup Periode"));
            QCOMPARE(focused(), d.month());
            retype(d.month(), QStringLiteral("3"));
            enter(d.month());
            QCOMPARE(focused(), d.year());
            retype(d.year(), QStringLiteral("2007"));
            enter(d.year());
            QCOMPARE(focused(), d.okButton());
            enter(d.okButton());
        });
        w.MyAppHandler(code(Access::Periods));
        QCOMPARE(seen, user == u"SA" ? QStringLiteral("11 2008") : shown);
        QVERIFY(f.messages.entries().isEmpty());
        const RowSet rows = f.db().query(
            QStringLiteral("select Bulan, Tahun from dbPeriode where Pemakai=:0"), {user});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, u"Bulan"), QStringLiteral("03"));
        QCOMPARE(rows.text(0, u"Tahun"), QStringLiteral("2007"));
        QCOMPARE(f.session.workingMonth, QStringLiteral("03"));
        QCOMPARE(f.session.workingYear, QStringLiteral("2007"));
        QCOMPARE(f.session.periodStart, QDate(2007, 3, 1));
        QCOMPARE(w.panelText(2), QStringLiteral("Periode 03/2007"));
        // Every child closed, and none asked first.
        QCOMPARE(w.mdiArea()->subWindowList().size(), 0);
    }

    void periodChecks_data()
    {
        QTest::addColumn<QString>("bulan");
        QTest::addColumn<QString>("tahun");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("month 13") << "13"
                                  << ""
                                  << "Penulisan Bulan Tidak Sesuai !"
                                  << "Bulan";
        QTest::newRow("month 0") << "0"
                                 << ""
                                 << "Penulisan Bulan Tidak Sesuai !"
                                 << "Bulan";
        QTest::newRow("year 1899") << "12"
                                   << "1899"
                                   << "Penulisan Tahun minimal 1900 dan maksimal 9999 !"
                                   << "Tahun";
        QTest::newRow("year empty") << "1"
                                    << ""
                                    << "Penulisan Tahun minimal 1900 dan maksimal 9999 !"
                                    << "Tahun";
        QTest::newRow("fine") << "12"
                              << "9999"
                              << ""
                              << "";
    }
    void periodChecks()
    {
        QFETCH(QString, bulan);
        QFETCH(QString, tahun);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f(Backend::SQLite);
        TfrSetUpPeriode d(f.env, nullptr);
        activate(&d);
        retype(d.month(), bulan);
        enter(d.month());
        if (f.messages.entries().isEmpty()) {
            retype(d.year(), tahun);
            enter(d.year());
        }
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(focused()->objectName(), focus);
            // "Ok" refuses the same period and stores nothing.
            f.messages.clear();
            d.okButton()->click();
            QCOMPARE(f.messages.texts(), QStringList{message});
            QVERIFY(d.isVisible());
            QCOMPARE(f.db()
                         .query(QStringLiteral("select Bulan from dbPeriode where Pemakai='SA'"))
                         .text(0, u"Bulan"),
                     QStringLiteral("03"));
        }
        // Escape closes without a check.
        f.messages.clear();
        test::key(Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QVERIFY(f.messages.entries().isEmpty());
    }

    void lockPeriod_data() { test::addBackendRows(); }
    void lockPeriod()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        Clock::set([] { return QDateTime(QDate(2010, 5, 5), QTime(9, 0)); });
        f.db().exec(
            QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('01', '2006')"));
        const auto locks = [&f] {
            const RowSet rows = f.db().query(
                QStringLiteral("select Bulan, Tahun from dbLockPeriode order by Tahun, Bulan"));
            QStringList out;
            for (qsizetype r = 0; r < rows.size(); ++r)
                out.append(rows.text(r, u"Tahun") + u'/' + rows.text(r, u"Bulan"));
            return out;
        };
        const auto checkedMonths = [](TFrLockPeriod &d) {
            QStringList out;
            for (int i = 0; i < d.months()->count(); ++i)
                if (d.months()->item(i)->checkState() == Qt::Checked)
                    out.append(d.months()->item(i)->text());
            return out;
        };
        {
            TFrLockPeriod d(f.env);
            activate(&d);
            QCOMPARE(d.windowTitle(), QStringLiteral("Lock Periode"));
            QCOMPARE(d.year()->value(), 2010);
            QCOMPARE(d.months()->count(), 12);
            QCOMPARE(d.months()->item(10)->text(), QStringLiteral("Nopember"));
            QCOMPARE(focused(), d.year());
            retype(d.year(), QStringLiteral("2007"));
            enter(d.year());
            QCOMPARE(focused(), d.months());
            d.months()->setCurrentRow(2);
            QTest::keyClick(d.months(), Qt::Key_Space);
            QTest::keyClick(d.months(), Qt::Key_Down);
            QTest::keyClick(d.months(), Qt::Key_Space);
            enter(d.months());
            QCOMPARE(focused(), d.lockButton());
            enter(d.lockButton());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(locks(), QStringList({QStringLiteral("2006/01"), QStringLiteral("2007/03"),
                                       QStringLiteral("2007/04")}));
        {
            TFrLockPeriod d(f.env);
            activate(&d);
            QVERIFY(checkedMonths(d).isEmpty());
            d.year()->setValue(2007);
            QCOMPARE(checkedMonths(d),
                     QStringList({QStringLiteral("Maret"), QStringLiteral("April")}));
            d.months()->setFocus();
            d.months()->setCurrentRow(3);
            QTest::keyClick(d.months(), Qt::Key_Space);
            d.lockButton()->click();
        }
        QCOMPARE(locks(), QStringList({QStringLiteral("2006/01"), QStringLiteral("2007/03")}));
        {
            TFrLockPeriod d(f.env);
            d.year()->setValue(2007);
            QCOMPARE(checkedMonths(d), QStringList{QStringLiteral("Maret")});
            d.year()->setValue(2008);
            QVERIFY(checkedMonths(d).isEmpty());
            activate(&d);
            QTest::keyClick(d.year(), Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        }
        QVERIFY(f.messages.entries().isEmpty());
    }

    void failedLockChangesNothing_data() { test::addBackendRows(); }
    void failedLockChangesNothing()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        f.db().exec(
            QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('01', '2007')"));
        refuse(f.db(), QStringLiteral("insert"), QStringLiteral("dbLockPeriode"),
               QStringLiteral("new.Bulan = '04'"));
        TFrLockPeriod d(f.env);
        activate(&d);
        d.year()->setValue(2007);
        d.months()->item(2)->setCheckState(Qt::Checked);
        d.months()->item(3)->setCheckState(Qt::Checked);
        d.lockButton()->click();
        QCOMPARE(f.messages.entries().size(), 1);
        QCOMPARE(f.messages.entries().first().icon, Messages::Icon::Error);
        QVERIFY(d.isVisible());
        const RowSet rows = f.db().query(QStringLiteral("select Bulan from dbLockPeriode"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, u"Bulan"), QStringLiteral("01"));
    }

    void firmDetails_data() { test::addBackendRows(); }
    void firmDetails()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        f.db().exec(QStringLiteral("update dbkoneksi set koneksi1='PT Lama', koneksi5='Ani'"));
        f.session.firmTexts[1] = QStringLiteral("PT Lama");
        {
            TfrSetUpPerusahaan d(f.env);
            activate(&d);
            QCOMPARE(d.windowTitle(), QStringLiteral("Setup Perusahaan"));
            QCOMPARE(d.field(1)->text(), QStringLiteral("PT Lama"));
            QCOMPARE(d.field(5)->text(), QStringLiteral("Ani"));
            QCOMPARE(focused(), d.field(1));
            const QStringList typed{QStringLiteral("PT Baru"), QStringLiteral("Jl. Mawar 5"),
                                    QStringLiteral("Bandung"), QStringLiteral("022-123"),
                                    QStringLiteral("Budi")};
            for (int i = 1; i <= 5; ++i) {
                QCOMPARE(focused(), d.field(i));
                retype(d.field(i), typed[i - 1]);
                enter(d.field(i));
            }
            // The firm's NPWP, typed in the old form of 15 digits, becomes 16.
            QCOMPARE(focused(), d.npwp());
            QCOMPARE(d.npwp()->text(), QStringLiteral("0013456789012000"));
            retype(d.npwp(), QStringLiteral("02.345.678.9-012.000"));
            enter(d.npwp());
            QCOMPARE(d.npwp()->text(), QStringLiteral("0023456789012000"));
            QCOMPARE(focused(), d.nitku());
            enter(d.nitku());
            QCOMPARE(focused(), d.openOrdersCount());
            enter(d.openOrdersCount());
            QCOMPARE(focused(), d.okButton());
            // The NITKU still names the old NPWP: refused, the caret in it.
            enter(d.okButton());
            QCOMPARE(f.messages.texts(), QStringList{taxid::nitkuMessage()});
            QCOMPARE(focused(), d.nitku());
            QVERIFY(d.result() != int(QDialog::Accepted));
            f.messages.clear();
            retype(d.nitku(), QStringLiteral("0023456789012000000001"));
            enter(d.nitku());
            enter(d.openOrdersCount());
            QCOMPARE(focused(), d.okButton());
            enter(d.okButton());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const RowSet rows = f.db().query(QStringLiteral("select * from dbkoneksi"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, u"koneksi1"), QStringLiteral("PT Baru"));
        QCOMPARE(rows.text(0, u"koneksi2"), QStringLiteral("Jl. Mawar 5"));
        QCOMPARE(rows.text(0, u"koneksi3"), QStringLiteral("Bandung"));
        QCOMPARE(rows.text(0, u"koneksi4"), QStringLiteral("022-123"));
        QCOMPARE(rows.text(0, u"koneksi5"), QStringLiteral("Budi"));
        QCOMPARE(rows.text(0, u"NPWP"), QStringLiteral("0023456789012000"));
        QCOMPARE(rows.text(0, u"NITKU"), QStringLiteral("0023456789012000000001"));
        // The running program keeps what it read at start-up.
        QCOMPARE(f.session.firmTexts[1], QStringLiteral("PT Lama"));

        QCOMPARE(rows.integer(0, u"PlafondHitungSO"), qint64(1));

        f.db().exec(QStringLiteral("delete from dbkoneksi"));
        TfrSetUpPerusahaan empty(f.env);
        QVERIFY(empty.field(1)->text().isEmpty());
        empty.field(1)->setText(QStringLiteral("PT Lain"));
        empty.okButton()->click();
        QVERIFY(f.db().query(QStringLiteral("select * from dbkoneksi")).isEmpty());
        QVERIFY(f.messages.entries().isEmpty());
    }

    // "Setup Perusahaan" shows whether open sales orders count toward a
    // customer's credit limit; the space bar turns it over and "Ok" stores
    // it with the rest, which the order's credit check reads.
    void openOrdersCountSetting_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("stored");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s on", TestDatabase::name(b)) << b << 1;
            QTest::addRow("%s off", TestDatabase::name(b)) << b << 0;
        }
    }
    void openOrdersCountSetting()
    {
        QFETCH(Backend, backend);
        QFETCH(int, stored);
        Fixture f(backend);
        f.db().exec(QStringLiteral("update dbkoneksi set koneksi1='PT Lama', PlafondHitungSO=:0"),
                    {stored});
        TfrSetUpPerusahaan d(f.env);
        activate(&d);
        QCOMPARE(d.openOrdersCount()->isChecked(), stored != 0);
        for (int i = 1; i <= 5; ++i)
            enter(d.field(i));
        enter(d.npwp());
        enter(d.nitku());
        QCOMPARE(focused(), d.openOrdersCount());
        QTest::keyClick(d.openOrdersCount(), Qt::Key_Space);
        enter(d.openOrdersCount());
        QCOMPARE(focused(), d.okButton());
        enter(d.okButton());
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const RowSet rows =
            f.db().query(QStringLiteral("select koneksi1, PlafondHitungSO from dbkoneksi"));
        QCOMPARE(rows.integer(0, u"PlafondHitungSO"), qint64(1 - stored));
        QCOMPARE(rows.text(0, u"koneksi1"), QStringLiteral("PT Lama"));
    }
};

STOK_TEST_MAIN(TestAdmin)
#include "tst_admin.moc"
