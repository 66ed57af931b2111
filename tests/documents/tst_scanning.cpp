#include "core/clock.h"
#include "documents/documents.h"
#include "documents/documentwindow.h"
#include "guitest.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace stok;
using namespace stok::documents;
using stok::test::focusName;
using stok::test::key;
using stok::test::TestDatabase;
using stok::test::type;

namespace {

using State = DocumentController::State;

// The demo's first base item and first finished good, each with barcodes:
// the base item in its first and second unit, the finished good in lower case.
struct Goods
{
    QString dasar;
    QString jadi;
};

// A workstation on a fresh demo database in March 2007 with barcodes; every
// modal dialog is noted and cancelled.
struct Scanner : test::Workstation
{
    explicit Scanner(Backend backend, const QString &user = QStringLiteral("SA"))
        : Workstation(backend, TestDatabase::Content::Demo, test::marchSession(user))
    {
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        DialogRunner::setHook([this](QDialog &d) {
            dialogs.append(QString::fromLatin1(d.metaObject()->className()));
            return int(QDialog::Rejected);
        });
        goods.dasar = t->query(QStringLiteral("select KODEBRG from dbBarang order by 1 limit 1"))
                          .text(0, u"KODEBRG");
        goods.jadi =
            t->query(QStringLiteral("select KODEBRGJADI from dbBarangJadi order by 1 limit 1"))
                .text(0, u"KODEBRGJADI");
        const auto barcode = [this](const char *code, const char *kind, const QString &item,
                                    const char *unit) {
            t->exec(QStringLiteral("insert into dbBarcode(Barcode, JenisBrg, KodeBrg, Satuan) "
                                   "values (:0, :1, :2, :3)"),
                    {QString::fromLatin1(code), QString::fromLatin1(kind), item,
                     QString::fromLatin1(unit)});
        };
        barcode("8990001", "Barang Dasar", goods.dasar, "PCS");
        barcode("8990012", "Barang Dasar", goods.dasar, "lsn");
        barcode("jd-01", "Barang Jadi", goods.jadi, "PCS");
    }
    ~Scanner()
    {
        DialogRunner::setHook({});
        Clock::set({});
    }

    std::unique_ptr<DocumentWindow> open(int access)
    {
        auto *window = qobject_cast<DocumentWindow *>(
            WindowRegistry::instance().find(access)->create(env, nullptr));
        if (!window)
            qFatal("the access code did not open a document window");
        test::activate(window);
        return std::unique_ptr<DocumentWindow>(window);
    }

    // The sale's lines as stored: item, unit, unit number, quantity, price.
    QStringList saleLines(const DocumentWindow &w)
    {
        const RowSet rs =
            t->query(QStringLiteral("select KODEBRGJADI, SATUAN, NOSAT, QNT, HARGA from dbJualdet "
                                    "where NOBUKTI=:0 order by URUT"),
                     {w.controller().documentNumber()});
        QStringList out;
        for (qsizetype r = 0; r < rs.size(); ++r)
            out.append(QStringLiteral("%1 %2 %3 x%4 @%5")
                           .arg(rs.text(r, u"KODEBRGJADI"), rs.text(r, u"SATUAN"))
                           .arg(rs.integer(r, u"NOSAT"))
                           .arg(rs.fixed(r, u"QNT").toString(), rs.fixed(r, u"HARGA").toString()));
        return out;
    }

    // The proposed price of the base item in unit `n`: its average cost
    // times the unit's factor.
    QString dasarPrice(int n)
    {
        const RowSet rs = t->query(
            QStringLiteral("select HRGAVG, ISI2 from dbBarang where KODEBRG=:0"), {goods.dasar});
        return (rs.fixed(0, u"HRGAVG") * (n == 1 ? Fixed4(1) : rs.fixed(0, u"ISI2"))).toString();
    }

