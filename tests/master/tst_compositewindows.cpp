#include "database/database.h"
#include "master/compositegoods.h"
#include "master/master.h"
#include "widgets/numberedit.h"
#include "master/rowdetails.h"
#include "masterdesk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace stok;
using namespace stok::master;
using namespace stok::test;

namespace {

enum Access { Jadi = 16, Rakit1 = 17, Rakit2 = 18 };

// The component codes of an item, in code order.
QStringList lineCodes(Desk &desk, const CompositeFamily &family, const QString &item)
{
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
    const int row = m.locate(code);
    QVERIFY2(row >= 0, qPrintable(code));
    d.sourceGrid()->setCurrentIndex(m.index(row, 0));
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
        Desk desk(Backend::SQLite);
        auto list = desk.open(Jadi);
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            QVERIFY(!d.addButton()->isEnabled());
            key(Qt::Key_Tab);
            QCOMPARE(desk.messages.last(), QStringLiteral("Kode Barang Jadi Harus di Isi dulu !"));
            QCOMPARE(focused(), d.codeEdit());
            type(QStringLiteral("bj-pkt-01"));
            key(Qt::Key_Tab);
            QCOMPARE(desk.messages.last(), QStringLiteral("Kode Barang Jadi sudah ada !"));
            d.codeEdit()->clear();
            type(QStringLiteral("bj-baru"));
            key(Qt::Key_Tab);
            QCOMPARE(d.codeEdit()->text(), QStringLiteral("BJ-BARU"));
            QVERIFY(!d.codeEdit()->isEnabled());
            QVERIFY(d.addButton()->isEnabled());
            type(QStringLiteral("Paket Baru"));
            QCOMPARE(d.totalBuy(), Fixed4());

            d.kindChooser()->setCurrentIndex(1); // "Barang Dasar"
            pickSource(d, QStringLiteral("KBL-0101"));
            d.sourceGrid()->setFocus();
            key(Qt::Key_Insert);
            key(Qt::Key_Insert); // a second time changes nothing
            key(Qt::Key_Down);
            key(Qt::Key_Insert);
            d.lines()->setFocus();
            key(Qt::Key_Delete); // the first line goes again
            QCOMPARE(d.lines()->lineCount(), 1);
            pickSource(d, QStringLiteral("KBL-0101"));
            d.addComponent();
            pickSource(d, QStringLiteral("LMP-0101"));
            d.addButton()->click();
            QCOMPARE(d.lines()->lineCount(), 3);
            d.lines()->setCurrentItem(
                d.lines()->findItems(QStringLiteral("KBL-0102"), Qt::MatchRecursive).first());
            d.removeButton()->click();
            QCOMPARE(d.lines()->lineCount(), 2);
            QCOMPARE(d.totalBuy(), Fixed4(3500 + 14500));
            mnemonic(Qt::Key_S);
            // Add mode stays open and empty for the next item.
            QVERIFY(d.isVisible());
            QVERIFY(d.codeEdit()->isEnabled() && d.codeEdit()->text().isEmpty());
            QCOMPARE(d.lines()->lineCount(), 0);
            type(QStringLiteral("BJ-KOSONG"));
            key(Qt::Key_Tab);
            mnemonic(Qt::Key_S);
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        const RowSet saved = desk.t->query(
            QStringLiteral("select KodeBrgJadi, NamaBrgJadi, HRGBELI_1, HRGJUAL_1, SAT1 "
                           "from dbBarangJadi where KodeBrgJadi in ('BJ-BARU','BJ-KOSONG') "
                           "order by KodeBrgJadi"));
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.text(0, u"NamaBrgJadi"), QStringLiteral("Paket Baru"));
        QCOMPARE(saved.fixed(0, u"HRGBELI_1"), Fixed4(18000));
        QCOMPARE(saved.text(0, u"SAT1"), QStringLiteral("Set"));
        QCOMPARE(saved.fixed(1, u"HRGBELI_1"), Fixed4()); // no lines: totals 0
        QCOMPARE(saved.fixed(1, u"HRGJUAL_1"), Fixed4());
        QCOMPARE(lineCodes(desk, finishedGoods(), QStringLiteral("BJ-BARU")),
                 (QStringList{QStringLiteral("KBL-0101"), QStringLiteral("LMP-0101")}));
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
        const QStringList before = lineCodes(desk, levelOneGoods(), QStringLiteral("R1-SKL-01"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            QCOMPARE(d.lines()->lineCount(), 3);
            pickSource(d, QStringLiteral("PRT-0101"));
            d.addComponent();
            QCOMPARE(d.lines()->lineCount(), 4);
            // The quantity of the first line typed in place.
            QTreeWidgetItem *first = d.lines()->topLevelItem(0);
            first->setText(2, QStringLiteral("2"));
            mnemonic(Qt::Key_B);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(lineCodes(desk, levelOneGoods(), QStringLiteral("R1-SKL-01")), before);
        const RowSet totals =
            desk.t->query(QStringLiteral("select sum(HRGBELI_1*Qnt) as beli from dbBarangRakit1det "
                                         "where KodeBrgRakit1='R1-SKL-01'"));
        const RowSet header = desk.t->query(
            QStringLiteral("select HRGBELI_1 from dbBarangRakit1 where KodeBrgRakit1='R1-SKL-01'"));
        QCOMPARE(header.fixed(0, u"HRGBELI_1"), totals.fixed(0, u"beli"));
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
            desk.t->exec(QStringLiteral("alter table dbBarangRakit1det rename to gone"));
            line->setText(2, QStringLiteral("2"));
            QCOMPARE(desk.messages.entries().size(), 1);
            QVERIFY2(desk.messages.last().contains(QStringLiteral("dbBarangRakit1det"),
                                                   Qt::CaseInsensitive),
                     qPrintable(desk.messages.last()));
            QVERIFY(d.isVisible());
            desk.t->exec(QStringLiteral("alter table gone rename to dbBarangRakit1det"));
            desk.messages.clear();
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

    // "&Ambil Data" replaces every line by the copied item's; cancelling
    // afterwards leaves no line, as the copies were never saved.
    void copyThenCancel()
    {
        Desk desk(Backend::SQLite);
        auto list = desk.open(Jadi);
        list->locate(QStringLiteral("BJ-PKT-03"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            d.copyButton()->click();
            QCOMPARE(d.nameEdit()->text(), QStringLiteral("Paket Dapur Hemat"));
            QCOMPARE(lineCodes(desk, finishedGoods(), QStringLiteral("BJ-PKT-03")),
                     lineCodes(desk, finishedGoods(), QStringLiteral("BJ-PKT-02")));
            QCOMPARE(d.lines()->lineCount(), 4);
            d.reject();
        });
        dialogs.then([](QDialog &browse) {
            auto *search = browse.findChild<QLineEdit *>(QStringLiteral("EditBrows"));
            QVERIFY(search);
            search->setFocus();
            type(QStringLiteral("dapur"));
            key(Qt::Key_Return);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QVERIFY(lineCodes(desk, finishedGoods(), QStringLiteral("BJ-PKT-03")).isEmpty());
        QCOMPARE(lineCodes(desk, finishedGoods(), QStringLiteral("BJ-PKT-02")).size(), 4);
    }

    // A copy that cannot be made changes nothing: the old lines stay.
    void refusedCopyKeepsLines()
    {
        Desk desk(Backend::SQLite);
        // A finished item whose code is also a component of the item copied.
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
        desk.t->exec(QStringLiteral("update dbBarangJadidet set isSave='Y'"));
        auto list = desk.open(Jadi);
        list->locate(QStringLiteral("ALT-0101"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            d.copyButton()->click();
            QVERIFY(desk.messages.last().contains(QStringLiteral("dirinya sendiri")));
            QCOMPARE(lineCodes(desk, finishedGoods(), QStringLiteral("ALT-0101")),
                     QStringList{QStringLiteral("PRT-0101")});
            d.reject();
        });
        dialogs.then([](QDialog &browse) {
            browse.findChild<QLineEdit *>(QStringLiteral("EditBrows"))->setFocus();
            type(QStringLiteral("Dapur")); // its lines hold the base item ALT-0101
            key(Qt::Key_Return);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(lineCodes(desk, finishedGoods(), QStringLiteral("ALT-0101")),
                 QStringList{QStringLiteral("PRT-0101")});
    }

    // The source lists offer active goods only, and a line keeps the price it
    // was added with when the component's price changes later.
    void sourcesAndPrices()
    {
        Desk desk(Backend::SQLite);
        desk.t->exec(QStringLiteral("update dbBarang set AKTIF=1 where KODEBRG='KBL-0102'"));
        const QString before =
            desk.t
                ->query(QStringLiteral("select HRGBELI_1 from dbBarangJadidet "
                                       "where KodeBrgJadi='BJ-PKT-01' and KodeBrg='KBL-0201'"))
                .text(0, u"HRGBELI_1");
        desk.t->exec(
            QStringLiteral("update dbBarang set HRGBELI_1=99999 where KODEBRG='KBL-0201'"));
        auto list = desk.open(Jadi);
        list->locate(QStringLiteral("BJ-PKT-01"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<CompositeDialog &>(dialog);
            d.kindChooser()->setCurrentIndex(1);
            QCOMPARE(d.sourceModel().locate(QStringLiteral("KBL-0102")), -1);
            QVERIFY(d.sourceModel().locate(QStringLiteral("KBL-0101")) >= 0);
            d.searchBox()->setText(QStringLiteral("LMP"));
            QCOMPARE(d.sourceModel().totalCount(), 5);
            d.reject();
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(desk.t
                     ->query(QStringLiteral("select HRGBELI_1 from dbBarangJadidet "
                                            "where KodeBrgJadi='BJ-PKT-01' and KodeBrg='KBL-0201'"))
                     .text(0, u"HRGBELI_1"),
                 before);
    }

    // The finished goods list opens a row's lines grouped by kind, naming a
    // level-I component by its level-I name.
    void expandedLines()
    {
        Desk desk(Backend::SQLite);
        auto list = desk.open(Jadi);
        const int row = list->model().locate(QStringLiteral("BJ-PKT-01"));
        list->rowDetails()->toggle(row);
        auto *lines = list->rowDetails()->detail(row)->findChild<ComponentLines *>();
        QVERIFY(lines);
        QCOMPARE(lines->topLevelItemCount(), 2); // two kinds
        const QList<QTreeWidgetItem *> found = lines->findItems(
            QStringLiteral("R1-SKL-01"), Qt::MatchFixedString | Qt::MatchRecursive, 0);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->text(1), QStringLiteral("Modul Saklar Lampu"));
        QCOMPARE(found.first()->parent()->text(0), QStringLiteral("Tipe Barang : Barang Rakit"));
        QVERIFY(list->rowDetails()->detail(row)->findChild<QLabel *>()->text().endsWith(u'3'));
    }

    // Deleting asks with code and name; an item another list uses stays.
    void deleteAsksAndRefuses()
    {
        Desk desk(Backend::SQLite);
        auto list = desk.open(Rakit1);
        list->locate(QStringLiteral("R1-SKL-01"));
        desk.messages.answer(true);
        key(Qt::Key_Delete);
        QCOMPARE(desk.messages.entries().at(0).text,
                 QStringLiteral("Anda yakin NO R1-SKL-01 dan Barang Modul Saklar Lampu dihapus ?"));
        QCOMPARE(desk.messages.last(),
                 QStringLiteral("Proses Gagal !, Barang Berkaitan dengan transaksi"));
        QVERIFY(list->model().locate(QStringLiteral("R1-SKL-01")) >= 0);
    }
};

QTEST_MAIN(TestCompositeWindows)
#include "tst_compositewindows.moc"
