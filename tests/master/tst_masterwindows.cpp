/*
 * Drives the master list windows for groups, subgroups, goods, customers, suppliers and
 * controllers by keyboard and mouse, as a user would, against a test database on each backend, and
 * checks both what they show and what they write. Each test builds a Desk and opens a window by
 * its access number. It then queues one handler for each modal dialog the next key or click will
 * open, and compares the recorded messages, the focus and rows read back with SQL. The helpers in
 * the anonymous namespace read the listed codes and send header clicks, and cleanup resets the
 * clock that the deactivation test fixes.
 */
#include "core/clock.h"
#include "database/database.h"
#include "master/goods.h"
#include "master/goodsdialog.h"
#include "master/master.h"
#include "testmain.h"
#include "widgets/numberedit.h"
#include "master/openingstockdialog.h"
#include "master/members.h"
#include "master/printdialog.h"
#include "master/rowdetails.h"
#include "master/recorddialog.h"
#include "recordingmessages.h"
#include "reports/preview/tfmpreview.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "testdatabase.h"
#include "masterdesk.h"
#include "numberlocale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace stok;
using namespace stok::master;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;
using namespace stok::test;

namespace {

// Access numbers passed to desk.open and to WindowRegistry::find to pick a list window; here they
// serve only as keys.
enum Access {
    Groups = 11,
    SubGroups = 12,
    Goods = 13,
    Customers = 14,
    Suppliers = 15,
    Controllers = 19
};

// Collects the code of every row the model holds, in model order, using the field name of the
// description's code column; tests compare the result with codes read by SQL, so the order matters
// as much as the set.
QStringList listedCodes(MasterListWindow &w)
{
    QStringList codes;
    const QString field = w.description().columns[w.description().codeColumn].field;
    for (int r = 0; r < w.model().rowCount(); ++r)
        codes.append(w.model().value(r, field).toString());
    return codes;
}

// Reads the code field of the window's current record, the row under the grid cursor; text(0, ...)
// takes the first row of that record.
QString currentCode(MasterListWindow &w)
{
    return w.currentRecord().text(0, w.description().columns[w.description().codeColumn].field);
}

// Sends a real left click to the header viewport so that the window's own title-click handling
// runs, rather than calling a sort directly.
void clickTitle(MasterListWindow &w, int column)
{
    QHeaderView *header = w.grid()->horizontalHeader();
    // sectionViewportPosition gives the section's left edge in viewport coordinates; 5 pixels in
    // and half the header height lands inside the title rather than on its border.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

} // namespace

class TestMasterWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the window factories once, before any test opens a window by access number.
    void initTestCase() { registerWindows(); }
    // Runs after every test function and data row; clearing the clock undoes the fixed date that
    // deactivation sets, so later tests see the real time again.
    void cleanup() { Clock::set({}); }