    Goods goods;
    QStringList dialogs;
};

// Takes the proposed number, names customer C0001 and goes on into the grid.
void newSaleIntoGrid()
{
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type(QStringLiteral("C0001"));
    for (int i = 0; i < 12 && focusName() != u"wwDBGrid1"; ++i)
        key(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
}

// A barcode (or code) as a scanner sends it: the characters, then Enter.
void scan(const QString &code)
{
    type(code);
    key(Qt::Key_Return);
}

QCheckBox *scanBox(const DocumentWindow &w)
{
    return w.findChild<QCheckBox *>(QStringLiteral("CheckScan"));
}

QString scanInfo(const DocumentWindow &w)
{
    return w.findChild<QLabel *>(QStringLiteral("LScan"))->text();
}

} // namespace

class TestScanning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The user's settings file of this run only, before any is read.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        documents::registerWindows();
    }
    void init() { QFile::remove(m_config.filePath(QStringLiteral("stok/stok.ini"))); }

    // F8 in the grid turns scan mode on and waits in the item field; every
    // scan is saved at once and the caret stays for the next one.
    void scansIntoLines_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("scans");
        // Item, unit, unit number, quantity, price: D the base item, J the
        // finished good; @D1 and @D2 the base item's proposed price in its
        // first and second unit, @J1 the finished good's.
        QTest::addColumn<QStringList>("lines");
        for (const Backend b : TestDatabase::backends()) {
            const char *name = TestDatabase::name(b);
            QTest::addRow("%s: the same barcode twice", name)
                << b << QStringList{"8990001", "8990001"} << QStringList{"D PCS 1 x2 @D1"};
            QTest::addRow("%s: the second unit's barcode", name)
                << b << QStringList{"8990001", "8990012", "8990012"}
                << QStringList{"D PCS 1 x1 @D1", "D LSN 2 x2 @D2"};
            QTest::addRow("%s: a lower-case barcode as scanned", name)
                << b << QStringList{"jd-01", "8990001", "jd-01"}
                << QStringList{"J PCS 1 x2 @J1", "D PCS 1 x1 @D1"};
            // Not a barcode: the code of the chosen kind (finished goods).
            QTest::addRow("%s: a typed item code", name)
                << b << QStringList{"@jadi", "jd-01"} << QStringList{"J PCS 1 x2 @J1"};
        }
    }
    void scansIntoLines()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, scans);
        QFETCH(QStringList, lines);
        Scanner s(backend);
        const RowSet jadi = s.t->query(
            QStringLiteral("select HRGAVG, HRGJUAL_1 from dbBarangJadi where KODEBRGJADI=:0"),
            {s.goods.jadi});
        // The average cost when there is one, else the list price.
        const Fixed4 average = jadi.fixed(0, u"HRGAVG");
        const QString jadiPrice =
            (average > Fixed4() ? average : jadi.fixed(0, u"HRGJUAL_1")).toString();
        auto w = s.open(22);
        newSaleIntoGrid();
        QVERIFY(!scanBox(*w)->isChecked());
        key(Qt::Key_F8);
        QVERIFY(scanBox(*w)->isChecked());
        QCOMPARE(w->controller().state(), State::LineAdding);
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        for (QString code : scans) {
            code.replace(QStringLiteral("@jadi"), s.goods.jadi.toLower());
            scan(code);
            QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
            QCOMPARE(w->controller().state(), State::LineAdding);
            QCOMPARE(qobject_cast<QLineEdit *>(test::focused())->text(), QString());
            // Each scan's line is in the grid at once.
            QCOMPARE(grid->rowCount(), int(w->controller().lines().size()));
        }
        QCOMPARE(s.messages.texts(), QStringList());
        QCOMPARE(s.dialogs, QStringList());
        QStringList expected;
        for (const QString &l : lines)
            expected.append(QString(l)
                                .replace(QStringLiteral("@D1"), u'@' + s.dasarPrice(1))
                                .replace(QStringLiteral("@D2"), u'@' + s.dasarPrice(2))
                                .replace(QStringLiteral("@J1"), u'@' + jadiPrice)
                                .replace(QStringLiteral("D "), s.goods.dasar + u' ')
                                .replace(QStringLiteral("J "), s.goods.jadi + u' '));
        QCOMPARE(s.saleLines(*w), expected);
        QCOMPARE(grid->rowCount(), int(expected.size()));
    }

    // An unknown code beeps and says so beside the box, with no box of its
    // own to take the next scan's Enter; the mode stays and nothing is saved.
    // Case counts: the lower-case barcode typed in upper case is unknown.
    void unknownCodeStaysInTheMode_data() { test::addBackendRows(); }
    void unknownCodeStaysInTheMode()
    {
        QFETCH(Backend, backend);
        Scanner s(backend);
        auto w = s.open(22);
        newSaleIntoGrid();
        key(Qt::Key_F8);
        for (const char *code : {"0000000", "JD-01"}) {
            scan(QString::fromLatin1(code));
            QCOMPARE(scanInfo(*w), QStringLiteral("Kode %1 tidak dikenal !").arg(code));
            QCOMPARE(s.messages.texts(), QStringList());
            QCOMPARE(s.dialogs, QStringList());
            QVERIFY(scanBox(*w)->isChecked());
            QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        }
        QCOMPARE(s.saleLines(*w), QStringList());
        scan(QStringLiteral("8990001"));
        QCOMPARE(s.saleLines(*w).size(), 1);
        QVERIFY(scanInfo(*w).endsWith(QStringLiteral(": 1 PCS")));
    }

    // A scan the line's checks refuse (the month locked meanwhile) shows
    // the typed line's message, changes nothing and stays in the mode.
    void refusedScanChangesNothing_data() { test::addBackendRows(); }
    void refusedScanChangesNothing()
    {
        QFETCH(Backend, backend);
        Scanner s(backend);
        auto w = s.open(22);
        newSaleIntoGrid();
        key(Qt::Key_F8);
        scan(QStringLiteral("8990001"));
        const QStringList before = s.saleLines(*w);
        QCOMPARE(before.size(), 1);
        s.t->exec(QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('03', '2007')"));
        for (const char *code : {"8990001", "8990012"}) {
            scan(QString::fromLatin1(code));
            QCOMPARE(s.messages.texts().takeLast(), QStringLiteral("Periode Sudah Di Kunci !"));
            QCOMPARE(s.saleLines(*w), before);
            QCOMPARE(int(w->controller().lines().size()), 1);
            QVERIFY(scanBox(*w)->isChecked());
            QCOMPARE(w->controller().state(), State::LineAdding);
            QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        }
    }

    // The mode is the user's: the next window of the kind opens in it, and
    // Insert goes straight to the item; another user's window does not.
    void modeRememberedForTheUser_data() { test::addBackendRows(); }
    void modeRememberedForTheUser()
    {
        QFETCH(Backend, backend);
        {
            Scanner s(backend);
            auto w = s.open(22);
            QVERIFY(!scanBox(*w)->isChecked());
            newSaleIntoGrid();
            key(Qt::Key_F8);
            QVERIFY(scanBox(*w)->isChecked());
        }
        {
            Scanner s(backend);
            auto w = s.open(22);
            QVERIFY(scanBox(*w)->isChecked());
            newSaleIntoGrid();
            key(Qt::Key_Insert);
            QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
            scan(QStringLiteral("8990001"));
            QCOMPARE(s.saleLines(*w).size(), 1);
            // Off again by the box; Insert then opens at the goods kind.
            scanBox(*w)->click();
            QVERIFY(!scanBox(*w)->isChecked());
            key(Qt::Key_Escape);
            key(Qt::Key_Escape);
            QCOMPARE(w->controller().state(), State::Grid);
        }
        {
            Scanner s(backend);
            auto w = s.open(22);
            QVERIFY(!scanBox(*w)->isChecked());
        }
        Scanner other(backend, QStringLiteral("BUDI"));
        auto w = other.open(22);
        QVERIFY(!scanBox(*w)->isChecked());
    }

private:
    QTemporaryDir m_config;
};

STOK_TEST_MAIN(TestScanning)
#include "tst_scanning.moc"
