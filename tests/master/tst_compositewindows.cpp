/*
 * Checks the list windows and CompositeDialog for the three composite goods families (finished,
 * level I, level II), plus their opening-stock dialog and expandable row details. Helpers build
 * their queries from a CompositeFamily's table and column names (lines, master, code), so one
 * helper serves every family. Most tests open a Desk, locate an item, queue callbacks with
 * Dialogs.then and open the dialog with Return (edit) or Insert (new). They then check what the
 * database holds, what the list shows and the messages the Desk collected. Lines appear to be
 * written while the dialog is open, which is why several checks query the database in the middle
 * of a dialog.
 */
#include "core/format.h"
#include "database/database.h"
#include "database/procedures.h"
#include "master/compositegoods.h"
#include "master/master.h"
#include "master/openingstockdialog.h"
#include "testmain.h"
#include "widgets/numberedit.h"
#include "master/rowdetails.h"
#include "bodyswap.h"
#include "masterdesk.h"
#include "numberlocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace stok;
using namespace stok::master;
using namespace stok::test;

namespace {

// Access values handed to desk.open, and mapped to a family by familyOf.
enum Access { Jadi = 16, Rakit1 = 17, Rakit2 = 18 };

// The component codes of an item, in code order.
QStringList lineCodes(Desk &desk, const CompositeFamily &family, const QString &item)
{
    // The lines table and its code column come from the family; ordering by KodeBrg keeps
    // comparisons stable whatever order lines were added in.
    const RowSet rs =
        desk.t->query(QStringLiteral("select KodeBrg from %1 where %2=:0 order by KodeBrg")
                          .arg(family.lines, family.code),
                      {item});
    QStringList out;
    for (qsizetype r = 0; r < rs.size(); ++r)
        out.append(rs.text(r, u"KodeBrg"));
    return out;
}

// Makes the candidate with `code` current in the dialog's source list.
void pickSource(CompositeDialog &d, const QString &code)
{
    ListModel &m = d.sourceModel();
    // locate gives -1 for a code that is not among the current candidates; QVERIFY2 then fails
    // with that code and returns from this helper only.
    const int row = m.locate(code);
    QVERIFY2(row >= 0, qPrintable(code));
    // Making the index current is what the add actions below act on; nothing is added here.
    d.sourceGrid()->setCurrentIndex(m.index(row, 0));
}

// How many header rows the item has (0 or 1).
int headers(Desk &desk, const CompositeFamily &family, const QString &item)
{
    // The master table of the family holds one header row per saved item, so 0 means no header was
    // written.
    return desk.count(
        QStringLiteral("select count(*) as n from %1 where %2=:0").arg(family.master, family.code),
        {item});
}

const CompositeFamily &familyOf(int access)
{
    // Any access other than Jadi and Rakit1 maps to the level-II family, so Rakit2 reaches
    // levelTwoGoods().
    return access == Jadi ? finishedGoods() : access == Rakit1 ? levelOneGoods() : levelTwoGoods();
}

// Clicks a column title of a grid, as the mouse does.
void clickTitle(QTableView *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    // The click lands in the middle of the section in viewport coordinates; a section starting at
    // 100 with width 80 is clicked at x = 140, halfway down the header.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

class TestCompositeWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerWindows(); }

