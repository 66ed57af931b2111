#include "core/clock.h"
#include "database/procedures.h"
#include "documents/packinglist.h"
#include "guitest.h"
#include "numberlocale.h"
#include "recordingmessages.h"
#include "salerows.h"
#include "shell/dialogrunner.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"
#include "widgets/numberedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace stok;
using stok::test::focused;
using stok::test::focusName;
using stok::test::key;
using stok::test::type;
using namespace stok::documents;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

const QString kSale = QStringLiteral("0000001/03/RQ/2007");

Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

// A sale of 5 finished lamps at 2,000 and 10 base cables at 500, in March 2007.
struct Desk : test::Workstation
{
    explicit Desk(Backend backend)
        : Workstation(backend, TestDatabase::Content::Firm)
    {
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        test::addSaleGoods(t.db());
        test::addSale(t.db(), kSale, QDate(2007, 3, 15));
        test::addSaleLine(t.db(), kSale, 1, QStringLiteral("J1"), QStringLiteral("Barang Jadi"),
                          "5", "1", "2000");
        test::addSaleLine(t.db(), kSale, 2, QStringLiteral("B1"), QStringLiteral("Barang Dasar"),
                          "10", "1", "500");
        chooseRow(0);
    }
    ~Desk()
    {
        DialogRunner::setHook({});
        Clock::set({});
    }

    std::unique_ptr<TFrPackingListJual> open()
    {
        auto d = std::make_unique<TFrPackingListJual>(env, kSale);
        test::activate(d.get());
        return d;
    }

    // Browse windows choose this row of their list; -1 cancels them.
    void chooseRow(int row)
    {
        DialogRunner::setHook([this, row](QDialog &d) {
            browsed.append(QString::fromLatin1(d.metaObject()->className()));
            auto *grid = d.findChild<QTableView *>(QStringLiteral("GridBrows"));
            if (row < 0 || !grid)
                return int(QDialog::Rejected);
            grid->setCurrentIndex(grid->model()->index(row, 0));
            return int(QDialog::Accepted);
        });
    }

    void addRow(const char *item, const char *kind, const char *qnt)
    {
        ProcedureArgs a(u"sp_jualpackinglist");
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"NOBUKTI", kSale)
            .set(u"URUT", 0)
            .set(u"KODEBRGJADI", QString::fromLatin1(item))
            .set(u"PACK", QStringLiteral("Dus"))
            .set(u"QNT", QVariant::fromValue(amount(qnt)))
            .set(u"ISI", QVariant::fromValue(amount("12")))
            .set(u"TOTAL", QVariant::fromValue(amount(qnt) * amount("12")))
            .set(u"Harga", QVariant::fromValue(amount("2000")))
            .set(u"JenisBrg", QString::fromLatin1(kind));
        t->call(a);
    }

    RowSet stored()
    {
        return t->query(QStringLiteral("select * from dbjualpackinglist order by URUT"));
    }

    // Barcodes of the sold lamp, of the sold cable's box of 12 and of the
    // assembled lamp, which the sale does not hold.
    void addBarcodes()
    {
        t->exec(QStringLiteral("update dbBarang set SAT_2='DUS', ISI2=12 where KODEBRG='B1'"));
        const auto barcode = [this](const char *code, const char *kind, const char *item,
                                    const char *unit) {
            t->exec(QStringLiteral("insert into dbBarcode(Barcode, JenisBrg, KodeBrg, Satuan) "
                                   "values (:0, :1, :2, :3)"),
                    {QString::fromLatin1(code), QString::fromLatin1(kind),
                     QString::fromLatin1(item), QString::fromLatin1(unit)});
        };
        barcode("8991", "Barang Jadi", "J1", "PCS");
        barcode("8992", "Barang Dasar", "B1", "dus");
        barcode("8993", "Barang Rakit", "R1", "PCS");
    }

    // The rows as stored: item, packing, quantity x content = total, price, kind.
    QStringList packed()
    {
        const RowSet rs = stored();
        QStringList out;
        for (qsizetype r = 0; r < rs.size(); ++r)
            out.append(QStringLiteral("%1 %2 %3x%4=%5 @%6 %7")
                           .arg(rs.text(r, u"KODEBRGJADI"), rs.text(r, u"PACK"),
                                rs.fixed(r, u"QNT").toString(), rs.fixed(r, u"ISI").toString(),
                                rs.fixed(r, u"TOTAL").toString(), rs.fixed(r, u"HARGA").toString(),
                                rs.text(r, u"JENISBRG")));
        return out;
    }

    QStringList browsed;
};