    // One row per window and backend, with the object name, caption, search label and row count
    // each list must show when it opens.
    void opensFromTheMenu_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("rows");
        // The backend name prefixes each row tag, so a failure shows which database it ran on.
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " groups") << b << int(Groups) << "TFrGroup"
                                         << "Group"
                                         << "Cari Data Berdasarkan [ Kode ]" << 4;
            QTest::newRow(n + " subgroups") << b << int(SubGroups) << "TFrSGroup"
                                            << "Sub Group"
                                            << "Cari Data Berdasarkan [ KODE ]" << 8;
            QTest::newRow(n + " goods") << b << int(Goods) << "TFrBarang"
                                        << "Master Barang Dasar"
                                        << "Cari Data Berdasarkan [ Kode ]" << 31;
            QTest::newRow(n + " customers") << b << int(Customers) << "TFrCustomer"
                                            << "Customer"
                                            << "Cari Data Berdasarkan [ Nama Customer ]" << 6;
            QTest::newRow(n + " suppliers") << b << int(Suppliers) << "TFrSupplier"
                                            << "Supplier"
                                            << "Cari Data Berdasarkan [ Nama ]" << 4;
            QTest::newRow(n + " controllers") << b << int(Controllers) << "TFrController"
                                              << "Controller"
                                              << "Cari Data Berdasarkan [ Nama Controller ]" << 3;
        }
    }
    // Checks each list's first state: the footer reads the row count, the cursor is on the first
    // row, and the search box holds the focus so typing searches at once.
    void opensFromTheMenu()
    {
        QFETCH(Backend, backend);
        QFETCH(int, access);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(int, rows);
        Desk desk(backend);
        // desk.open goes through the registered window for the access number, as the menu would.
        auto w = desk.open(access);
        QCOMPARE(w->objectName(), className);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->searchLabel()->text(), label);
        QCOMPARE(w->model().rowCount(), rows);
        // The footer has two cells, a fixed label and the number of rows; for the goods list the
        // second reads 31.
        QCOMPARE(w->footerText(0), QStringLiteral("Record "));
        QCOMPARE(w->footerText(1), QString::number(rows));
        QCOMPARE(w->currentRow(), 0);
        QCOMPARE(focused(), w->searchBox());
    }

    // The direction turns on every title click, whichever column is clicked.
    void titleClicksAlternate_data()
    {
        // Each row lists the column indexes clicked in turn and the order by clause expected
        // afterwards. Traced: {1} sorts ascending; {1, 1} flips to descending; in {1, 4} column 4
        // comes from the second click, so it is descending although it was never clicked before;
        // {2, 2, 2} flips three times and ends ascending. The trailing KODEBRG term breaks ties in
        // the same direction.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("order"); // the statement's order of the expected rows
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " once") << b << QList<int>{1} << "NAMABRG asc";
            QTest::newRow(n + " twice") << b << QList<int>{1, 1} << "NAMABRG desc";
            QTest::newRow(n + " then another column")
                << b << QList<int>{1, 4} << "HRGBELI_1 desc, a.KODEBRG desc";
            QTest::newRow(n + " three times")
                << b << QList<int>{2, 2, 2} << "namagrp asc, a.KODEBRG asc";
        }
    }
    // Clicks the titles of the goods list, then checks that the search label names the last
    // clicked column and that the listed codes match an SQL query over active goods (Aktif=0) in
    // the expected order.
    void titleClicksAlternate()
    {
        QFETCH(Backend, backend);
        QFETCH(QList<int>, clicks);
        QFETCH(QString, order);
        Desk desk(backend);
        auto w = desk.open<GoodsListWindow>(Goods);
        for (const int column : clicks)
            clickTitle(*w, column);
        const int last = clicks.last();
        // The search label follows the last clicked column's title, so a search typed next runs on
        // that column.
        QCOMPARE(w->searchLabel()->text(), QStringLiteral("Cari Data Berdasarkan [ %1 ]")
                                               .arg(w->description().columns[last].title));
        QCOMPARE(focused(), w->searchBox());
        // The joins with dbgroup and dbsubgroup keep only goods with a matching group and
        // subgroup, and the list must equal exactly that set.
        const RowSet expected = desk.t->query(
            QStringLiteral("select a.KODEBRG from dbBarang a, dbgroup b, dbsubgroup c where "
                           "a.kodegrp=b.kodegrp and a.kodesubgrp=c.kodesubgrp and a.Aktif=0 "
                           "order by ") +
            order);
        QStringList codes;
        for (qsizetype r = 0; r < expected.size(); ++r)
            codes.append(expected.text(r, u"KODEBRG"));
        QCOMPARE(listedCodes(*w), codes);

        // Typing searches the clicked column.
        type(QStringLiteral("x"));
        w->searchBox()->clear();
        // The first row's value in the clicked column must find at least that row, and the footer
        // must follow the filtered total rather than the full count.
        type(w->model().index(0, last).data().toString());
        QVERIFY(w->model().totalCount() >= 1);
        QCOMPARE(w->footerText(1), QString::number(w->model().totalCount()));
    }

    void search_data() { test::addBackendRows(); }
    // Renames one cable so its name holds an apostrophe, then checks a search by code, a search by
    // name after a title click, and cursor movement from the search box.
    void search()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        // The doubled quote is the SQL escape, so the stored name holds a single apostrophe;
        // searching for "o'n" later checks that a typed quote still finds the row.
        desk.t->exec(QStringLiteral("update dbBarang set NAMABRG='Kabel O''Neil' where "
                                    "KODEBRG='KBL-0102'"));
        auto w = desk.open(Goods);
        // Lower-case text matches upper-case codes: 'kbl-02' lists exactly KBL-0201 and KBL-0202,
        // and the footer says 2.
        type(QStringLiteral("kbl-02"));
        QCOMPARE(listedCodes(*w), (QStringList{"KBL-0201", "KBL-0202"}));
        QCOMPARE(w->footerText(1), QStringLiteral("2"));
        // Column 1 is the name column (NAMABRG, per the order expected in titleClicksAlternate),
        // so the search that follows runs on names.
        clickTitle(*w, 1);
        w->searchBox()->clear();
        // Clearing the box brings back all 31 goods and puts the cursor back on the first row.
        QCOMPARE(w->model().totalCount(), 31);
        QCOMPARE(w->currentRow(), 0);
        type(QStringLiteral("o'n"));
        QCOMPARE(listedCodes(*w), QStringList{"KBL-0102"});
        // The arrow keys move the grid while the caret stays in the search box.
        w->searchBox()->clear();
        // Two Down presses from row 0 land on row 2 although the key events go to the search box.
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(w->currentRow(), 2);
        QCOMPARE(focused(), w->searchBox());
    }

    // Rows per window: the code typed into a new record's code field and the message expected on
    // leaving it. Codes of existing rows give the duplicate message in either case ("kbl-0101" as
    // well as "KBL-0101"); an empty code gives its own message.
    void duplicateCode_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("goods") << int(Goods) << "KBL-0101"
                               << "Kode Barang sudah ada !";
        QTest::newRow("goods, lower case") << int(Goods) << "kbl-0101"
                                           << "Kode Barang sudah ada !";
        QTest::newRow("goods, empty") << int(Goods) << ""
                                      << "Kode Barang Harus di Isi dulu !";
        QTest::newRow("group") << int(Groups) << "ELK"
                               << "Data Sudah Ada !";
        QTest::newRow("group, empty") << int(Groups) << ""
                                      << "Data Tidak Boleh Kosong !";
        QTest::newRow("subgroup") << int(SubGroups) << "KBL"
                                  << "Data Sudah Ada !";
        QTest::newRow("customer") << int(Customers) << "C0001"
                                  << "Data Sudah Ada !";
        QTest::newRow("supplier") << int(Suppliers) << "S0004"
                                  << "Data Sudah Ada !";
        QTest::newRow("controller") << int(Controllers) << "K003"
                                    << "Data Sudah Ada !";
    }
    // Runs on SQLite only. Insert opens the add dialog with the focus on its code field, and
    // leaving that field by Tab or by Enter must show the message and keep the focus there until
    // an unused code is typed.
    void duplicateCode()
    {
        QFETCH(int, access);
        QFETCH(QString, code);
        QFETCH(QString, message);
        Desk desk(Backend::SQLite);
        auto w = desk.open(access);
        // Handlers queued with then are for the dialogs that open next, in order; each must be
        // queued before the key that opens its dialog, because that key press does not return
        // until the modal dialog closes.
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            QWidget *codeField = focused();
            // The field that holds the focus when the add dialog opens is taken as the code field
            // for the rest of the handler.
            QVERIFY(d.isAncestorOf(codeField));
            type(code);
            key(Qt::Key_Tab);
            QCOMPARE(desk.messages.last(), message);
            QCOMPARE(focused(), codeField);
            // Enter leaves the field the same way.
            key(Qt::Key_Return);
            // Two entries, one from Tab and one from Enter, so Enter checks the code the same way
            // Tab does.
            QCOMPARE(desk.messages.entries().size(), 2);
            QCOMPARE(focused(), codeField);
            // A new code passes.
            desk.messages.clear();
            qobject_cast<QLineEdit *>(codeField)->clear();
            type(QStringLiteral("BARU-1"));
            key(Qt::Key_Tab);
            QVERIFY(desk.messages.entries().isEmpty());
            // A free code records no message and lets the focus move to the next field.
            QVERIFY(focused() != codeField);
            key(Qt::Key_Escape);
        });
        // Insert on the list opens the add dialog, and the queued handler runs inside it.
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        // Once Escape closes the dialog the focus is back in the list's search box.
        QCOMPARE(focused(), w->searchBox());
    }

    // Add two records, edit one and delete it, by keyboard alone.
    void keyboardOnly_data()
    {
        // Per window, the table and the code and name columns that nameOf uses to read a record
        // straight from the database.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("nameColumn");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " groups") << b << int(Groups) << "dbGroup"
                                         << "KODEGRP"
                                         << "NAMAGRP";
            QTest::newRow(n + " subgroups") << b << int(SubGroups) << "dbSubGroup"
                                            << "KODESUBGRP"
                                            << "NAMASUBGRP";
            QTest::newRow(n + " customers") << b << int(Customers) << "dbCustomer"
                                            << "KodeCust"
                                            << "NamaCust";
            QTest::newRow(n + " suppliers") << b << int(Suppliers) << "dbSupplier"
                                            << "KodeSupp"
                                            << "NamaSupp";
            QTest::newRow(n + " controllers") << b << int(Controllers) << "dbController"
                                              << "KodeController"
                                              << "NamaController";
        }
    }
    // Adds two records, edits one and deletes it by keys alone, reading the stored names back with
    // SQL after each step.
    void keyboardOnly()
    {
        QFETCH(Backend, backend);
        QFETCH(int, access);
        QFETCH(QString, table);
        QFETCH(QString, codeColumn);
        QFETCH(QString, nameColumn);
        Desk desk(backend);
        auto w = desk.open(access);
        const auto nameOf = [&](const QString &code) {
            const RowSet r = desk.t->query(
                QStringLiteral("select %1 from %2 where %3=:0").arg(nameColumn, table, codeColumn),
                {code});
            return r.isEmpty() ? QStringLiteral("<none>") : r.text(0, nameColumn);
        };

        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Tambah Data"));
            // Both codes are added in one dialog session; 'zz1' checks that a lower-case code is
            // stored upper-case as ZZ1.
            for (const QString &code : {QStringLiteral("zz1"), QStringLiteral("ZZ2")}) {
                type(code);
                // Enter moves from the code field to the name field.
                key(Qt::Key_Return);
                type(QStringLiteral("Nama ") + code.toUpper());
                // Alt+S presses the save button.
                mnemonic(Qt::Key_S);
                // Saved: the dialog stays open, empty, for the next one.
                QVERIFY(d.isVisible());
                QCOMPARE(qobject_cast<QLineEdit *>(focused())->text(), QString());
                // The list's cursor follows each record just saved.
                QCOMPARE(currentCode(*w), code.toUpper());
            }
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        // Both records are in the table once Escape has closed the dialog.
        QCOMPARE(nameOf(QStringLiteral("ZZ1")), QStringLiteral("Nama ZZ1"));
        QCOMPARE(nameOf(QStringLiteral("ZZ2")), QStringLiteral("Nama ZZ2"));
        QCOMPARE(focused(), w->searchBox());

        // locate moves the list cursor to the code, so the Return below edits that record.
        w->locate(QStringLiteral("ZZ1"));
        dialogs.then([&](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Koreksi Data"));
            // In the edit dialog the focus starts on the name field, which is where typing goes.
            auto *name = qobject_cast<QLineEdit *>(focused());
            QCOMPARE(name->text(), QStringLiteral("Nama ZZ1"));
            name->selectAll();
            type(QStringLiteral("Diganti"));
            mnemonic(Qt::Key_S);
        });
        // Return on the list opens the edit dialog for the current row.
        key(Qt::Key_Return);
        QCOMPARE(nameOf(QStringLiteral("ZZ1")), QStringLiteral("Diganti"));
        QCOMPARE(currentCode(*w), QStringLiteral("ZZ1"));

        // Queues a yes for the confirmation question that Delete asks.
        desk.messages.answer(true);
        key(Qt::Key_Delete);
        // The question names both the code and the changed name, so it reads the record as it was
        // just saved.
        QCOMPARE(desk.messages.last(),
                 QStringLiteral("Anda yakin NO ZZ1 dan Nama Diganti dihapus ?"));
        QCOMPARE(desk.messages.entries().last().caption, QStringLiteral("Peringatan"));
        // Yes removed the row from both the table and the list.
        QCOMPARE(nameOf(QStringLiteral("ZZ1")), QStringLiteral("<none>"));
        QVERIFY(!listedCodes(*w).contains(QStringLiteral("ZZ1")));
        QVERIFY(dialogs.allRun());
    }

    // Alt+K opens the edit dialog and Alt+E asks to close: no two buttons
    // of a list share a letter.
    void accelerators_data()
    {
        // The partner lists whose edit and exit buttons Alt+K and Alt+E must reach.
        QTest::addColumn<int>("access");
        QTest::newRow("customers") << int(Customers);
        QTest::newRow("suppliers") << int(Suppliers);
        QTest::newRow("controllers") << int(Controllers);
    }
    // The handler records the dialog's title and rejects it, so the Alt+K check does not depend on
    // saving.
    void accelerators()
    {
        QFETCH(int, access);
        Desk desk(Backend::SQLite);
        auto w = desk.open(access);
        Dialogs dialogs;
        QString title;
        dialogs.then([&](QDialog &d) {
            title = d.windowTitle();
            d.reject();
        });
        mnemonic(Qt::Key_K);
        QCOMPARE(title, QStringLiteral("Koreksi Data"));
        // Opening the edit dialog asks nothing.
        QVERIFY(desk.messages.entries().isEmpty());
        // Alt+E reaches the exit button, which asks before closing.
        mnemonic(Qt::Key_E);
        QCOMPARE(desk.messages.last(), QStringLiteral("Anda yakin keluar Modul ?"));
        QVERIFY(w->isVisible()); // No is the default
        QVERIFY(dialogs.allRun());
    }

    // The record dialogs show a long text (a 255-character address) across
    // about sixty characters, not a sliver.
    void dialogWidths_data()
    {
        // Per window, the column whose field must be wide; for customers and suppliers it is the
        // address.
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("column");
        QTest::newRow("groups") << int(Groups) << "NAMAGRP";
        QTest::newRow("subgroups") << int(SubGroups) << "NAMASUBGRP";
        QTest::newRow("customers") << int(Customers) << "Alamat";
        QTest::newRow("suppliers") << int(Suppliers) << "Alamat";
        QTest::newRow("controllers") << int(Controllers) << "NamaController";
    }
    // Opens the add dialog and measures the field; when the check fails, the width in pixels is
    // printed.
    void dialogWidths()
    {
        QFETCH(int, access);
        QFETCH(QString, column);
        Desk desk(Backend::SQLite);
        auto w = desk.open(access);
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            // The cast takes the add dialog of these windows to be a RecordDialog; field looks up
            // the edit by its column name.
            QLineEdit *field = static_cast<RecordDialog &>(d).field(column);
            QVERIFY(field && field->isVisible());
            // averageCharWidth times 60 scales the bound with the font: a 7-pixel average needs at
            // least 420 pixels.
            QVERIFY2(field->width() >= field->fontMetrics().averageCharWidth() * 60,
                     qPrintable(QString::number(field->width())));
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
    }

    // Alt+S with an empty code saves nothing and says nothing: there is no message, the dialog
    // stays open, and the group list keeps its 4 rows.
    void saveWithEmptyCode()
    {
        Desk desk(Backend::SQLite);
        auto w = desk.open(Groups);
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            mnemonic(Qt::Key_S);
            QVERIFY(desk.messages.entries().isEmpty());
            QVERIFY(d.isVisible());
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        QCOMPARE(w->model().totalCount(), 4);
    }

    // What the partner dialogs write besides what they show.
    void partnerFields_data()
    {
        // setup runs before the window opens to put values into columns the dialog does not show;
        // column and typed, when set, change one field; check must then count exactly one row.
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("column"); // typed into, when not empty
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("check"); // must count one row afterwards
        // '30.7' in the due-days field is stored as 30, its whole part.
        QTest::newRow("credit term: the whole part")
            << int(Customers) << "C0002"
            << ""
            << "JatuhTempo"
            << "30.7"
            << "select count(*) as n from dbCustomer where KodeCust='C0002' and JatuhTempo=30";
        // Read with ',' as the group separator, '1,250,000.50' is stored as 1250000.5.
        QTest::newRow("credit limit")
            << int(Customers) << "C0002"
            << ""
            << "Plafond"
            << "1,250,000.50"
            << "select count(*) as n from dbCustomer where KodeCust='C0002' and "
               "Plafond=1250000.5";
        // The update has no where clause, so every customer gets these values; the check looks
        // only at C0002 after it has been saved.
        QTest::newRow("customer columns no window edits are kept")
            << int(Customers) << "C0002"
            << "update dbCustomer set Toleransi=5, Plafon=7, Person='Budi', Kepada='Bapak'"
            << ""
            << ""
            << "select count(*) as n from dbCustomer where KodeCust='C0002' and Toleransi=5 "
               "and Plafon=7 and Person='Budi' and Kepada='Bapak'";
        QTest::newRow("supplier tax number is kept")
            << int(Suppliers) << "S0002"
            << "update dbSupplier set NPWP='01.234', Rekening='123'"
            << ""
            << ""
            << "select count(*) as n from dbSupplier where KodeSupp='S0002' and "
               "NPWP='01.234' and Rekening='123'";
        // Only the name changes; the check also requires the address set here and the existing
        // city to remain.
        QTest::newRow("controller address is kept")
            << int(Controllers) << "K002"
            << "update dbController set Alamat='Jl. Tetap 9' where KodeController='K002'"
            << "NamaController"
            << "Dewi L."
            << "select count(*) as n from dbController where KodeController='K002' and "
               "Alamat='Jl. Tetap 9' and Kota='Jakarta' and NamaController='Dewi L.'";
    }
    // Locates the record, lets the handler edit and save it, and then counts the rows of the check
    // query.
    void partnerFields()
    {
        QFETCH(int, access);
        QFETCH(QString, code);
        QFETCH(QString, setup);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, check);
        Desk desk(Backend::SQLite);
        // An empty setup means no preparation.
        if (!setup.isEmpty())
            desk.t->exec(setup);
        auto w = desk.open(access);
        w->locate(code);
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            if (!column.isEmpty()) {
                QLineEdit *field = static_cast<RecordDialog &>(d).field(column);
                // Focusing and selecting the field makes the typed text replace its whole content.
                field->setFocus();
                field->selectAll();
                type(typed);
            }
            mnemonic(Qt::Key_S);
        });
        // Return opens the edit dialog for the located record.
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(desk.count(check), 1);
    }

    // A number the dialog cannot read in the user's locale is refused when
    // the field is left and when the record is saved; the stored value stays
    // until the text reads.
    void unreadableNumberRefused_data()
    {
        // Per locale: a text that locale cannot read, a text it reads as 1250000.5, and the
        // message showing the format it expects.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("message");
        QTest::newRow("C") << "C"
                           << "1,5"
                           << "1,250,000.50"
                           << "Gunakan format 1,234.50";
        QTest::newRow("id_ID") << "id_ID"
                               << "1250000.50"
                               << "1.250.000,50"
                               << "Gunakan format 1.234,50";
    }
    void unreadableNumberRefused()
    {
        QFETCH(QString, locale);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        QFETCH(QString, message);
        // Kept alive for the whole test, so the dialog reads numbers as the row's locale writes
        // them.
        const NumberLocale numbers(locale);
        Desk desk(Backend::SQLite);
        // The credit limit before any edit, as text for binding into the unchanged query.
        const QString stored =
            desk.t->query(QStringLiteral("select Plafond from dbCustomer where KodeCust='C0002'"))
                .fixed(0, u"Plafond")
                .toString();
        // Counts C0002 only when Plafond equals the bound value, so a count of 1 shows what is
        // stored.
        const QString unchanged = QStringLiteral("select count(*) as n from dbCustomer where "
                                                 "KodeCust='C0002' and Plafond=:0");
        auto w = desk.open(Customers);
        w->locate(QStringLiteral("C0002"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            QLineEdit *field = static_cast<RecordDialog &>(d).field(QStringLiteral("Plafond"));
            field->setFocus();
            field->selectAll();
            type(bad);
            // Tabbing out of the bad text shows the format message once and keeps the focus in the
            // field.
            key(Qt::Key_Tab);
            QCOMPARE(desk.messages.texts(), QStringList{message});
            QCOMPARE(focused(), field);
            // Saving repeats the same message, so the list now holds it twice; the field keeps the
            // bad text and the database keeps the old value.
            mnemonic(Qt::Key_S);
            QCOMPARE(desk.messages.texts(), QStringList(2, message));
            QCOMPARE(focused(), field);
            QCOMPARE(field->text(), bad);
            QVERIFY(d.isVisible());
            QCOMPARE(desk.count(unchanged, {stored}), 1);
            field->selectAll();
            // With the readable text the save goes through and adds no message, which the size
            // check of 2 after the dialog confirms.
            type(good);
            mnemonic(Qt::Key_S);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(desk.messages.texts().size(), 2);
        // Both good texts read as 1250000.5: '1,250,000.50' in C and '1.250.000,50' in id_ID.
        QCOMPARE(desk.count(unchanged, {QStringLiteral("1250000.5")}), 1);
    }

    // Per window and backend, a record in use and the message that refuses its delete; use inserts
    // a transaction row pointing at the record, and where it is empty the test database already
    // refers to the record.
    void deleteRefused_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " goods") << b << int(Goods) << "KBL-0101"
                                        << ""
                                        << "Proses Gagal !, Barang Berkaitan dengan transaksi";
            QTest::newRow(n + " group") << b << int(Groups) << "ELK"
                                        << ""
                                        << "Proses Gagal !, Group berkaitan dengan master Barang";
            QTest::newRow(n + " subgroup")
                << b << int(SubGroups) << "DUS"
                << ""
                << "Proses Gagal !, Sub Group berkaitan dengan master Barang";
            QTest::newRow(n + " customer")
                << b << int(Customers) << "C0003"
                << "insert into dbJual(NOBUKTI, KODECUST) values ('J1', 'C0003')"
                << "Proses Gagal !, Customer Berkaitan dengan transaksi";
            QTest::newRow(n + " supplier")
                << b << int(Suppliers) << "S0003"
                << "insert into dbBeli(NOBUKTI, KODESUPP) values ('B1', 'S0003')"
                << "Proses Gagal !, Supplier Berkaitan dengan transaksi";
            QTest::newRow(n + " controller")
                << b << int(Controllers) << "K003"
                << "insert into dbSO(NOBUKTI, KODECUST, KodeController) values ('S1', "
                   "'C0001', 'K003')"
                << "Proses Gagal !, Customer Berkaitan dengan transaksi";
        }
    }
    // Answering yes to the question still deletes nothing: the list keeps its total and can locate
    // the code again.
    void deleteRefused()
    {
        QFETCH(Backend, backend);
        QFETCH(int, access);
        QFETCH(QString, code);
        QFETCH(QString, use);
        QFETCH(QString, message);
        Desk desk(backend);
        if (!use.isEmpty())
            desk.t->exec(use);
        auto w = desk.open(access);
        // Row total before the attempt, compared after it.
        const int rows = w->model().totalCount();
        w->locate(code);
        QCOMPARE(currentCode(*w), code);
        desk.messages.answer(true);
        key(Qt::Key_Delete);
        // Two messages: the confirmation question first, then the refusal.
        QCOMPARE(desk.messages.entries().size(), 2);
        QVERIFY(desk.messages.entries()[0].question);
        // The question starts with the code; the name after it differs per window, so only the
        // prefix is checked.
        QVERIFY(desk.messages.entries()[0].text.startsWith(QStringLiteral("Anda yakin NO ") + code +
                                                           QStringLiteral(" dan Nama ")));
        QCOMPARE(desk.messages.last(), message);
        QCOMPARE(w->model().totalCount(), rows);
        QVERIFY(w->model().locate(code) >= 0);

        // No: nothing happens.
        desk.messages.clear();
        // locate again so the cursor is on the record before the second Delete.
        w->locate(code);
        key(Qt::Key_Delete);
        // Since the messages were cleared before, the single entry is the question, and no refusal
        // follows it.
        QCOMPARE(desk.messages.entries().size(), 1);
    }

    // A search that matches nothing leaves zero rows; Delete and Return then report the empty list
    // instead of acting, and the focus ends on the grid.
    void emptyList()
    {
        Desk desk(Backend::SQLite);
        auto w = desk.open(Groups);
        type(QStringLiteral("tidak ada"));
        QCOMPARE(w->footerText(1), QStringLiteral("0"));
        key(Qt::Key_Delete);
        QCOMPARE(desk.messages.last(), QStringLiteral("Tabel Kosong"));
        QCOMPARE(desk.messages.entries().last().caption, QStringLiteral("Informasi"));
        key(Qt::Key_Return);
        // Return on an empty list gives its own message instead of opening an edit dialog.
        QCOMPARE(desk.messages.last(), QStringLiteral("Data Gudang Kosong !"));
        QCOMPARE(focused(), w->grid());
    }

    // Builds the customers window by hand inside a QMdiArea, to check that closing asks first and
    // that a yes removes both the window and its MDI frame.
    void closeAsks()
    {
        Desk desk(Backend::SQLite);
        QMdiArea area;
        auto *w = qobject_cast<MasterListWindow *>(
            WindowRegistry::instance().find(Customers)->create(desk.env, &area));
        // With delete-on-close, closing the widget deletes it, which the QPointer below sees as
        // null.
        w->setAttribute(Qt::WA_DeleteOnClose);
        // A QPointer to the frame turns null once the sub-window is destroyed.
        QPointer<QMdiSubWindow> frame = area.addSubWindow(w);
        activate(&area);
        frame->showMaximized();
        w->setFocus();
        QPointer<MasterListWindow> alive(w);
        // Before any answer is queued, Escape asks to exit and the window stays.
        key(Qt::Key_Escape);
        QCOMPARE(desk.messages.last(), QStringLiteral("Anda yakin keluar Modul ?"));
        QCOMPARE(desk.messages.entries().last().caption, QStringLiteral("Keluar Modul"));
        QCOMPARE(desk.messages.entries().last().icon, Messages::Icon::Stop);
        QVERIFY(alive && alive->isVisible());
        desk.messages.answer(true);
        // The exit button's caption is K&eluar, where the & marks its Alt letter.
        QTest::mouseClick(w->button(QStringLiteral("K&eluar")), Qt::LeftButton);
        // QTRY_VERIFY keeps running the event loop, because WA_DeleteOnClose deletes through
        // deleteLater rather than at once.
        QTRY_VERIFY(!alive);
        QTRY_VERIFY(!frame);
    }

    void goodsDialog_data() { test::addBackendRows(); }
    // Adds a goods item by keys through the goods dialog, edits another and deletes the new one,
    // checking the stored columns each time.
    void goodsDialog()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        // Sets a discount first, so the edit below can check that it is loaded and written back as
        // 5.
        desk.t->exec(QStringLiteral("update dbBarang set DISKONTOKO=5 where KODEBRG='KBL-0201'"));
        auto w = desk.open<GoodsListWindow>(Goods);
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            auto &g = static_cast<GoodsDialog &>(d);
            QCOMPARE(d.windowTitle(), QStringLiteral("Input Master Barang"));
            // A fresh dialog starts with unit 1 as Pcs and an empty group name shown as '[]'.
            QCOMPARE(g.unit(1)->text(), QStringLiteral("Pcs"));
            QCOMPARE(g.groupName()->text(), QStringLiteral("[]"));
            type(QStringLiteral("brg-baru"));
            key(Qt::Key_Return);
            type(QStringLiteral("Barang Baru"));
            key(Qt::Key_Return);
            // Lower-case 'elk' is accepted, shown upper-case, and its name appears in brackets.
            type(QStringLiteral("elk"));
            key(Qt::Key_Return);
            QCOMPARE(g.group()->text(), QStringLiteral("ELK"));
            QCOMPARE(g.groupName()->text(), QStringLiteral("[ Elektronik ]"));
            type(QStringLiteral("LMP"));
            key(Qt::Key_Return);
            QCOMPARE(g.subGroupName()->text(), QStringLiteral("[ Lampu ]"));
            // After the subgroup the focus moves to the first buy price.
            QCOMPARE(focused(), g.buyPrice(1));
            type(QStringLiteral("1500"));
            key(Qt::Key_Return);
            type(QStringLiteral("2000"));
            key(Qt::Key_Return);
            // Two Returns pass the buy and sell price of unit 1 and stop at its barcode; one more
            // Return goes on to unit 2.
            QCOMPARE(focused(), g.barcode(1));
            key(Qt::Key_Return);
            QCOMPARE(focused(), g.unit(2));
            type(QStringLiteral("LSN"));
            key(Qt::Key_Return);
            type(QStringLiteral("12"));
            // 12 is the contents of the second unit, which is stored as ISI2.
            mnemonic(Qt::Key_S);
            QVERIFY(d.isVisible());
            // After saving, the dialog resets for the next item: empty code, unit 1 as Pcs with
            // contents 1, and the focus on the code.
            QCOMPARE(g.code()->text(), QString());
            QCOMPARE(g.unit(1)->text(), QStringLiteral("Pcs"));
            QCOMPARE(g.content(1)->value(), Fixed4(1));
            QCOMPARE(focused(), g.code());
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        // The typed code 'brg-baru' was stored upper-case as BRG-BARU.
        RowSet row =
            desk.t->query(QStringLiteral("select * from dbBarang where KODEBRG='BRG-BARU'"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.text(0, u"KODESUBGRP"), QStringLiteral("LMP"));
        QCOMPARE(row.text(0, u"SAT_1"), QStringLiteral("Pcs"));
        QCOMPARE(row.text(0, u"SAT_2"), QStringLiteral("LSN"));
        QCOMPARE(row.fixed(0, u"ISI2"), Fixed4(12));
        QCOMPARE(row.fixed(0, u"HRGJUAL_1"), Fixed4(2000));
        // PEMAKAI holds 'SA', the same value that the January tests filter dbPeriode on.
        QCOMPARE(row.text(0, u"PEMAKAI"), QStringLiteral("SA"));
        QCOMPARE(currentCode(*w), QStringLiteral("BRG-BARU"));

        // An edit loads every unit, the limits and the discount, and writes them back.
        w->locate(QStringLiteral("KBL-0201"));
        dialogs.then([&](QDialog &d) {
            auto &g = static_cast<GoodsDialog &>(d);
            // An existing item's code cannot be changed, so the focus starts on the name.
            QVERIFY(!g.code()->isEnabled());
            QCOMPARE(focused(), g.name());
            QCOMPARE(g.unit(3)->text(), QStringLiteral("DUS"));
            // Unit 3 is DUS, holding 144 of unit 1.
            QCOMPARE(g.content(3)->value(), Fixed4(144));
            QCOMPARE(g.groupName()->text(), QStringLiteral("[ Elektronik ]"));
            g.name()->selectAll();
            type(QStringLiteral("Kabel NYM Baru"));
            mnemonic(Qt::Key_S);
        });
        key(Qt::Key_Return);
        row = desk.t->query(QStringLiteral("select * from dbBarang where KODEBRG='KBL-0201'"));
        QCOMPARE(row.text(0, u"NAMABRG"), QStringLiteral("Kabel NYM Baru"));
        QCOMPARE(row.text(0, u"SAT_3"), QStringLiteral("DUS"));
        // 7800 × 144 × 125 / 100 = 1,123,200 × 125 / 100 = 1,404,000; the edit must keep this
        // stored price although only the name changed.
        QCOMPARE(row.fixed(0, u"HRGJUAL_3"), Fixed4(7800 * 144 * 125 / 100));
        // QNTMAX, the discount and PERKIRAAN come back as they were before the edit.
        QCOMPARE(row.fixed(0, u"QNTMAX"), Fixed4(1000));
        QCOMPARE(row.fixed(0, u"DISKONTOKO"), Fixed4(5));
        QCOMPARE(row.text(0, u"PERKIRAAN"), QStringLiteral("1140"));
        QCOMPARE(currentCode(*w), QStringLiteral("KBL-0201"));

        // A new item has no stock and no lines: it can be deleted.
        w->locate(QStringLiteral("BRG-BARU"));
        desk.messages.answer(true);
        // With a yes queued the new item is removed, so its count drops to 0.
        key(Qt::Key_Delete);
        QCOMPARE(desk.count(QStringLiteral("select count(*) as n from dbBarang where "
                                           "KODEBRG='BRG-BARU'")),
                 0);
        QVERIFY(dialogs.allRun());
    }

    // A group code that is not found opens the group list with the typed text.
    void groupFromBrowse()
    {
        // Three handlers, in order: the goods dialog, the first browse list it opens, and the
        // second one.
        Desk desk(Backend::SQLite);
        auto w = desk.open<GoodsListWindow>(Goods);
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            auto &g = static_cast<GoodsDialog &>(d);
            g.group()->setFocus();
            // 'Bahan' is not a group code, so leaving the field opens the browse list, and
            // accepting there fills in BHN.
            type(QStringLiteral("Bahan"));
            key(Qt::Key_Tab);
            QCOMPARE(g.group()->text(), QStringLiteral("BHN"));
            QCOMPARE(g.groupName()->text(), QStringLiteral("[ Bahan Baku ]"));
            // Cancelled: the focus goes back to the field.
            g.group()->setFocus();
            g.group()->setText(QStringLiteral("???"));
            key(Qt::Key_Tab);
            QCOMPARE(focused(), g.group());
            key(Qt::Key_Escape);
        });
        dialogs.then([](QDialog &browse) {
            // The browse dialog's search box, found by object name, holds the typed text
            // upper-cased.
            auto *search = browse.findChild<QLineEdit *>(QStringLiteral("EditBrows"));
            QVERIFY(search);
            QCOMPARE(search->text(), QStringLiteral("BAHAN"));
            browse.accept();
        });
        dialogs.then([](QDialog &browse) { browse.reject(); });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        // opened records each dialog's class name; skipping the first, the goods dialog, leaves
        // the two browse dialogs.
        QCOMPARE(dialogs.opened.mid(1),
                 (QStringList{"stok::browse::TFrBrows", "stok::browse::TFrBrows"}));
    }

    // Deactivating an item needs zero stock in every warehouse at the end of
    // the current month, over every movement.
    void deactivation_data()
    {
        // stock is a ';'-separated list of statements shaping LOG-0101's dbStock rows, and allowed
        // says whether deactivating it must succeed. zeroFirst clears the opening stock in G01 so
        // only G02 still holds any, and it ends with ';' so a statement can be appended to it.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("allowed");
        const QString zeroFirst = QStringLiteral(
            "update dbStock set QNTAWL=0 where KODEBRG='LOG-0101' and KODEGDG='G01';");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // zeroFirst alone leaves G02 with its opening stock, so the save is refused.
            QTest::newRow(n + " stock in the second warehouse") << b << zeroFirst << false;
            // In month 2 the whole G02 opening quantity is used as material, leaving zero by
            // March.
            QTest::newRow(n + " used up as material")
                << b
                << zeroFirst + "insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTBHN) "
                               "select KODEBRG, KODEGDG, 2, TAHUN, QNTAWL from dbStock where "
                               "KODEBRG='LOG-0101' and KODEGDG='G02'"
                << true;
            QTest::newRow(n + " used up by other costs")
                << b
                << zeroFirst + "insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTBIAYA) "
                               "select KODEBRG, KODEGDG, 3, TAHUN, QNTAWL from dbStock where "
                               "KODEBRG='LOG-0101' and KODEGDG='G02'"
                << true;
            // All opening stock is zero, but 4 produced in G01 in February leave 4 at March, so
            // the save is refused.
            QTest::newRow(n + " produced")
                << b
                << "update dbStock set QNTAWL=0 where KODEBRG='LOG-0101';"
                   "insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTPRO) values "
                   "('LOG-0101', 'G01', 2, 2007, 4)"
                << false;
            // January sales of one more than the opening quantity leave -1, which is not zero, so
            // the save is refused.
            QTest::newRow(n + " sold below zero")
                << b
                << zeroFirst + "update dbStock set QNTPNJ=QNTAWL+1 where KODEBRG='LOG-0101' "
                               "and KODEGDG='G02' and BULAN=1"
                << false;
            // Moving G02's rows to 2006 keeps them out of the 2007 count, so the save is allowed.
            QTest::newRow(n + " stock of an earlier year")
                << b
                << zeroFirst + "update dbStock set TAHUN=2006 where KODEBRG='LOG-0101' "
                               "and KODEGDG='G02'"
                << true;
            // A purchase in month 4 comes after March 2007, the fixed clock's month, so it is not
            // counted and the stock is zero.
            QTest::newRow(n + " bought after this month")
                << b
                << "update dbStock set QNTAWL=0 where KODEBRG='LOG-0101';"
                   "insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTPBL) values "
                   "('LOG-0101', 'G02', 4, 2007, 4)"
                << true;
        }
    }
    void deactivation()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, stock);
        QFETCH(bool, allowed);
        // Fixes today to 20 March 2007 so the end of the current month is the end of March;
        // cleanup clears it.
        Clock::set([] { return QDateTime(QDate(2007, 3, 20), QTime(9, 0)); });
        Desk desk(backend);
        // SkipEmptyParts drops the empty piece after a trailing ';'.
        for (const QString &sql : stock.split(u';', Qt::SkipEmptyParts))
            desk.t->exec(sql);
        auto w = desk.open<GoodsListWindow>(Goods);
        w->locate(QStringLiteral("LOG-0101"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            auto &g = static_cast<GoodsDialog &>(d);
            // Ticking inactive and then saving runs the stock check.
            g.inactive()->setChecked(true);
            mnemonic(Qt::Key_S);
            // When refused, the message shows, the dialog stays and Escape closes it; when
            // allowed, the save itself closes the dialog.
            if (!allowed) {
                QCOMPARE(desk.messages.last(),
                         QStringLiteral("Barang yang tidak di aktifkan, stocknya harus = 0 !"));
                QVERIFY(d.isVisible());
                key(Qt::Key_Escape);
            }
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // AKTIF=1 marks the item inactive, the counterpart of the list showing only Aktif=0 rows.
        QCOMPARE(desk.count(QStringLiteral("select count(*) as n from dbBarang where "
                                           "KODEBRG='LOG-0101' and AKTIF=1")),
                 allowed ? 1 : 0);
        // An inactive item leaves the list for the "Tidak Aktif" one.
        QCOMPARE(listedCodes(*w).contains(QStringLiteral("LOG-0101")), !allowed);
        // The inactive box switches the list to inactive goods, where LOG-0101 appears only if it
        // was deactivated.
        w->inactiveBox()->setChecked(true);
        QCOMPARE(listedCodes(*w).contains(QStringLiteral("LOG-0101")), allowed);
    }

    // Choosing a subgroup in the combo filters the goods list at once; Refresh clears the choice
    // and brings back all 31.
    void subGroupFilter()
    {
        Desk desk(Backend::SQLite);
        auto w = desk.open<GoodsListWindow>(Goods);
        QComboBox *box = w->subGroupBox();
        box->setFocus();
        key(Qt::Key_Down); // the combo takes the keys while it has the focus
        // Down from no selection picks the first entry, ALT, which lists its three goods without
        // any message.
        QCOMPARE(box->currentText(), QStringLiteral("ALT"));
        QCOMPARE(listedCodes(*w), (QStringList{"ALT-0101", "ALT-0102", "ALT-0201"}));
        QVERIFY(desk.messages.entries().isEmpty());
        QTest::mouseClick(w->button(QStringLiteral("&Refresh")), Qt::LeftButton);
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(w->model().totalCount(), 31);
        box->setFocus();
        // Escape in the combo still reaches the window's exit question.
        key(Qt::Key_Escape);
        QCOMPARE(desk.messages.last(), QStringLiteral("Anda yakin keluar Modul ?"));
    }

    // The period is not set to '01' here, so Set Qnt shows its message and opens no dialog.
    void setQntOutsideJanuary()
    {
        Desk desk(Backend::SQLite);
        auto w = desk.open<GoodsListWindow>(Goods);
        Dialogs dialogs;
        // Dialogs exists before the click, so opened would record any dialog; it must stay empty.
        QTest::mouseClick(w->button(QStringLiteral("&Set Qnt")), Qt::LeftButton);
        QCOMPARE(desk.messages.last(), QStringLiteral("Set Quantity hanya dibulan Januari !"));
        QVERIFY(dialogs.opened.isEmpty());
    }

    // A value too large to store is refused with the reason; the dialog
    // stays as it was and stores nothing.
    void openingStockOverflow()
    {
        // Sets both the stored period and the session to month 01, so Set Qnt opens its dialog.
        Desk desk(Backend::SQLite);
        desk.t->exec(QStringLiteral("update dbPeriode set Bulan='01' where Pemakai='SA'"));
        desk.session.workingMonth = QStringLiteral("01");
        auto w = desk.open<GoodsListWindow>(Goods);
        w->locate(QStringLiteral("LOG-0102"));
        // Sum of LOG-0102's January opening quantity over its warehouses, read before and after.
        const auto stored = [&desk] {
            return desk.t
                ->query(QStringLiteral("select sum(QNTAWL) as q from dbStock where "
                                       "KODEBRG='LOG-0102' and BULAN=1"))
                .fixed(0, u"q");
        };
        const Fixed4 before = stored();
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            auto &s = static_cast<OpeningStockDialog &>(d);
            // Return on the grid opens the current row for editing, with the focus on the
            // quantity.
            s.grid()->setFocus();
            key(Qt::Key_Return);
            s.quantity()->selectAll();
            // A twelve-digit quantity and a twelve-digit unit price give a 24-digit product, which
            // is refused with one error message.
            type(QStringLiteral("999999999999"));
            key(Qt::Key_Return);
            s.unitPrice()->selectAll();
            type(QStringLiteral("999999999999"));
            mnemonic(Qt::Key_S);
            QCOMPARE(desk.messages.entries().size(), 1);
            QCOMPARE(desk.messages.entries().first().icon, Messages::Icon::Error);
            QVERIFY(!desk.messages.last().isEmpty());
            QVERIFY(d.isVisible());
            // The save button stays enabled, since the row was not stored.
            QVERIFY(s.saveButton()->isEnabled());
            key(Qt::Key_Escape);
        });
        QTest::mouseClick(w->button(QStringLiteral("&Set Qnt")), Qt::LeftButton);
        QVERIFY(dialogs.allRun());
        QVERIFY(w->isVisible());
        // The stored sum equals the value read before the attempt.
        QCOMPARE(stored(), before);
    }

    void setQntInJanuary_data() { test::addBackendRows(); }
    // Edits one warehouse's opening stock and checks that the stored value is the quantity times
    // the unit price.
    void setQntInJanuary()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        desk.t->exec(QStringLiteral("update dbPeriode set Bulan='01' where Pemakai='SA'"));
        desk.session.workingMonth = QStringLiteral("01");
        // G02 holds half a piece worth 100 in all, so its unit price reads 100 / 0.5 = 200.
        desk.t->exec(QStringLiteral("update dbStock set QNTAWL=0.5, HRGAWL=100 where "
                                    "KODEBRG='LOG-0102' and KODEGDG='G02'"));
        auto w = desk.open<GoodsListWindow>(Goods);
        w->locate(QStringLiteral("LOG-0102"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            auto &s = static_cast<OpeningStockDialog &>(d);
            QCOMPARE(d.windowTitle(), QStringLiteral("Stock Barang"));
            // Two rows, one per warehouse; the save button is disabled until a row is edited.
            QCOMPARE(s.model().rowCount(), 2);
            QVERIFY(!s.saveButton()->isEnabled());
            s.grid()->setCurrentIndex(s.model().index(1, 0));
            s.grid()->setFocus();
            key(Qt::Key_Return);
            QCOMPARE(s.warehouse()->text(), QStringLiteral("G02"));
            QCOMPARE(s.quantity()->value(), *Fixed4::parse(u"0.5"));
            QCOMPARE(s.unitPrice()->value(), Fixed4(200)); // the value over the exact quantity
            QCOMPARE(focused(), s.quantity());
            s.quantity()->selectAll();
            // 20 pieces at 150.5 store HRGAWL as 20 × 150.5 = 3010.
            type(QStringLiteral("20"));
            key(Qt::Key_Return);
            s.unitPrice()->selectAll();
            type(QStringLiteral("150.5"));
            mnemonic(Qt::Key_S);
            // After saving, the button is disabled again and the focus is back on the grid.
            QVERIFY(!s.saveButton()->isEnabled());
            QCOMPARE(focused(), s.grid());
            // The first warehouse: its unit price is its value over its pieces.
            s.grid()->setCurrentIndex(s.model().index(0, 0));
            key(Qt::Key_Return);
            QCOMPARE(s.unitPrice()->value(), Fixed4(150));
            key(Qt::Key_Escape);
        });
        QTest::mouseClick(w->button(QStringLiteral("&Set Qnt")), Qt::LeftButton);
        QVERIFY(dialogs.allRun());
        const RowSet g02 = desk.t->query(QStringLiteral(
            "select * from dbStock where KODEBRG='LOG-0102' and KODEGDG='G02' and BULAN=1"));
        QCOMPARE(g02.fixed(0, u"QNTAWL"), Fixed4(20));
        QCOMPARE(g02.fixed(0, u"HRGAWL"), Fixed4(3010));

        // An item without opening rows gets one per warehouse.
        desk.t->exec(QStringLiteral("delete from dbStock where KODEBRG='LOG-0103'"));
        w->locate(QStringLiteral("LOG-0103"));
        int listed = 0;
        dialogs.then([&](QDialog &d) {
            listed = static_cast<OpeningStockDialog &>(d).model().rowCount();
            d.reject();
        });
        QTest::mouseClick(w->button(QStringLiteral("&Set Qnt")), Qt::LeftButton);
        QCOMPARE(listed, 2);
    }

    // Saving an opening row without a change stores what it held.
    void openingStockSavedUnchanged_data()
    {
        // Each row stores a quantity and a total value in G01, and saving without an edit must
        // give both back exactly. 8750 / 2.5 and 1750 / 0.5 both give a unit price of 3500, while
        // 1000 / 3 does not divide evenly, so the stored total must survive a unit price that
        // cannot be written exactly.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("value");
        QTest::newRow("pieces and a half") << "2.5"
                                           << "8750";
        QTest::newRow("half a piece") << "0.5"
                                      << "1750";
        QTest::newRow("a price in fractions of a cent") << "3"
                                                        << "1000";
    }
    // Opens row G01, saves it without touching any field, and reads the row back.
    void openingStockSavedUnchanged()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, value);
        Desk desk(Backend::SQLite);
        desk.t->exec(QStringLiteral("update dbPeriode set Bulan='01' where Pemakai='SA'"));
        desk.session.workingMonth = QStringLiteral("01");
        const QString row = QStringLiteral("select QNTAWL, HRGAWL from dbStock where "
                                           "KODEBRG='LOG-0102' and KODEGDG='G01' and BULAN=1");
        desk.t->exec(QStringLiteral("update dbStock set QNTAWL=%1, HRGAWL=%2 where "
                                    "KODEBRG='LOG-0102' and KODEGDG='G01' and BULAN=1")
                         .arg(quantity, value));
        auto w = desk.open<GoodsListWindow>(Goods);
        w->locate(QStringLiteral("LOG-0102"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &d) {
            auto &s = static_cast<OpeningStockDialog &>(d);
            s.grid()->setCurrentIndex(s.model().index(0, 0));
            s.grid()->setFocus();
            key(Qt::Key_Return);
            QCOMPARE(s.warehouse()->text(), QStringLiteral("G01"));
            mnemonic(Qt::Key_S);
            key(Qt::Key_Escape);
        });
        QTest::mouseClick(w->button(QStringLiteral("&Set Qnt")), Qt::LeftButton);
        QVERIFY(dialogs.allRun());
        const RowSet after = desk.t->query(row);
        QCOMPARE(after.fixed(0, u"QNTAWL"), *Fixed4::parse(quantity));
        QCOMPARE(after.fixed(0, u"HRGAWL"), *Fixed4::parse(value));
    }

    void printedRowsAreTheListedRows_data() { test::addBackendRows(); }
    // The print follows the list as searched and sorted: a name search for 'kabel' in name order,
    // and the printed codes must match that set and order.
    void printedRowsAreTheListedRows()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        auto w = desk.open<GoodsListWindow>(Goods);
        clickTitle(*w, 1);
        type(QStringLiteral("kabel"));
        const QStringList codes = [&] {
            // The expected codes: active goods whose name contains 'kabel', in name order.
            const RowSet r = desk.t->query(QStringLiteral(
                "select KODEBRG from dbBarang where NAMABRG like '%kabel%' and AKTIF=0 "
                "order by NAMABRG"));
            QStringList out;
            for (qsizetype i = 0; i < r.size(); ++i)
                out.append(r.text(i, u"KODEBRG"));
            return out;
        }();
        QCOMPARE(w->model().totalCount(), codes.size());

        Dialogs dialogs;
        QStringList printed;
        dialogs.then([](QDialog &d) {
            // Picks entry 1 of the order box; the first Return moves on to the preview button and
            // the second presses it.
            static_cast<PrintDialog &>(d).orderBox()->setCurrentIndex(1);
            key(Qt::Key_Return); // on to "&Preview"
            key(Qt::Key_Return);
        });
        dialogs.then([&](QDialog &d) {
            auto &preview = static_cast<reports::TfmPreview &>(d);
            for (const reports::Page &page : preview.document().pages) {
                for (const QString &text : page.texts()) {
                    // Only texts starting with KBL- are codes of the searched goods, collected in
                    // page order.
                    if (text.startsWith(QStringLiteral("KBL-")))
                        printed.append(text);
                }
            }
            // Page 0 carries the report title and the company name.
            QVERIFY(page0Has(preview, QStringLiteral("Laporan Master Barang")));
            QVERIFY(page0Has(preview, QStringLiteral("PT Uji Coba")));
            d.reject();
        });
        QTest::mouseClick(w->button(QStringLiteral("&Print")), Qt::LeftButton);
        QVERIFY(dialogs.allRun());
        QCOMPARE(printed, codes);
        // Afterwards the list is in the order of its search column again, still searched.
        QCOMPARE(listedCodes(*w), codes);
    }

    void printedLists_data()
    {
        // Per window: the print button's caption, the report title and the search typed first;
        // rows lists the codes and names expected on page 0, in printed order.
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("groups") << int(Groups) << "&Cetak"
                                << "LAPORAN MASTER GROUP"
                                << "" << QStringList{"BHN", "Bahan Baku", "ELK", "Elektronik",
                                                     "KMS", "Kemasan",    "RMT", "Rumah Tangga"};
        QTest::newRow("subgroups") << int(SubGroups) << "&Cetak"
                                   << "LAPORAN MASTER SUB GROUP"
                                   << "l" << QStringList{"ALT", "KBL", "LMP", "LOG", "PLS", "SKL"};
        QTest::newRow("customers") << int(Customers) << "&Print"
                                   << "LAPORAN MASTER CUSTOMER"
                                   << "toko" << QStringList{"C0001", "C0004", "C0006"};
        QTest::newRow("suppliers") << int(Suppliers) << "&Print"
                                   << "LAPORAN MASTER SUPPLIER"
                                   << "pt" << QStringList{"S0001", "S0002"};
        QTest::newRow("controllers") << int(Controllers) << "&Print"
                                     << "LAPORAN MASTER CONTROLLER"
                                     << "a" << QStringList{"K001", "K002", "K003"};
    }
    // Reads only page 0's texts; found keeps those that appear in rows, in page order, so the
    // comparison checks both the set and the order.
    void printedLists()
    {
        QFETCH(int, access);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        Desk desk(Backend::SQLite);
        auto w = desk.open(access);
        type(search);
        Dialogs dialogs;
        QStringList texts;
        dialogs.then([&](QDialog &d) {
            const auto &preview = static_cast<reports::TfmPreview &>(d);
            texts = preview.document().pages.at(0).texts();
            d.reject();
        });
        QTest::mouseClick(w->button(caption), Qt::LeftButton);
        QVERIFY(dialogs.allRun());
        QVERIFY(texts.contains(title));
        QStringList found;
        for (const QString &t : texts) {
            if (rows.contains(t))
                found.append(t);
        }
        QCOMPARE(found, rows);
    }

    // Lines under a row, as the composite goods show their components.
    void rowDetails()
    {
        // Builds a group list whose rowDetail hook returns a 60-pixel label, to check how the
        // details open, size and close.
        Desk desk(Backend::SQLite);
        ListDescription d = groupList();
        // The hook gets the row as a RowSet whose first row is the clicked record; grid row 1 is
        // ELK, hence 'isi ELK'.
        d.rowDetail = [](MasterListWindow &, const RowSet &row) -> QWidget * {
            auto *lines = new QLabel(QStringLiteral("isi ") + row.text(0, u"KODEGRP"));
            lines->setMinimumHeight(60);
            return lines;
        };
        // Built straight from the changed description rather than through the registry, so the
        // hook is in place.
        MasterListWindow w(desk.env, d);
        activate(&w);
        RowDetails *details = w.rowDetails();
        QVERIFY(details);
        QTableView *grid = w.grid();
        // The height of a closed row, the base for the expected offsets.
        const int line = grid->rowHeight(0);
        const QRect code = grid->visualRect(w.model().index(1, 0));

        // Each press on the button opens or closes the lines; a double click
        // (two presses) opens no edit dialog.
        Dialogs dialogs;
        // A double click is two presses and toggles the details twice, so row 1 ends closed and no
        // dialog opens.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, code.topLeft() + QPoint(4, 4));
        QVERIFY(dialogs.opened.isEmpty());
        QVERIFY(!details->isOpen(1));
        // One click opens row 1: its height becomes line + 60, the label starts just below the
        // row's own line, and row 2 moves down by 60.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, code.topLeft() + QPoint(4, 4));
        QVERIFY(details->isOpen(1));
        auto *lines = qobject_cast<QLabel *>(details->detail(1));
        QCOMPARE(lines->text(), QStringLiteral("isi ELK"));
        QVERIFY(lines->isVisible());
        QCOMPARE(grid->rowHeight(1), line + 60);
        QCOMPARE(lines->geometry().top(), code.top() + line);
        QCOMPARE(grid->visualRect(w.model().index(2, 0)).top(), code.top() + line + 60);

        // Ctrl+Down opens and closes the current row's lines.
        w.setCurrent(3);
        // Ctrl+Down toggles the current row, here row 3.
        key(Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(details->isOpen(3));
        key(Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(!details->isOpen(3));

        // A search reads the list again: every row is closed.
        type(QStringLiteral("E"));
        // The new read leaves row 1 closed and row 0 back at its plain height.
        QVERIFY(!details->isOpen(1));
        QCOMPARE(grid->rowHeight(0), line);
    }

private:
    // Looks for a text item on the preview's first page; at(0) needs at least one page.
    static bool page0Has(const reports::TfmPreview &preview, const QString &text)
    {
        return preview.document().pages.at(0).texts().contains(text);
    }
};

// Runs the test class through the project's test main.
STOK_TEST_MAIN(TestMasterWindows)
#include "tst_masterwindows.moc"