    // A new item: the code is checked on leaving it, components are added
    // once each, and the saved header holds the totals of its lines.
    void newItemByKeyboard()
    {
        // Add mode from Insert on the finished goods list. The dialog stays open after each save
        // and is finally closed with Escape.
        Desk desk(Backend::SQLite);
        auto list = desk.open(Jadi);
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            // Components cannot be added until a code has been accepted.
            QVERIFY(!d.addButton()->isEnabled());
            // Leaving the empty code field raises a message and keeps the caret there.
            key(Qt::Key_Tab);
            QCOMPARE(desk.messages.last(), QStringLiteral("Kode Barang Jadi Harus di Isi dulu !"));
            QCOMPARE(focused(), d.codeEdit());
            // Typed in lower case, the code still clashes with BJ-PKT-01, because the dialog
            // upper-cases codes, as the accepted code below shows.
            type(QStringLiteral("bj-pkt-01"));
            key(Qt::Key_Tab);
            QCOMPARE(desk.messages.last(), QStringLiteral("Kode Barang Jadi sudah ada !"));
            d.codeEdit()->clear();
            type(QStringLiteral("bj-baru"));
            key(Qt::Key_Tab);
            QCOMPARE(d.codeEdit()->text(), QStringLiteral("BJ-BARU"));
            // Once accepted, the code is locked and the add button is enabled.
            QVERIFY(!d.codeEdit()->isEnabled());
            QVERIFY(d.addButton()->isEnabled());
            type(QStringLiteral("Paket Baru"));
            // With no lines yet, the buy total is zero.
            QCOMPARE(d.totalBuy(), Fixed4());

            d.kindChooser()->setCurrentIndex(1); // "Barang Dasar"
            pickSource(d, QStringLiteral("KBL-0101"));
            d.sourceGrid()->setFocus();
            // Insert on the candidate grid adds the current candidate; a second Insert on the same
            // one adds no duplicate line.
            key(Qt::Key_Insert);
            key(Qt::Key_Insert); // a second time changes nothing
            // Down moves to the next candidate, KBL-0102, which Insert adds as a second line.
            key(Qt::Key_Down);
            key(Qt::Key_Insert);
            d.lines()->setFocus();
            key(Qt::Key_Delete); // the first line goes again
            // One line is left: KBL-0102, the later of the two.
            QCOMPARE(d.lines()->lineCount(), 1);
            // KBL-0101 is added again, this time through addComponent, and LMP-0101 through the
            // button, giving three lines.
            pickSource(d, QStringLiteral("KBL-0101"));
            d.addComponent();
            pickSource(d, QStringLiteral("LMP-0101"));
            d.addButton()->click();
            QCOMPARE(d.lines()->lineCount(), 3);
            // The line is found by its code in any column and at any depth, because lines sit
            // under kind groups.
            d.lines()->setCurrentItem(
                d.lines()->findItems(QStringLiteral("KBL-0102"), Qt::MatchRecursive).first());
            d.removeButton()->click();
            QCOMPARE(d.lines()->lineCount(), 2);
            // 3500 + 14500 = 18000, the buy total of the two remaining lines, which the saved
            // header must carry below.
            QCOMPARE(d.totalBuy(), Fixed4(3500 + 14500));
            mnemonic(Qt::Key_S);
            // Add mode stays open and empty for the next item.
            QVERIFY(d.isVisible());
            QVERIFY(d.codeEdit()->isEnabled() && d.codeEdit()->text().isEmpty());
            QCOMPARE(d.lines()->lineCount(), 0);
            // A second item saved with no lines checks that an empty item gets zero totals.
            type(QStringLiteral("BJ-KOSONG"));
            key(Qt::Key_Tab);
            mnemonic(Qt::Key_S);
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        // Both headers are read, ordered so that row 0 is BJ-BARU and row 1 is BJ-KOSONG.
        const RowSet saved = desk.t->query(
            QStringLiteral("select KodeBrgJadi, NamaBrgJadi, HRGBELI_1, HRGJUAL_1, SAT1 "
                           "from dbBarangJadi where KodeBrgJadi in ('BJ-BARU','BJ-KOSONG') "
                           "order by KodeBrgJadi"));
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.text(0, u"NamaBrgJadi"), QStringLiteral("Paket Baru"));
        QCOMPARE(saved.fixed(0, u"HRGBELI_1"), Fixed4(18000));
        // No unit was typed, so "Set" is the unit the dialog fills in for a new item.
        QCOMPARE(saved.text(0, u"SAT1"), QStringLiteral("Set"));
        QCOMPARE(saved.fixed(1, u"HRGBELI_1"), Fixed4()); // no lines: totals 0
        QCOMPARE(saved.fixed(1, u"HRGJUAL_1"), Fixed4());
        QCOMPARE(lineCodes(desk, finishedGoods(), QStringLiteral("BJ-BARU")),
                 (QStringList{QStringLiteral("KBL-0101"), QStringLiteral("LMP-0101")}));
        // After saving, no line of any finished item may still be marked isSave='N'.
        QCOMPARE(desk.count(
                     QStringLiteral("select count(*) as n from dbBarangJadidet where isSave='N'")),
                 0);
    }

    // "&Batal" drops what was added since the last save and writes the totals
    // of what is left; a price edited in place stays.
    void cancelKeepsSavedLines()
    {
        Desk desk(Backend::SQLite);
        auto list = desk.open(Rakit1);
        list->locate(QStringLiteral("R1-SKL-01"));
        // A snapshot of the saved line codes, for comparison once "&Batal" has run.
        const QStringList before = lineCodes(desk, levelOneGoods(), QStringLiteral("R1-SKL-01"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            QCOMPARE(d.lines()->lineCount(), 3);
            pickSource(d, QStringLiteral("PRT-0101"));
            // The fourth line has not been saved, so "&Batal" must drop it.
            d.addComponent();
            QCOMPARE(d.lines()->lineCount(), 4);
            // The quantity of the first line typed in place.
            QTreeWidgetItem *first = d.lines()->topLevelItem(0);
            // Column 2 holds the quantity, and setting the cell's text alone is enough to have the
            // change written.
            first->setText(2, QStringLiteral("2"));
            // Alt+B is "&Batal", which closes the dialog.
            mnemonic(Qt::Key_B);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // The added PRT-0101 line is gone, and only the lines saved before remain.
        QCOMPARE(lineCodes(desk, levelOneGoods(), QStringLiteral("R1-SKL-01")), before);
        const RowSet totals =
            desk.t->query(QStringLiteral("select sum(HRGBELI_1*Qnt) as beli from dbBarangRakit1det "
                                         "where KodeBrgRakit1='R1-SKL-01'"));
        const RowSet header = desk.t->query(
            QStringLiteral("select HRGBELI_1 from dbBarangRakit1 where KodeBrgRakit1='R1-SKL-01'"));
        // The header's buy price must equal the sum of buy price × quantity over the remaining
        // lines, and that sum now includes the quantity 2.
        QCOMPARE(header.fixed(0, u"HRGBELI_1"), totals.fixed(0, u"beli"));
        // The quantity edited in place survives "&Batal".
        QCOMPARE(desk.count(QStringLiteral("select count(*) as n from dbBarangRakit1det where "
                                           "KodeBrgRakit1='R1-SKL-01' and KodeBrg=:0 and Qnt=2"),
                            {before.first()}),
                 1);
    }

    // A line that cannot be written says why; the dialog stays usable and
    // the next change is written.
    void failedLineChange()
    {
        Desk desk(Backend::SQLite);
        auto list = desk.open(Rakit1);
        list->locate(QStringLiteral("R1-SKL-01"));
        const QString first = lineCodes(desk, levelOneGoods(), QStringLiteral("R1-SKL-01")).first();
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            QTreeWidgetItem *line = d.lines()->topLevelItem(0);
            // Renaming the lines table makes the next write of a line fail with a database error.
            desk.t->exec(QStringLiteral("alter table dbBarangRakit1det rename to gone"));
            line->setText(2, QStringLiteral("2"));
            // Exactly one message, which names the table the write needed.
            QCOMPARE(desk.messages.entries().size(), 1);
            QVERIFY2(desk.messages.last().contains(QStringLiteral("dbBarangRakit1det"),
                                                   Qt::CaseInsensitive),
                     qPrintable(desk.messages.last()));
            QVERIFY(d.isVisible());
            // The table is restored, and messages are cleared so the final check sees only what
            // comes after.
            desk.t->exec(QStringLiteral("alter table gone rename to dbBarangRakit1det"));
            desk.messages.clear();
            // The same cell edited again is written normally, which shows the dialog recovered.
            d.lines()->topLevelItem(0)->setText(2, QStringLiteral("3"));
            mnemonic(Qt::Key_B);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QVERIFY(desk.messages.entries().isEmpty());
        QCOMPARE(desk.count(QStringLiteral("select count(*) as n from dbBarangRakit1det where "
                                           "KodeBrgRakit1='R1-SKL-01' and KodeBrg=:0 and Qnt=3"),
                            {first}),
                 1);
    }

    // A quantity typed in place that does not read in the user's locale is
    // refused with the form a number takes and not written; one that reads is.
    void unreadableLineNumberRefused()
    {
        // Sets the number locale to "C" for this test; there the decimal mark is '.', so "1,5"
        // cannot be read.
        const NumberLocale numbers(QStringLiteral("C"));
        Desk desk(Backend::SQLite);
        auto list = desk.open(Rakit1);
        list->locate(QStringLiteral("R1-SKL-01"));
        const QString first = lineCodes(desk, levelOneGoods(), QStringLiteral("R1-SKL-01")).first();
        const QString stored = QStringLiteral("select Qnt from dbBarangRakit1det where "
                                              "KodeBrgRakit1='R1-SKL-01' and KodeBrg=:0");
        // The stored quantity before the edit, for comparing after the refusal.
        const Fixed4 before = desk.t->query(stored, {first}).fixed(0, u"Qnt");
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            d.lines()->topLevelItem(0)->setText(2, QStringLiteral("1,5"));
            // The refusal is a single message giving the expected number form; nothing is written.
            QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("Gunakan format 1,234.50")});
            QCOMPARE(desk.t->query(stored, {first}).fixed(0, u"Qnt"), before);
            // The cell is set back to the stored value, formatted with the ",0.00" pattern.
            QCOMPARE(d.lines()->topLevelItem(0)->text(2), format::number(before, u",0.00"));
            // "1.5" reads in this locale and is written; "&Batal" then closes.
            d.lines()->topLevelItem(0)->setText(2, QStringLiteral("1.5"));
            mnemonic(Qt::Key_B);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // Only the refusal's message was raised, so the second edit went through silently.
        QCOMPARE(desk.messages.texts().size(), 1);
        QCOMPARE(desk.t->query(stored, {first}).fixed(0, u"Qnt"), *Fixed4::parse(u"1.5"));
    }

    // "&Ambil Data" replaces every line by the copied item's; only "&Simpan"
    // keeps the copy: "&Batal" or Escape brings back the saved lines and the
    // item's own name.
    void copyKeptOnlyBySave_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("closeKey"); // Alt+key, or a plain Escape
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray name = TestDatabase::name(b);
            // Each row closes the dialog in a different way: Alt+B, Escape or Alt+S.
            QTest::newRow(name + " Batal") << b << int(Qt::Key_B);
            QTest::newRow(name + " Escape") << b << int(Qt::Key_Escape);
            QTest::newRow(name + " Simpan") << b << int(Qt::Key_S);
        }
    }
    void copyKeptOnlyBySave()
    {
        QFETCH(Backend, backend);
        QFETCH(int, closeKey);
        Desk desk(backend);
        const CompositeFamily &family = finishedGoods();
        const QString own = QStringLiteral("BJ-PKT-03");
        // The lines of BJ-PKT-03 and of the copy source BJ-PKT-02, taken before anything changes;
        // both items are expected to have four lines.
        const QStringList saved = lineCodes(desk, family, own);
        const QStringList copied = lineCodes(desk, family, QStringLiteral("BJ-PKT-02"));
        QCOMPARE(saved.size(), 4);
        auto list = desk.open(Jadi);
        list->locate(own);
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            // Alt+A is "&Ambil Data". It opens a browse dialog, handled by a callback queued
            // below, which picks BJ-PKT-02.
            mnemonic(Qt::Key_A);
            QCOMPARE(d.nameEdit()->text(), QStringLiteral("Paket Dapur Hemat"));
            // The copied lines are already written under BJ-PKT-03 while the dialog is still open.
            QCOMPARE(lineCodes(desk, family, own), copied);
            QCOMPARE(d.lines()->lineCount(), 4);
            // A second copy still remembers the lines saved before the first.
            mnemonic(Qt::Key_A);
            QCOMPARE(lineCodes(desk, family, own), copied);
            if (closeKey == Qt::Key_Escape)
                key(Qt::Key_Escape);
            else
                mnemonic(closeKey);
        });
        // Callbacks run in queue order, so the two browse visits serve the two Alt+A presses made
        // inside the first callback.
        for (int i = 0; i < 2; ++i)
            dialogs.then([](QDialog &browse) {
                // Typing "dapur" into the browse search and pressing Return picks the item named
                // "Paket Dapur Hemat", BJ-PKT-02.
                browse.findChild<QLineEdit *>(QStringLiteral("EditBrows"))->setFocus();
                type(QStringLiteral("dapur"));
                key(Qt::Key_Return);
            });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // Only Alt+S keeps the copy; Escape and "&Batal" both bring back the saved lines.
        const bool kept = closeKey == Qt::Key_S;
        QCOMPARE(lineCodes(desk, family, own), kept ? copied : saved);
        // The source item's lines are left untouched by the copying.
        QCOMPARE(lineCodes(desk, family, QStringLiteral("BJ-PKT-02")), copied);
        // Either way the item ends with four lines, all marked saved.
        QCOMPARE(desk.count(QStringLiteral("select count(*) as n from dbBarangJadidet "
                                           "where KodeBrgJadi=:0 and isSave='Y'"),
                            {own}),
                 4);
        const RowSet header = desk.t->query(
            QStringLiteral("select NamaBrgJadi from dbBarangJadi where KodeBrgJadi=:0"), {own});
        // The copied name is kept only on save; otherwise the item keeps its own name.
        QCOMPARE(header.text(0, u"NamaBrgJadi"), kept ? QStringLiteral("Paket Dapur Hemat")
                                                      : QStringLiteral("Paket Perkakas Rumah"));
        QVERIFY(desk.messages.entries().isEmpty());
    }

    // A copy that cannot be made changes nothing: the old lines stay.
    void refusedCopyKeepsLines()
    {
        Desk desk(Backend::SQLite);
        // A finished item with one line of its own.
        desk.t->call(QStringLiteral("sp_barangJadi"),
                     {QStringLiteral("I"), QStringLiteral("ALT-0101"), QStringLiteral("Kembar"), 0,
                      QStringLiteral("PRT-0101"), QStringLiteral("Barang Dasar"), 1,
                      QStringLiteral("N"), QDateTime(QDate(2007, 3, 1), QTime()),
                      QStringLiteral("SA"), 1, 1, 1, 1, QStringLiteral("Set")});
        desk.t->call(QStringLiteral("sp_barangJadi"), {QStringLiteral("U"),
                                                       QStringLiteral("ALT-0101"),
                                                       QStringLiteral("Kembar"),
                                                       0,
                                                       {},
                                                       {},
                                                       1,
                                                       {},
                                                       QDateTime(QDate(2007, 3, 1), QTime()),
                                                       QStringLiteral("SA"),
                                                       1,
                                                       1,
                                                       1,
                                                       1,
                                                       QStringLiteral("Set")});
        // Marking every line saved makes PRT-0101 the line that must survive the failed copy.
        desk.t->exec(QStringLiteral("update dbBarangJadidet set isSave='Y'"));
        // A component of the item copied that is gone from the base goods.
        desk.t->exec(QStringLiteral("delete from dbBarang where KODEBRG='ALT-0102'"));
        auto list = desk.open(Jadi);
        list->locate(QStringLiteral("ALT-0101"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            // The copy button opens the browse dialog, which the next queued callback answers.
            d.copyButton()->click();
            QVERIFY(desk.messages.last().contains(QStringLiteral("ALT-0102 tidak ada")));
            QCOMPARE(lineCodes(desk, finishedGoods(), QStringLiteral("ALT-0101")),
                     QStringList{QStringLiteral("PRT-0101")});
            // Closing with reject ends the visit without saving anything.
            d.reject();
        });
        dialogs.then([](QDialog &browse) {
            browse.findChild<QLineEdit *>(QStringLiteral("EditBrows"))->setFocus();
            type(QStringLiteral("Dapur")); // its lines hold the base item ALT-0102
            key(Qt::Key_Return);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // After the dialog has closed, the item still has only its own line.
        QCOMPARE(lineCodes(desk, finishedGoods(), QStringLiteral("ALT-0101")),
                 QStringList{QStringLiteral("PRT-0101")});
    }

    // The source lists offer active goods only, and a line keeps the price it
    // was added with when the component's price changes later.
    void sourcesAndPrices()
    {
        Desk desk(Backend::SQLite);
        // Setting AKTIF=1 takes KBL-0102 out of the candidates, which show rows with the active
        // value 0.
        desk.t->exec(QStringLiteral("update dbBarang set AKTIF=1 where KODEBRG='KBL-0102'"));
        // The line's price is read as text before the component's price changes.
        const QString before =
            desk.t
                ->query(QStringLiteral("select HRGBELI_1 from dbBarangJadidet "
                                       "where KodeBrgJadi='BJ-PKT-01' and KodeBrg='KBL-0201'"))
                .text(0, u"HRGBELI_1");
        // Only the base item's price changes; the line added earlier must keep its own.
        desk.t->exec(
            QStringLiteral("update dbBarang set HRGBELI_1=99999 where KODEBRG='KBL-0201'"));
        auto list = desk.open(Jadi);
        list->locate(QStringLiteral("BJ-PKT-01"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            d.kindChooser()->setCurrentIndex(1);
            // The first check shows KBL-0102 is absent while KBL-0101 is still offered.
            QCOMPARE(d.sourceModel().locate(QStringLiteral("KBL-0102")), -1);
            QVERIFY(d.sourceModel().locate(QStringLiteral("KBL-0101")) >= 0);
            d.searchBox()->setText(QStringLiteral("LMP"));
            // Typing "LMP" in the search box filters the base goods down to five candidates.
            QCOMPARE(d.sourceModel().totalCount(), 5);
            d.reject();
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // Opening and closing the item did not touch the line's stored price.
        QCOMPARE(desk.t
                     ->query(QStringLiteral("select HRGBELI_1 from dbBarangJadidet "
                                            "where KodeBrgJadi='BJ-PKT-01' and KodeBrg='KBL-0201'"))
                     .text(0, u"HRGBELI_1"),
                 before);
    }

    // Typing in "Cari" filters the candidates of either kind by code, on a
    // new item as after "&Simpan" in add mode has started the next one.
    void searchTheCandidates_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("matches"); // under the chooser's first entry
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray name = TestDatabase::name(b);
            // The expected number of matches is counted under the chooser's first entry of each
            // dialog.
            QTest::newRow(name + " finished goods") << b << int(Jadi) << "r1-s" << 1;
            QTest::newRow(name + " level I") << b << int(Rakit1) << "lmp" << 5;
        }
    }
    void searchTheCandidates()
    {
        QFETCH(Backend, backend);
        QFETCH(int, access);
        QFETCH(QString, typed);
        QFETCH(int, matches);
        Desk desk(backend);
        const CompositeFamily &family = familyOf(access);
        auto list = desk.open(access);
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            // Both codes are entered in one dialog, so the second runs after "&Simpan" in add mode
            // has reset the dialog.
            for (const QString &code : {QStringLiteral("BARU-1"), QStringLiteral("BARU-2")}) {
                d.codeEdit()->setFocus();
                type(code);
                key(Qt::Key_Tab);
                // After each save the chooser returns to its first entry and the search box is
                // empty.
                QCOMPARE(d.kindChooser()->currentIndex(), 0);
                const int all = d.sourceModel().totalCount();
                // The full list must be longer than the matches, otherwise the filter would prove
                // nothing.
                QVERIFY(all > matches);
                QVERIFY(d.searchBox()->text().isEmpty());
                d.searchBox()->setFocus();
                type(typed);
                // totalCount and rowCount must agree, so every match is loaded, not only counted.
                QCOMPARE(d.sourceModel().totalCount(), matches);
                QCOMPARE(d.sourceModel().rowCount(), matches);
                // The first match is added and the item is saved, and its header must then exist.
                pickSource(d, d.sourceModel().value(0, u"KODEBRG").toString());
                d.addButton()->click();
                QCOMPARE(d.lines()->lineCount(), 1);
                mnemonic(Qt::Key_S);
                QCOMPARE(headers(desk, family, code), 1);
            }
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        // On failure the last message is shown, for diagnosis.
        QVERIFY2(desk.messages.entries().isEmpty(), qPrintable(desk.messages.last()));
    }

    // A title click sorts the candidates; the direction turns on every
    // click, whichever column, as in the master lists.
    void candidateTitlesAlternate_data() { test::addBackendRows(); }
    void candidateTitlesAlternate()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        auto list = desk.open(Jadi);
        list->locate(QStringLiteral("BJ-PKT-01"));
        // The first candidate in an order of the level-I goods.
        const auto first = [&](const char *order) {
            return desk.t
                ->query(QStringLiteral("select KodeBrgRakit1 from dbBarangRakit1 where Aktif=0 "
                                       "order by %1 limit 1")
                            .arg(QLatin1String(order)))
                .text(0, u"KodeBrgRakit1");
        };
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            const auto shown = [&] { return d.sourceModel().value(0, u"KODEBRG").toString(); };
            // The first click sorts ascending, and focus moves to the search box.
            clickTitle(d.sourceGrid(), 0);
            QCOMPARE(shown(), first("KodeBrgRakit1 asc"));
            QCOMPARE(focused(), d.searchBox());
            // The second click, on another column, turns the direction to descending, with ties
            // broken by code.
            clickTitle(d.sourceGrid(), 1);
            QCOMPARE(shown(), first("NamaBrgRakit1 desc, KodeBrgRakit1 desc"));
            clickTitle(d.sourceGrid(), 1);
            QCOMPARE(shown(), first("NamaBrgRakit1 asc, KodeBrgRakit1 asc"));
            // A fourth click, back on the code column, sorts descending, so the direction follows
            // the clicks and not the column.
            clickTitle(d.sourceGrid(), 0);
            QCOMPARE(shown(), first("KodeBrgRakit1 desc"));
            // Another kind keeps the order; the next click turns it.
            d.kindChooser()->setCurrentIndex(1);
            d.kindChooser()->setCurrentIndex(0);
            QCOMPARE(shown(), first("KodeBrgRakit1 desc"));
            clickTitle(d.sourceGrid(), 0);
            QCOMPARE(shown(), first("KodeBrgRakit1 asc"));
            d.reject();
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
    }

    // Only "&Batal" writes the header of a new item; Escape or closing the
    // window drops its lines and leaves no nameless item behind.
    void closingANewItem_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("headerRows");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray name = TestDatabase::name(b);
            // Only "&Batal" keeps a header; Escape and closing the window both leave none.
            QTest::newRow(name + " Escape") << b << "escape" << 0;
            QTest::newRow(name + " close") << b << "close" << 0;
            QTest::newRow(name + " Batal") << b << "batal" << 1;
        }
    }
    void closingANewItem()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, how);
        QFETCH(int, headerRows);
        Desk desk(backend);
        const CompositeFamily &family = levelOneGoods();
        const QString code = QStringLiteral("R1-BARU");
        auto list = desk.open(Rakit1);
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            type(code);
            key(Qt::Key_Tab);
            QVERIFY(d.addButton()->isEnabled());
            // The first candidate is picked and added with Insert on the grid. The added line is
            // written straight away, as the next check shows.
            pickSource(d, d.sourceModel().value(0, u"KODEBRG").toString());
            d.sourceGrid()->setFocus();
            key(Qt::Key_Insert);
            QCOMPARE(lineCodes(desk, family, code).size(), 1);
            if (how == u"escape")
                key(Qt::Key_Escape);
            else if (how == u"close")
                d.close();
            else
                mnemonic(Qt::Key_B);
            // Every way of closing hides the dialog.
            QVERIFY(!d.isVisible());
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        QCOMPARE(headers(desk, family, code), headerRows);
        // In every case the lines are gone, even when the header stays.
        QVERIFY(lineCodes(desk, family, code).isEmpty());
        // The list shows the item exactly when its header was written.
        QCOMPARE(list->model().locate(code) >= 0, headerRows == 1);
    }

    // "&Simpan" sends "U" and "Y" in one transaction: when the second call
    // fails, the first leaves nothing behind.
    void failedSaveLeavesNothing_data() { test::addBackendRows(); }
    void failedSaveLeavesNothing()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        const CompositeFamily &family = finishedGoods();
        const QString code = QStringLiteral("BJ-GAGAL");
        // The family procedure's registered body is copied so the swapped body can call it.
        const ProcedureBody original = *ProcedureRegistry::instance().body(family.procedure);
        // The swapped body throws on a "Y" call and passes every other call to the original. The
        // save's "U" call therefore succeeds, and its effect must be undone when "Y" fails.
        const BodySwap swap(family.procedure, [original](ProcedureCall &call) {
            if (call.text(u"Mode") == u"Y")
                throw DatabaseError(QStringLiteral("Y refused"));
            return original(call);
        });
        auto list = desk.open(Jadi);
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            type(code);
            key(Qt::Key_Tab);
            type(QStringLiteral("Paket Gagal"));
            d.kindChooser()->setCurrentIndex(1);
            pickSource(d, QStringLiteral("KBL-0101"));
            d.addButton()->click();
            mnemonic(Qt::Key_S);
            // A failed save shows this message and writes no header.
            QCOMPARE(desk.messages.last(),
                     QStringLiteral("Proses Gagal !, Barang Berkaitan dengan transaksi"));
            QCOMPARE(headers(desk, family, code), 0);
            // The dialog keeps the typed code and line, so the user can retry or leave.
            QCOMPARE(d.codeEdit()->text(), code); // still on the screen
            QCOMPARE(d.lines()->lineCount(), 1);
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        QCOMPARE(headers(desk, family, code), 0);
        QVERIFY(lineCodes(desk, family, code).isEmpty());
        // The list does not show the item either.
        QCOMPARE(list->model().locate(code), -1);
    }

    // The opening-stock dialog shows every column whole, titles included.
    void openingStockTitles_data()
    {
        QTest::addColumn<int>("access");
        QTest::newRow("finished goods") << int(Jadi);
        QTest::newRow("level I") << int(Rakit1);
        QTest::newRow("level II") << int(Rakit2);
    }
    void openingStockTitles()
    {
        QFETCH(int, access);
        Desk desk(Backend::SQLite);
        // The dialog is built directly from the family's opening-stock description, with no list
        // window.
        OpeningStockDialog d(desk.env, familyOf(access).openingStock, QStringLiteral("X"), 2007);
        activate(&d);
        QHeaderView *header = d.grid()->horizontalHeader();
        // Every column must be at least as wide as its size hint, so no title is cut.
        for (int c = 0; c < header->count(); ++c)
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                     qPrintable(d.model().columns()[c].title));
        // Column 2's title comes from the family, so it differs between the three rows.
        QCOMPARE(d.model().columns()[2].title, familyOf(access).openingStock.itemTitle);
        // All columns together must fit in the viewport, with no horizontal scrolling.
        QVERIFY(header->length() <= d.grid()->viewport()->width());
    }

    // The finished goods list opens a row's lines grouped by kind, naming a
    // level-I component by its level-I name.
    void expandedLines()
    {
        Desk desk(Backend::SQLite);
        auto list = desk.open(Jadi);
        const int row = list->model().locate(QStringLiteral("BJ-PKT-01"));
        // Toggling a row opens its detail widget, which holds the ComponentLines tree.
        list->rowDetails()->toggle(row);
        auto *lines = list->rowDetails()->detail(row)->findChild<ComponentLines *>();
        QVERIFY(lines);
        QCOMPARE(lines->topLevelItemCount(), 2); // two kinds
        // Searches column 0 at every depth, without regard to case.
        const QList<QTreeWidgetItem *> found = lines->findItems(
            QStringLiteral("R1-SKL-01"), Qt::MatchFixedString | Qt::MatchRecursive, 0);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->text(1), QStringLiteral("Modul Saklar Lampu"));
        // Each line hangs under a group item whose text names the kind.
        QCOMPARE(found.first()->parent()->text(0), QStringLiteral("Tipe Barang : Barang Rakit"));
        QVERIFY(list->rowDetails()->detail(row)->findChild<QLabel *>()->text().endsWith(u'3'));
    }

    // Deleting asks with code and name; an item another list uses stays.
    void deleteAsksAndRefuses()
    {
        Desk desk(Backend::SQLite);
        auto list = desk.open(Rakit1);
        list->locate(QStringLiteral("R1-SKL-01"));
        // The confirmation is answered yes, so the deletion is attempted.
        desk.messages.answer(true);
        key(Qt::Key_Delete);
        // The first message is the confirmation, naming the code and the name.
        QCOMPARE(desk.messages.entries().at(0).text,
                 QStringLiteral("Anda yakin NO R1-SKL-01 dan Barang Modul Saklar Lampu dihapus ?"));
        // The deletion is refused because the item is used elsewhere, and the item stays in the
        // list.
        QCOMPARE(desk.messages.last(),
                 QStringLiteral("Proses Gagal !, Barang Berkaitan dengan transaksi"));
        QVERIFY(list->model().locate(QStringLiteral("R1-SKL-01")) >= 0);
    }
};

// Supplies main() for this QObject test class.
STOK_TEST_MAIN(TestCompositeWindows)
#include "tst_compositewindows.moc"