void click(QWidget *parent, const QString &caption)
{
    for (auto *b : parent->findChildren<QPushButton *>()) {
        if (b->text() == caption) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + caption));
}

// Types the packing type, the quantity and the content, then saves.
void enterAndSave(QWidget *dialog, const char *qnt, const char *isi)
{
    test::key(Qt::Key_Tab);
    type(QStringLiteral("Dus"));
    key(Qt::Key_Return);
    test::key(Qt::Key_A, Qt::ControlModifier);
    type(QString::fromLatin1(qnt));
    key(Qt::Key_Return);
    test::key(Qt::Key_A, Qt::ControlModifier);
    type(QString::fromLatin1(isi));
    key(Qt::Key_Return);
    click(dialog, QStringLiteral("&Simpan"));
}

// A code as a scanner sends it: the characters, then Enter.
void scan(const QString &code)
{
    type(code);
    key(Qt::Key_Return);
}

// Whether the box "Mode Scan" is there and checked.
bool scanning(const QWidget *dialog)
{
    const auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("CheckScan"));
    return box && box->isChecked();
}

QString scanInfo(const QWidget *dialog)
{
    const auto *label = dialog->findChild<QLabel *>(QStringLiteral("LScan"));
    return label ? label->text() : QString();
}

// Opens the dialog and turns scan mode on with F8 from the grid.
std::unique_ptr<TFrPackingListJual> openScanning(Desk &d)
{
    auto w = d.open();
    w->grid()->setFocus();
    key(Qt::Key_F8);
    return w;
}

} // namespace

class TestPackingListDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The user's settings file of this run only, before any is read.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void init() { QFile::remove(m_config.filePath(QStringLiteral("stok/stok.ini"))); }

    // F8 opens a new row with the caret in the item field; each scan of an
    // item of the sale is saved at once: the same item in the same unit adds
    // a package to its row, another makes a row of one package of the
    // unit's pieces, named by the unit, at the sale's price. The sale's
    // quantity limits a scan no more than a typed row.
    void scansPackRows_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("typedRow");
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<QStringList>("rows");
        for (const Backend b : TestDatabase::backends()) {
            const char *name = TestDatabase::name(b);
            QTest::addRow("%s: the same barcode twice", name)
                << b << false << QStringList{"8991", "8991"}
                << QStringList{"J1 PCS 2x1=2 @2000 Barang Jadi"};
            QTest::addRow("%s: a box's barcode packs the box", name)
                << b << false << QStringList{"8992", "8991", "8992"}
                << QStringList{"B1 DUS 2x12=24 @500 Barang Dasar",
                               "J1 PCS 1x1=1 @2000 Barang Jadi"};
            // Not a barcode: the code of the chosen kind (finished goods).
            QTest::addRow("%s: an item code", name)
                << b << false << QStringList{"J1", "8991"}
                << QStringList{"J1 PCS 2x1=2 @2000 Barang Jadi"};
            QTest::addRow("%s: a row packed otherwise stays", name)
                << b << true << QStringList{"8991"}
                << QStringList{"J1 Dus 2x12=24 @2000 Barang Jadi",
                               "J1 PCS 1x1=1 @2000 Barang Jadi"};
            QTest::addRow("%s: above the sale's quantity", name)
                << b << false << QStringList(6, QStringLiteral("8991"))
                << QStringList{"J1 PCS 6x1=6 @2000 Barang Jadi"};
        }
    }
    void scansPackRows()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, typedRow);
        QFETCH(QStringList, scans);
        QFETCH(QStringList, rows);
        Desk d(backend);
        d.addBarcodes();
        if (typedRow)
            d.addRow("J1", "Barang Jadi", "2");
        auto w = openScanning(d);
        QVERIFY(scanning(w.get()));
        QCOMPARE(w->mode(), TFrPackingListJual::Mode::Adding);
        QCOMPARE(test::focused(), w->codeField());
        const QAbstractItemModel *grid = w->grid()->model();
        for (const QString &code : scans) {
            scan(code);
            QCOMPARE(test::focused(), w->codeField());
            QCOMPARE(w->codeField()->text(), QString());
            QCOMPARE(w->mode(), TFrPackingListJual::Mode::Adding);
            // Each scan's row is in the grid at once, current, and said
            // beside the box: the item, its packages now and the packing.
            QCOMPARE(grid->rowCount(), int(d.stored().size()));
            const int row = w->currentRow();
            QCOMPARE(scanInfo(w.get()), QStringLiteral("%1: %2 %3")
                                            .arg(grid->index(row, 0).data().toString(),
                                                 grid->index(row, 1).data().toString(),
                                                 grid->index(row, 2).data().toString()));
        }
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(d.browsed, QStringList());
        QCOMPARE(d.packed(), rows);
    }

    // A code that names nothing, or an item the sale does not hold, beeps
    // and says so beside the box, with no message box to take the next
    // scan's Enter; nothing is saved and the mode stays.
    void refusedScanStaysInTheMode_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("said");
        for (const Backend b : TestDatabase::backends()) {
            const char *name = TestDatabase::name(b);
            QTest::addRow("%s: no barcode, no item", name) << b << "0000"
                                                           << "Kode 0000 tidak dikenal !";
            QTest::addRow("%s: a base item's code as a finished good", name)
                << b << "B1"
                << "Kode B1 tidak dikenal !";
            QTest::addRow("%s: an item not on the sale", name)
                << b << "8993"
                << "Barang R1 tidak ada di nota jual ini !";
        }
    }
    void refusedScanStaysInTheMode()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, code);
        QFETCH(QString, said);
        Desk d(backend);
        d.addBarcodes();
        auto w = openScanning(d);
        scan(code);
        QCOMPARE(scanInfo(w.get()), said);
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(d.stored().size(), 0);
        QVERIFY(scanning(w.get()));
        QCOMPARE(w->mode(), TFrPackingListJual::Mode::Adding);
        QCOMPARE(test::focused(), w->codeField());
        QCOMPARE(w->codeField()->text(), QString());
        scan(QStringLiteral("8991"));
        QCOMPARE(d.packed(), QStringList{"J1 PCS 1x1=1 @2000 Barang Jadi"});
    }

    // A scan goes through the packing list's procedure as a typed row does:
    // the sale's month locked meanwhile refuses it as "Proses Gagal !",
    // nothing changes and the caret waits for the next scan.
    void lockedMonthRefusesScans_data() { test::addBackendRows(); }
    void lockedMonthRefusesScans()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        d.addBarcodes();
        auto w = openScanning(d);
        scan(QStringLiteral("8991"));
        const QStringList before = d.packed();
        QCOMPARE(before.size(), 1);
        d.t->exec(QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('03', '2007')"));
        for (const char *code : {"8991", "8992"}) {
            scan(QString::fromLatin1(code));
            QCOMPARE(d.messages.texts().takeLast(), QStringLiteral("Proses Gagal !"));
            QCOMPARE(d.packed(), before);
            QVERIFY(scanning(w.get()));
            QCOMPARE(w->mode(), TFrPackingListJual::Mode::Adding);
            QCOMPARE(test::focused(), w->codeField());
        }
    }

    // The mode is the user's: the next dialog opens in it, and Insert goes
    // to an item field that takes typing; off again, the field is read-only
    // and Enter in it moves on. Another user's dialog opens without it.
    void modeRememberedForTheUser_data() { test::addBackendRows(); }
    void modeRememberedForTheUser()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        d.addBarcodes();
        {
            auto w = d.open();
            QVERIFY(!scanning(w.get()));
            QVERIFY(w->codeField()->isReadOnly());
            w->grid()->setFocus();
            key(Qt::Key_F8);
            QVERIFY(scanning(w.get()));
        }
        auto w = d.open();
        QVERIFY(scanning(w.get()));
        QVERIFY(!w->entryPanel()->isVisible());
        w->grid()->setFocus();
        key(Qt::Key_Insert);
        QCOMPARE(test::focused(), w->codeField());
        QVERIFY(!w->codeField()->isReadOnly());
        scan(QStringLiteral("8991"));
        QCOMPARE(d.stored().size(), 1);
        key(Qt::Key_F8);
        QVERIFY(!scanning(w.get()));
        QVERIFY(w->codeField()->isReadOnly());
        key(Qt::Key_Return);
        QCOMPARE(test::focused(), w->packField());
        QCOMPARE(d.stored().size(), 1);
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        w.reset();

        d.session.userName = QStringLiteral("BUDI");
        auto other = d.open();
        QVERIFY(!scanning(other.get()));
    }

    // An item taken from the sale shows the sale's quantity as its maximum
    // only: a row above it is saved, with its pieces as quantity times content.
    void rowFromSaleAboveMaximumIsSaved_data() { test::addBackendRows(); }
    void rowFromSaleAboveMaximumIsSaved()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        QTest::keyClick(w->grid(), Qt::Key_Insert);
        QVERIFY(w->entryPanel()->isVisible());
        QVERIFY(!w->buttonBar()->isVisible());
        QCOMPARE(test::focused(), w->codeField());
        click(w.get(), QStringLiteral("Browse Dari Nota Jual"));
        QCOMPARE(d.browsed, QStringList{QStringLiteral("stok::browse::TFrBrows")});
        QCOMPARE(w->codeField()->text(), QStringLiteral("J1"));
        QCOMPARE(w->itemLabel()->text(),
                 QStringLiteral("[ Lampu Jadi ]\n[Maksimum Quantity = 5 ]"));
        QCOMPARE(w->priceField()->value(), amount("2000"));
        w->codeField()->setFocus();
        enterAndSave(w.get(), "8", "12");
        QCOMPARE(w->totalField()->value(), Fixed4());
        QCOMPARE(d.messages.texts(), QStringList());
        const RowSet rs = d.stored();
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.fixed(0, u"QNT"), amount("8"));
        QCOMPARE(rs.fixed(0, u"ISI"), amount("12"));
        QCOMPARE(rs.fixed(0, u"TOTAL"), amount("96"));
        QCOMPARE(rs.fixed(0, u"HARGA"), amount("2000"));
        QCOMPARE(rs.text(0, u"JENISBRG"), QStringLiteral("Barang Jadi"));
        QCOMPARE(rs.integer(0, u"URUT"), 1);
        // The panel stays open for the next row, cleared.
        QVERIFY(w->entryPanel()->isVisible());
        QCOMPARE(w->codeField()->text(), QString());
        QCOMPARE(w->itemLabel()->text(), QStringLiteral("[...]"));
        QCOMPARE(w->grid()->model()->rowCount(), 1);
        QCOMPARE(w->grid()->model()->index(0, 0).data().toString(), QStringLiteral("Lampu Jadi"));
        QCOMPARE(w->grid()->model()->index(0, 4).data().toString(), QStringLiteral("96"));
    }

    // The total follows quantity and content as they are typed.
    void totalIsQuantityTimesContent_data() { test::addBackendRows(); }
    void totalIsQuantityTimesContent()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        w->tambah();
        QVERIFY(!w->totalField()->isEnabled());
        w->qntField()->setFocus();
        type(QStringLiteral("3"));
        QCOMPARE(w->totalField()->value(), Fixed4());
        w->isiField()->setFocus();
        type(QStringLiteral("25"));
        QCOMPARE(w->totalField()->value(), amount("75"));
        w->qntField()->selectAll();
        w->qntField()->setFocus();
        type(QStringLiteral("4"));
        QCOMPARE(w->totalField()->value(), amount("100"));
    }

    // A fraction of a box is saved, totalled and listed as it is; a quantity
    // that does not read in the user's locale is refused, on leaving and on
    // "&Simpan", and nothing is saved until it reads.
    void fractionalQuantity_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s C", n) << b << "C"
                                     << "1,5"
                                     << "1.5"
                                     << "4.5"
                                     << "Gunakan format 1,234.50";
            QTest::addRow("%s id_ID", n) << b << "id_ID"
                                         << "1.5"
                                         << "1,5"
                                         << "4,5"
                                         << "Gunakan format 1.234,50";
        }
    }
    void fractionalQuantity()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, locale);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        QFETCH(QString, total);
        QFETCH(QString, message);
        const test::NumberLocale numbers(locale);
        Desk d(backend);
        auto w = d.open();
        QTest::keyClick(w->grid(), Qt::Key_Insert);
        click(w.get(), QStringLiteral("Browse Dari Nota Jual"));
        w->codeField()->setFocus();
        test::key(Qt::Key_Tab);
        type(QStringLiteral("Dus"));
        key(Qt::Key_Return);
        QCOMPARE(test::focused(), w->qntField());
        test::key(Qt::Key_A, Qt::ControlModifier);
        type(bad);
        key(Qt::Key_Return);
        QCOMPARE(d.messages.texts(), QStringList{message});
        QCOMPARE(test::focused(), w->qntField());
        QCOMPARE(w->qntField()->text(), bad);
        test::key(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(d.messages.texts(), QStringList(2, message));
        QCOMPARE(test::focused(), w->qntField());
        QCOMPARE(d.stored().size(), 0);

        test::key(Qt::Key_A, Qt::ControlModifier);
        type(good);
        key(Qt::Key_Return);
        QCOMPARE(test::focused(), w->isiField());
        test::key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("3"));
        QCOMPARE(w->totalField()->text(), total);
        key(Qt::Key_Return);
        click(w.get(), QStringLiteral("&Simpan"));
        QCOMPARE(d.messages.texts().size(), 2);
        const RowSet rs = d.stored();
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.fixed(0, u"QNT"), amount("1.5"));
        QCOMPARE(rs.fixed(0, u"TOTAL"), amount("4.5"));
        QCOMPARE(w->grid()->model()->index(0, 1).data().toString(), good);
        QCOMPARE(w->grid()->model()->index(0, 4).data().toString(), total);
    }

    // An item browsed from the master must be of the goods kind chosen when
    // it is saved; one taken from the sale is not checked.
    void masterItemMustMatchKind_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("kindAtSave");
        QTest::addColumn<bool>("saved");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s same kind", TestDatabase::name(b)) << b << "Barang Dasar" << true;
            QTest::addRow("%s other kind", TestDatabase::name(b)) << b << "Barang Jadi" << false;
        }
    }
    void masterItemMustMatchKind()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kindAtSave);
        QFETCH(bool, saved);
        Desk d(backend);
        auto w = d.open();
        w->tambah();
        w->goodsKindList()->setCurrentText(QStringLiteral("Barang Dasar"));
        click(w.get(), QStringLiteral("Browse"));
        QCOMPARE(w->codeField()->text(), QStringLiteral("B1"));
        QCOMPARE(w->itemLabel()->text(), QStringLiteral("[ Kabel Dasar ]"));
        w->goodsKindList()->setCurrentText(kindAtSave);
        w->codeField()->setFocus();
        enterAndSave(w.get(), "2", "6");
        const RowSet rs = d.stored();
        QCOMPARE(rs.size(), saved ? 1 : 0);
        if (saved) {
            QCOMPARE(d.messages.texts(), QStringList());
            QCOMPARE(rs.text(0, u"JENISBRG"), QStringLiteral("Barang Dasar"));
            QCOMPARE(rs.fixed(0, u"TOTAL"), amount("12"));
        } else {
            QCOMPARE(d.messages.texts(),
                     QStringList{QStringLiteral(
                         "Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !")});
            QCOMPARE(test::focused(), w->codeField());
        }
    }

    // The dialog cannot be closed while a row is entered: Escape first
    // closes the entry panel, the next Escape the dialog.
    void refusesToCloseWhileEntering_data() { test::addBackendRows(); }
    void refusesToCloseWhileEntering()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        QTest::keyClick(w->grid(), Qt::Key_Insert);
        QVERIFY(w->entryPanel()->isVisible());
        QVERIFY(!w->close());
        w->reject();
        QVERIFY(w->isVisible());
        key(Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(!w->entryPanel()->isVisible());
        QVERIFY(w->buttonBar()->isVisible());
        QCOMPARE(test::focused(), w->grid());
        key(Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    // Enter corrects the current row: the panel shows the sale's quantity as
    // maximum, and only the entered values change.
    void correctsCurrentRow_data() { test::addBackendRows(); }
    void correctsCurrentRow()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        d.addRow("J1", "Barang Jadi", "2");
        d.addRow("B1", "Barang Dasar", "3");
        auto w = d.open();
        w->setCurrentRow(1);
        w->grid()->setFocus();
        key(Qt::Key_Return);
        QVERIFY(w->entryPanel()->isVisible());
        QCOMPARE(test::focused(), w->packField());
        QVERIFY(!w->grid()->isEnabled());
        QVERIFY(!w->goodsKindList()->isEnabled());
        QCOMPARE(w->codeField()->text(), QStringLiteral("B1"));
        QCOMPARE(w->itemLabel()->text(),
                 QStringLiteral("[ Kabel Dasar ]\n[Maksimum Quantity = 10 ]"));
        QCOMPARE(w->qntField()->value(), amount("3"));
        w->qntField()->selectAll();
        w->qntField()->setFocus();
        type(QStringLiteral("7"));
        QCOMPARE(w->totalField()->value(), amount("84"));
        click(w.get(), QStringLiteral("&Simpan"));
        QVERIFY(!w->entryPanel()->isVisible());
        QCOMPARE(w->currentRow(), 1);
        const RowSet rs = d.stored();
        QCOMPARE(rs.size(), 2);
        QCOMPARE(rs.fixed(0, u"QNT"), amount("2"));
        QCOMPARE(rs.fixed(1, u"QNT"), amount("7"));
        QCOMPARE(rs.fixed(1, u"TOTAL"), amount("84"));
        QCOMPARE(rs.text(1, u"KODEBRGJADI"), QStringLiteral("B1"));
    }

    // Delete asks first, with No as the default; an empty list says so.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("yes");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s yes", TestDatabase::name(b)) << b << true;
            QTest::addRow("%s no", TestDatabase::name(b)) << b << false;
        }
    }
    void deleteAsksFirst()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, yes);
        Desk d(backend);
        d.addRow("J1", "Barang Jadi", "2");
        auto w = d.open();
        w->grid()->setFocus();
        d.messages.answer(yes);
        key(Qt::Key_Delete);
        QCOMPARE(d.messages.entries().size(), 1);
        const RecordingMessages::Entry asked = d.messages.entries().first();
        QVERIFY(asked.question);
        QCOMPARE(asked.text, QStringLiteral("Anda yakin NO J1 dan Barang Lampu Jadi dihapus ?"));
        QCOMPARE(asked.caption, QStringLiteral("Hapus Data"));
        QCOMPARE(asked.icon, Messages::Icon::Stop);
        QCOMPARE(d.stored().size(), yes ? 0 : 1);
        QCOMPARE(w->grid()->model()->rowCount(), yes ? 0 : 1);
    }

    void emptyListMessages_data() { test::addBackendRows(); }
    void emptyListMessages()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        w->grid()->setFocus();
        key(Qt::Key_Delete);
        key(Qt::Key_Return);
        QCOMPARE(d.messages.texts(),
                 (QStringList{QStringLiteral("Data Kosong..."),
                              QStringLiteral("Tidak Ada Data yang Dikoreksi...")}));
        QVERIFY(!w->entryPanel()->isVisible());
    }

private:
    QTemporaryDir m_config;
};

STOK_TEST_MAIN(TestPackingListDialog)
#include "tst_packinglistdialog.moc"
