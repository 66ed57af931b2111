#include "browse/tfrbrows.h"
#include "master/master.h"
#include "masterdesk.h"
#include "seed/seed.h"
#include "testmain.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace stok;
using namespace stok::test;

namespace {

// A list window's keys as a clerk presses them, wherever its kind is built.
struct ListUnderTest
{
    std::unique_ptr<QWidget> window;
    QLineEdit *search = nullptr;
    QTableView *grid = nullptr;
};

// Access codes open master lists; a negative number is a browse kind.
ListUnderTest openList(Desk &desk, int list)
{
    ListUnderTest t;
    if (list < 0) {
        auto *browse = new browse::TFrBrows(desk.env, -list, {});
        t.window.reset(browse);
        activate(browse);
        t.search = browse->findChild<QLineEdit *>(QStringLiteral("EditBrows"));
        t.grid = browse->findChild<QTableView *>(QStringLiteral("GridBrows"));
    } else {
        auto w = desk.open(list);
        t.search = w->searchBox();
        t.grid = w->grid();
        t.window = std::move(w);
    }
    return t;
}

int currentRow(const ListUnderTest &t)
{
    return t.grid->currentIndex().isValid() ? t.grid->currentIndex().row() : -1;
}

void addLists()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("list");
    const std::pair<const char *, int> lists[] = {
        {"groups", 11},           {"subgroups", 12},     {"base goods", 13},
        {"customers", 14},        {"suppliers", 15},     {"controllers", 19},
        {"finished goods", 16},   {"level-I goods", 17}, {"level-II goods", 18},
        {"browse customers", -4}, {"browse goods", -501}};
    for (const Backend b : TestDatabase::backends()) {
        for (const auto &[name, list] : lists)
            QTest::newRow(QByteArray(TestDatabase::name(b)) + ' ' + name) << b << list;
    }
}

} // namespace

class TestListKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { master::registerWindows(); }

    // Keys the grid cannot use are consumed and change nothing; before,
    // each of them was handed back and forth until the stack ran out.
    void edgeKeys_data() { addLists(); }
    void edgeKeys()
    {
        QFETCH(Backend, backend);
        QFETCH(int, list);
        Desk desk(backend);
        // The composite lists start empty in the demo data.
        desk.t->exec(QStringLiteral("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi, Aktif) "
                                    "values ('J1', 'Jadi Satu', 0), ('J2', 'Jadi Dua', 0)"));
        desk.t->exec(
            QStringLiteral("insert into dbBarangRakit1(KodeBrgRakit1, NamaBrgRakit1, "
                           "Aktif) values ('R1', 'Rakit Satu', 0), ('R2', 'Rakit Dua', 0)"));
        desk.t->exec(QStringLiteral("insert into dbBarangRakit2(KodeBrgRakit2, NamaBrgRakit2, "
                                    "Aktif) values ('S1', 'Rakit II Satu', 0), "
                                    "('S2', 'Rakit II Dua', 0)"));
        ListUnderTest t = openList(desk, list);
        QVERIFY(t.grid->model()->rowCount() >= 2);
        QCOMPARE(focused(), t.search);
        const auto press = [&](int k) {
            QTest::keyClick(t.search, Qt::Key(k));
            QVERIFY(t.window->isVisible());
            QCOMPARE(focused(), t.search);
        };

        // The cursor starts on the first row.
        QCOMPARE(currentRow(t), 0);
        for (int k : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Left})
            press(k);
        QCOMPARE(currentRow(t), 0);

        // Down to the last row read, then past it.
        const int last = t.grid->model()->rowCount() - 1;
        t.grid->setCurrentIndex(t.grid->model()->index(last, 0));
        for (int k : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right})
            press(k);
        QCOMPARE(currentRow(t), t.grid->model()->rowCount() - 1);
        press(Qt::Key_PageUp);
        QVERIFY(currentRow(t) < last);

        // Left and Right with a typed text leave the text as it is.
        t.search->clear();
        QTest::keyClicks(t.search, QStringLiteral("a"));
        const QString typed = t.search->text();
        for (int k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Left})
            press(k);
        QCOMPARE(t.search->text(), typed);

        // Every key on an empty list.
        QTest::keyClicks(t.search, QStringLiteral("zzzzq"));
        QCOMPARE(t.grid->model()->rowCount(), 0);
        for (int k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
                      Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
            press(k);
        QCOMPARE(currentRow(t), -1);

        // From the grid itself the same keys end there as well.
        t.search->clear();
        t.grid->setFocus();
        QTest::keyClick(t.grid, Qt::Key_Up);
        QVERIFY(t.window->isVisible());
        QVERIFY(desk.messages.entries().isEmpty());
    }

    // Ctrl+End in the grid goes to the list's last row, not to the last row
    // read so far.
    void ctrlEndReachesTheLastRow_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("list");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " base goods") << b << 13;
            QTest::newRow(n + " browse goods") << b << -501;
        }
    }
    void ctrlEndReachesTheLastRow()
    {
        QFETCH(Backend, backend);
        QFETCH(int, list);
        Desk desk(backend);
        generateData(desk.t.db(), {.goods = 450});
        ListUnderTest t = openList(desk, list);
        QAbstractItemModel *model = t.grid->model();
        const int firstPage = model->rowCount();
        QVERIFY(model->canFetchMore({})); // the list reads by pages
        QTest::keyClick(t.grid, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(!model->canFetchMore({}));
        QVERIFY(model->rowCount() > 2 * firstPage);
        QCOMPARE(currentRow(t), model->rowCount() - 1);
        QTest::keyClick(t.grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(currentRow(t), 0);
        QVERIFY(desk.messages.entries().isEmpty());
    }

    // A list that cannot be read says why, stays open and reads again once
    // the fault is gone.
    void failedRefill_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("action");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " groups, typing") << b << 11 << "dbGroup"
                                                 << "type";
            QTest::newRow(n + " customers, title click") << b << 14 << "dbCustomer"
                                                         << "title";
            QTest::newRow(n + " goods, refresh") << b << 13 << "dbBarang"
                                                 << "refresh";
            QTest::newRow(n + " finished goods, refresh") << b << 16 << "dbBarangJadi"
                                                          << "refresh";
        }
    }
    void failedRefill()
    {
        QFETCH(Backend, backend);
        QFETCH(int, list);
        QFETCH(QString, table);
        QFETCH(QString, action);
        Desk desk(backend);
        auto w = desk.open(list);
        const int rows = w->model().rowCount();
        const auto act = [&] {
            if (action == u"type") {
                QTest::keyClicks(w->searchBox(), QStringLiteral("a"));
                QTest::keyClick(w->searchBox(), Qt::Key_Backspace);
            } else if (action == u"title") {
                w->grid()->horizontalHeader()->sectionClicked(0);
            } else {
                w->button(QStringLiteral("&Refresh"))->click();
            }
        };

        desk.t->exec(QStringLiteral("alter table %1 rename to gone").arg(table));
        act();
        QVERIFY(w->isVisible());
        QVERIFY(!desk.messages.entries().isEmpty());
        for (const RecordingMessages::Entry &e : desk.messages.entries()) {
            QCOMPARE(e.icon, Messages::Icon::Error);
            // The database's own reason, naming what it could not read.
            QVERIFY2(e.text.contains(table, Qt::CaseInsensitive), qPrintable(e.text));
        }

        desk.messages.clear();
        desk.t->exec(QStringLiteral("alter table gone rename to %1").arg(table));
        act();
        QVERIFY(desk.messages.entries().isEmpty());
        QCOMPARE(w->model().rowCount(), rows);
        QCOMPARE(w->footerText(w->description().nameColumn), QString::number(rows));
    }
};

STOK_TEST_MAIN(TestListKeys)
#include "tst_listkeys.moc"
