/*
 * Checks the barcode fields of the base goods dialog and of the composite dialogs by driving them
 * with keystrokes on a Desk, usually once for each backend that TestDatabase::backends lists.
 * Before a window opens, the helpers give items barcodes through the sp_SimpanBarcode procedure.
 * Afterwards they read an item's dbBarcode rows back as "unit=code" strings. Each test queues a
 * callback with Dialogs.then that acts on the dialog opened by the key pressed next on the list.
 * It then requires allRun and compares the stored rows and the messages the Desk collected.
 */
#include "master/compositegoods.h"
#include "master/goodsdialog.h"
#include "master/master.h"
#include "masterdesk.h"
#include "widgets/numberedit.h"
#include "testmain.h"

#include <QLineEdit>
#include <QTest>

using namespace stok;
using namespace stok::master;
using namespace stok::test;

namespace {

// Values handed to desk.open to pick the list window; the enumerator names stand as given.
enum Access { Goods = 13, Finished = 16, LevelOne = 17 };

// The item's barcodes as "unit=code", in the order of the units' names.
QStringList barcodesOf(Desk &desk, const char *item)
{
    // Ordering by Satuan makes the list independent of insertion order, so "LSN=…" always comes
    // before "PCS=…" when both exist.
    const RowSet rs = desk.t->query(QStringLiteral("select Satuan, Barcode from dbBarcode where "
                                                   "KodeBrg=:0 order by Satuan"),
                                    {QString::fromLatin1(item)});
    QStringList out;
    // An item with no barcode rows gives an empty list, which the tests compare with
    // QStringList().
    for (qsizetype r = 0; r < rs.size(); ++r)
        out.append(rs.text(r, u"Satuan") + u'=' + rs.text(r, u"Barcode"));
    return out;
}

// The four strings go to sp_SimpanBarcode positionally as kind, item, unit, code; the kind is
// written the way the dialogs store it, e.g. "Barang Dasar" or "Barang Jadi".
void giveBarcode(Desk &desk, const char *kind, const char *item, const char *unit, const char *code)
{
    desk.t->call(QStringLiteral("sp_SimpanBarcode"),
                 {QString::fromLatin1(kind), QString::fromLatin1(item), QString::fromLatin1(unit),
                  QString::fromLatin1(code)});
}

} // namespace

class TestBarcodeFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test function, so every Desk below can open windows by access
    // value.
    void initTestCase() { registerWindows(); }

    // In the base goods dialog each unit's barcode closes its row: Enter
    // goes from the sell price to it and on to the next unit. What cannot
    // be saved is said with the caret in the field at fault, and nothing of
    // the edit is stored; what can is stored with the item.
    void goodsDialog_data()
    {
        // Each row carries a backend, unit 2's typed barcode, the message expected on saving
        // (empty when the save must succeed) and the rows expected in dbBarcode afterwards.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("typed"); // unit 2's barcode
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("stored");
        // Every case is repeated per backend, and the row name is prefixed with the backend's name
        // so failures say where they happened.
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // Both barcodes are kept: unit 1's typed 8991234010106 replaces the seeded BJ-OLD, and
            // unit 2, named LSN, gets the typed code; sorted by unit, LSN comes first.
            QTest::newRow(n + " saved")
                << b << "8991234010113"
                << "" << QStringList{"LSN=8991234010113", "PCS=8991234010106"};
            // The message gives the expected check digit as 3. Because the refused save stores
            // nothing, even unit 1's new code is lost and only the seeded "PCS=BJ-OLD" remains.
            QTest::newRow(n + " wrong check digit")
                << b << "8991234010112"
                << "Barcode EAN-13 8991234010112 salah: digit pemeriksanya 2, seharusnya 3 !"
                << QStringList{"PCS=BJ-OLD"};
            // PKT-01 is seeded below on the finished item BJ-PKT-01, so the code is refused across
            // kinds and the stored rows again stay at the seed.
            QTest::newRow(n + " held by a finished item")
                << b << "PKT-01"
                << "Barcode PKT-01 sudah dipakai Barang Jadi BJ-PKT-01"
                << QStringList{"PCS=BJ-OLD"};
        }
    }
    void goodsDialog()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        // A fresh Desk per row, so seeded barcodes and saved edits of one row never reach the
        // next.
        Desk desk(backend);
        // The seed gives unit 1 (PCS) an old code, so the dialog must show it and the refused
        // cases can prove it survives.
        giveBarcode(desk, "Barang Dasar", "KBL-0101", "PCS", "BJ-OLD");
        giveBarcode(desk, "Barang Jadi", "BJ-PKT-01", "PCS", "PKT-01");
        auto w = desk.open(Goods);
        w->locate(QStringLiteral("KBL-0101"));
        Dialogs dialogs;
        // Runs when the Return pressed on the located row opens the edit dialog; the cast holds
        // because that list opens a GoodsDialog.
        dialogs.then([&](QDialog &dialog) {
            auto &g = static_cast<GoodsDialog &>(dialog);
            QCOMPARE(g.barcode(1)->text(), QStringLiteral("BJ-OLD"));
            QCOMPARE(g.barcode(2)->text(), QString());
            // Starting on unit 1's sell price checks that Return moves from it to the unit's
            // barcode, the last field of the row.
            g.sellPrice(1)->setFocus();
            key(Qt::Key_Return);
            QCOMPARE(focused(), g.barcode(1));
            // Selecting first makes the typing replace BJ-OLD instead of appending to it.
            g.barcode(1)->selectAll();
            type(QStringLiteral("8991234010106"));
            key(Qt::Key_Return);
            // Return on a row's barcode moves to the next unit's name, which is what closes the
            // row.
            QCOMPARE(focused(), g.unit(2));
            // Four Return presses walk unit 2's fields from its name to its barcode; the count
            // follows the order of the fields in the row.
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(focused(), g.barcode(2));
            type(typed);
            key(Qt::Key_Return);
            // The same row-closing rule holds for unit 2: Return leads on to unit 3.
            QCOMPARE(focused(), g.unit(3));
            // Renaming the item lets the final count tell whether the item itself was written
            // along with the barcodes.
            g.name()->setFocus();
            g.name()->selectAll();
            type(QStringLiteral("Kabel Berbarcode"));
            // Alt+S saves. On success the callback ends with the dialog closed; on refusal a
            // message is raised and the dialog stays open.
            mnemonic(Qt::Key_S);
            // A refused save leaves the dialog up, so Escape closes it; without that, allRun and
            // the test would not finish.
            if (!message.isEmpty()) {
                QCOMPARE(desk.messages.last(), message);
                QVERIFY(g.isVisible());
                key(Qt::Key_Escape);
            }
        });
        // Return on the located KBL-0101 row opens the dialog that the queued callback works on.
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // The whole edit is judged together: a single bad barcode keeps the name and both barcodes
        // out of the database.
        QCOMPARE(barcodesOf(desk, "KBL-0101"), stored);
        // Refused, the edit leaves the item as it was.
        QCOMPARE(desk.count(QStringLiteral("select count(*) as n from dbBarang where "
                                           "KODEBRG='KBL-0101' and NAMABRG='Kabel Berbarcode'")),
                 message.isEmpty() ? 1 : 0);
    }

    // A wrong digit is refused before anything is sent, the caret in its field.
    void checkedBeforeSaving()
    {
        // A single backend is enough here, because the refusal comes from the dialog's own check.
        Desk desk(Backend::SQLite);
        auto w = desk.open(Goods);
        w->locate(QStringLiteral("KBL-0101"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &g = static_cast<GoodsDialog &>(dialog);
            g.barcode(3)->setFocus();
            // Barcode 3 belongs to a unit of KBL-0101 that has no barcode stored; the eight digits
            // are checked as EAN-8 on saving.
            type(QStringLiteral("96385070"));
            // Moving the caret away before saving lets the check below show that the refusal
            // brings it back to barcode 3.
            g.name()->setFocus();
            mnemonic(Qt::Key_S);
            QCOMPARE(desk.messages.last(),
                     QStringLiteral("Barcode EAN-8 96385070 salah: digit pemeriksanya 0, "
                                    "seharusnya 4 !"));
            QCOMPARE(focused(), g.barcode(3));
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // KBL-0101 had no barcode before this test, so an empty list shows nothing of the refused
        // edit was stored.
        QCOMPARE(barcodesOf(desk, "KBL-0101"), QStringList());
    }

    // A unit without a name has no barcode field open; emptying a unit's
    // name gives its barcode up when the item is saved.
    void unitWithoutName()
    {
        Desk desk(Backend::SQLite);
        // The seeded code is stored under unit DUS, which the dialog shows in the third row.
        giveBarcode(desk, "Barang Dasar", "KBL-0101", "DUS", "96385074");
        auto w = desk.open(Goods);
        w->locate(QStringLiteral("KBL-0101"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &g = static_cast<GoodsDialog &>(dialog);
            QCOMPARE(g.barcode(3)->text(), QStringLiteral("96385074"));
            g.unit(3)->setFocus();
            g.unit(3)->selectAll();
            // Clearing the unit name alone disables the barcode field and empties it at once,
            // before any save.
            key(Qt::Key_Backspace);
            QVERIFY(!g.barcode(3)->isEnabled());
            QCOMPARE(g.barcode(3)->text(), QString());
            g.content(3)->setFocus();
            g.content(3)->selectAll();
            // The nameless unit's content is set to 0 before saving; with that, the save below
            // raises no message.
            type(QStringLiteral("0"));
            mnemonic(Qt::Key_S);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        // No message at all, so the save went through rather than being refused.
        QCOMPARE(desk.messages.texts(), QStringList());
        // The DUS barcode is deleted with the save because its unit no longer has a name.
        QCOMPARE(barcodesOf(desk, "KBL-0101"), QStringList());
    }

    // A new base item and its barcode are saved together; the dialog then
    // starts empty for the next item.
    void newItemWithBarcode_data() { addBackendRows(); }
    // Insert on the goods list opens the dialog for a new item, and the keystrokes fill it field
    // by field.
    void newItemWithBarcode()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        auto w = desk.open(Goods);
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &g = static_cast<GoodsDialog &>(dialog);
            // Return after each typed value moves on: code, name, then the two values ELK and LMP.
            type(QStringLiteral("BRG-SCAN"));
            key(Qt::Key_Return);
            type(QStringLiteral("Barang Scan"));
            key(Qt::Key_Return);
            type(QStringLiteral("ELK"));
            key(Qt::Key_Return);
            type(QStringLiteral("LMP"));
            key(Qt::Key_Return);
            // Two more Return presses pass the fields before unit 1's barcode, which the next
            // check confirms.
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(focused(), g.barcode(1));
            type(QStringLiteral("036000291452"));
            mnemonic(Qt::Key_S);
            // After a successful save in add mode the dialog stays open with code and barcode
            // cleared for the next item; Escape then closes it.
            QCOMPARE(g.code()->text(), QString());
            QCOMPARE(g.barcode(1)->text(), QString());
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        QCOMPARE(desk.messages.texts(), QStringList());
        // No unit name was typed, so "Pcs" is the name the dialog gave unit 1 on its own.
        QCOMPARE(barcodesOf(desk, "BRG-SCAN"), QStringList{"Pcs=036000291452"});
    }

    // The composite dialogs keep one barcode for their unit, right after it.
    void compositeDialog_data()
    {
        // Each row has the access value that opens the composite list, the item to edit, and the
        // JenisBrg value its barcode is stored under.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("kind");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " finished goods") << b << int(Finished) << "BJ-PKT-02"
                                                 << "Barang Jadi";
            QTest::newRow(n + " level one") << b << int(LevelOne) << "R1-KBL-01"
                                            << "Barang Rakit";
        }
    }
    void compositeDialog()
    {
        QFETCH(Backend, backend);
        QFETCH(int, access);
        QFETCH(QString, item);
        QFETCH(QString, kind);
        Desk desk(backend);
        // Seeding a base item's barcode gives the first attempt below a code already held by
        // another kind.
        giveBarcode(desk, "Barang Dasar", "KBL-0101", "PCS", "8991234010106");
        auto w = desk.open(access);
        w->locate(item);
        Dialogs dialogs;
        // Each call queues one visit to the item's dialog and opens it with Return on the located
        // row.
        const auto typeBarcode = [&](const char *code) {
            // The code pointer is captured by value because the callback runs after typeBarcode
            // has returned.
            dialogs.then([&, code](QDialog &dialog) {
                auto &d = static_cast<CompositeDialog &>(dialog);
                // The dialog opens with the caret on the name, and two Return presses reach the
                // barcode, which comes directly after the unit.
                QCOMPARE(focused(), d.nameEdit());
                key(Qt::Key_Return);
                QCOMPARE(focused(), d.unitEdit());
                key(Qt::Key_Return);
                QCOMPARE(focused(), d.barcodeEdit());
                d.barcodeEdit()->selectAll();
                type(QString::fromLatin1(code));
                mnemonic(Qt::Key_S);
                // A save that succeeds leaves the dialog hidden, while a refused one leaves it
                // open, so only then is Escape needed.
                if (d.isVisible())
                    key(Qt::Key_Escape);
            });
            key(Qt::Key_Return);
        };
        // This attempt is refused because KBL-0101 already holds the code, as the message says.
        typeBarcode("8991234010106");
        QCOMPARE(desk.messages.last(),
                 QStringLiteral("Barcode 8991234010106 sudah dipakai Barang Dasar KBL-0101"));
        // A refused save reads the list again from its first row.
        w->locate(item);
        // The second attempt uses a code with a space in it, which is accepted and stored exactly
        // as typed.
        typeBarcode("PKT 02");
        const QString stored = QStringLiteral("select count(*) as n from dbBarcode where "
                                              "Barcode='PKT 02' and JenisBrg=:0 and KodeBrg=:1 "
                                              "and Satuan='PCS'");
        // The row must carry the item's kind and code, and the unit PCS.
        QCOMPARE(desk.count(stored, {kind, item}), 1);
        // Shown again when the item is opened.
        dialogs.then([&](QDialog &dialog) {
            QCOMPARE(static_cast<CompositeDialog &>(dialog).barcodeEdit()->text(),
                     QStringLiteral("PKT 02"));
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
    }
};

// Supplies main() for this QObject test class.
STOK_TEST_MAIN(TestBarcodeFields)
#include "tst_barcodefields.moc"
