/*
 * Exercises the purchase-return and sales-return controllers against each test database backend. A
 * Desk fixture fixes the clock and builds a small stock database in which one item was bought 10
 * and sold 5. Each test then opens a ReturnController, either directly or through the window
 * registry and the keyboard, linked to that purchase or sale. It saves lines and checks what is
 * stored, what is refused with which message, and where the caret goes. Several tests finish with
 * the server stock check and expect no differences, so stored stock columns must match their
 * recomputation after every return.
 */
#include "core/clock.h"
#include "guitest.h"
#include "database/database.h"
#include "database/procedures.h"
#include "documents/documents.h"
#include "documents/documentwindow.h"
#include "documents/returnkinds.h"
#include "recordingmessages.h"
#include "server/posting.h"
#include "server/stockcheck.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace stok;
using stok::test::focused;
using stok::test::focusName;
using stok::test::key;
using stok::test::type;
using namespace stok::documents;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// The item code, purchase number and sale number shared by tradeLine, the Desk fixture and every
// test, so the returns always refer to the documents the fixture posted.
const QString kItem = QStringLiteral("RT1");
const QString kPurchase = QStringLiteral("P-RT1");
const QString kSale = QStringLiteral("J-RT1");

// Only well-formed literals such as "1000" may be passed, since the optional parse result is
// dereferenced directly.
Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

// One trade line of the item, in pieces (unit 1) or dozens (unit 2).
ProcedureArgs tradeLine(const char *procedure, const QString &document, int urut, const char *qnt,
                        const char *price, int nosat = 1)
{
    // Only the procedure name "sp_Blr" counts as a purchase; any other name gets the
    // finished-goods code field KodeBrgJadi and the customer RTC instead of the supplier RTS.
    const bool purchase = qstrcmp(procedure, "sp_Blr") == 0;
    ProcedureArgs a(QString::fromLatin1(procedure));
    // Isi1 is 12 for dozens and 1 for pieces, matching the ISI2 of 12 that Desk inserts for the
    // item; the line date, 2 March 2007, lies before the fixed clock of 15 March.
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", document)
        .set(purchase ? QStringLiteral("KodeBrg") : QStringLiteral("KodeBrgJadi"), kItem)
        .set(u"Urut", urut)
        .set(u"Qnt", amount(qnt).toVariant())
        .set(u"Satuan", nosat == 1 ? QStringLiteral("PCS") : QStringLiteral("LSN"))
        .set(u"Nosat", nosat)
        .set(u"Isi1", nosat == 1 ? 1 : 12)
        .set(u"Harga", amount(price).toVariant())
        .set(u"Tanggal", QDateTime(QDate(2007, 3, 2), QTime(0, 0)))
        .set(u"kodeCust", purchase ? QStringLiteral("RTS") : QStringLiteral("RTC"))
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
    return a;
}

// The demo firm in March 2007 with one base item of pieces and dozens, its
// supplier and customer, 10 pieces bought at 1,000 and 5 of them sold.
struct Desk : test::Workstation
{
    // The clock is fixed first so everything done during setup sees 15 March 2007; the item,
    // supplier and customer are inserted before the two trade lines that name them.
    explicit Desk(Backend backend)
        : Workstation(backend)
    {
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        t->exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, SAT_2, ISI1, ISI2, "
                               "HRGBELI_1) values (:0, 'Mur retur', 'PCS', 'LSN', 1, 12, 1000)"),
                {kItem});
        t->exec(
            QStringLiteral("insert into dbSupplier(KodeSupp, NamaSupp) values ('RTS', 'Pemasok')"));
        t->exec(
            QStringLiteral("insert into dbCustomer(KodeCust, NamaCust) values ('RTC', 'Pembeli')"));
        // These two lines set the limits the tests check: up to 10 pieces may come back on the
        // purchase and up to 5 on the sale, and the sale's cost is taken while the average is
        // still 1,000.
        t->call(tradeLine("sp_Blr", kPurchase, 1, "10", "1000"));
        t->call(tradeLine("sp_Jlr", kSale, 1, "5", "3000"));
    }
    // An empty function is passed so the fixed time does not outlive the fixture.
    ~Desk() { Clock::set({}); }

    // A return window with a new document drawn on `linked`, its line panel open.
    std::unique_ptr<ReturnController> window(const DocumentKind &kind, const QString &linked)
    {
        // The steps run inside a lambda because QVERIFY returns from the enclosing function on
        // failure, which must return void; a failed step leaves the lambda early and the
        // half-prepared window is still returned for the test to fail on.
        auto w = std::make_unique<ReturnController>(env, kind);
        w->open();
        [&] {
            QVERIFY(w->enterNumber());
            const bool purchase = kind.partner == PartnerKind::Supplier;
            // The partner follows kind.partner: the fixture's supplier for purchase returns and
            // its customer for sales returns.
            w->header().kodeCust = purchase ? QStringLiteral("RTS") : QStringLiteral("RTC");
            w->header().linked = linked;
            QVERIFY(w->checkLink());
            QVERIFY(w->enterGrid());
            QVERIFY(w->beginAdd());
        }();
        return w;
    }
    // The line the window takes from the linked document, with a quantity.
    DocumentLine line(ReturnController &w, const char *qnt)
    {
        // When the item is not found, an empty DocumentLine is returned; its empty kodeBrg shows
        // this, and returnWithinTheSourcePosts checks the code for that reason.
        std::optional<DocumentLine> l = w.linkedItem(kItem);
        if (!l)
            return {};
        l->qnt = amount(qnt);
        return *l;
    }
    // Each mismatch is written as "item column stored!=recomputed" with two decimals, one per
    // line, so an empty string means the stock is consistent and a failing compare prints every
    // differing column.
    QString differences()
    {
        QStringList out;
        for (const server::StockDifference &d : server::checkStock(t.db()))
            out.append(d.item + u' ' + d.column + u' ' + d.stored.toString(2) +
                       QStringLiteral("!=") + d.recomputed.toString(2));
        return out.join(u'\n');
    }
    // Sums the named column over all dbStock rows of the item and reads it from row 0. The column
    // name is spliced into the SQL text, so only the fixed column names written in the tests are
    // passed.
    Fixed4 stock(const char *column)
    {
        return t
            ->query(QStringLiteral("select sum(%1) as n from dbStock where KODEBRG=:0")
                        .arg(QLatin1String(column)),
                    {kItem})
            .fixed(0, u"n");
    }
};

// Maps a data row's purchase flag to one of the two return kinds.
const DocumentKind &kindOf(bool purchase)
{
    return purchase ? purchaseReturns() : salesReturns();
}

} // namespace

class TestReturns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Must run before returnByKeyboard looks its window up in WindowRegistry by access code.
    void initTestCase() { documents::registerWindows(); }

    // Both windows from their access codes, by the keyboard: the linked
    // document, the item taken from its line, a line within it saved and
    // one above it refused.
    void returnByKeyboard_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        // Each backend gets a purchase row and a sale row, so both return kinds run on every
        // database.
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s purchase", TestDatabase::name(b)) << b << true;
            QTest::addRow("%s sale", TestDatabase::name(b)) << b << false;
        }
    }
    void returnByKeyboard()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        Desk d(backend);
        QStringList browsed;
        // Any dialog the window would show is recorded by class name and rejected; the test later
        // expects the list to stay empty, so the typed link and item must be found without a
        // browse dialog.
        DialogRunner::setHook([&browsed](QDialog &dialog) {
            browsed.append(QString::fromLatin1(dialog.metaObject()->className()));
            return int(QDialog::Rejected);
        });
        auto *created = WindowRegistry::instance()
                            .find(purchase ? Access::PurchaseReturns : Access::SalesReturns)
                            ->create(d.env, nullptr);
        // qobject_cast gives null if the registry created something other than a DocumentWindow,
        // which the QVERIFY below catches.
        std::unique_ptr<DocumentWindow> w(qobject_cast<DocumentWindow *>(created));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(),
                 purchase ? QStringLiteral("Retur Pembelian") : QStringLiteral("Retur Penjualan"));
        test::activate(w.get());
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("KodeCust"));
        type(purchase ? QStringLiteral("RTS") : QStringLiteral("RTC"));
        key(Qt::Key_Return);
        const QString link = purchase ? QStringLiteral("NoBeli") : QStringLiteral("NoJual");
        QCOMPARE(focusName(), link);
        type(purchase ? kPurchase : kSale);
        key(Qt::Key_Return);
        // Typing the number and pressing Return must store it in the controller header, not only
        // in the edit.
        QCOMPARE(w->controller().header().linked, purchase ? kPurchase : kSale);
        // A purchase found goes on to the lines; a sale on through the header.
        QCOMPARE(focusName(),
                 purchase ? QStringLiteral("wwDBGrid1") : QStringLiteral("Keterangan"));
        // Stopping on NOBUKTI as well keeps the loop from running forever if the caret wraps round
        // the header without reaching the grid; the next compare then fails.
        while (focusName() != u"wwDBGrid1" && focusName() != u"NOBUKTI")
            key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        QCOMPARE(w->controller().state(), DocumentController::State::Grid);

        // The first line of 4 fits, and the second of 7 goes over what remains. For a purchase, 10
        // bought minus 4 leaves 6, so the refusal reads Maksimum = 6. For a sale, 5 sold minus 4
        // leaves 1.
        for (const char *qnt : {"4", "7"}) {
            key(Qt::Key_Insert);
            QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
            type(kItem);
            key(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("Qnt"));
            QCOMPARE(w->findChild<QLabel *>(QStringLiteral("NamaBrg"))->text(),
                     QStringLiteral("[ Mur retur ]"));
            type(QString::fromLatin1(qnt));
            key(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("Harga"));
            key(Qt::Key_Return);
            // Harga is left at the price taken from the source line.
            key(Qt::Key_Return); // presses "&Simpan"
        }
        QCOMPARE(browsed, QStringList());
        // The refusal of the 7 must be the only message raised by the whole keyboard run.
        QCOMPARE(
            d.messages.texts(),
            QStringList{
                QStringLiteral("Qnt Melebihi di Pembelian ! Maksimum = %1").arg(purchase ? 6 : 1)});
        const RowSet lines =
            d.t->query(purchase ? QStringLiteral("select QNT, NOSAT, HARGA from dbRBelidet")
                                : QStringLiteral("select QNT, NOSAT, HARGA from dbRJualdet"));
        // Only the 4-piece line reaches the table, priced as on the source line: 1,000 for the
        // purchase and 3,000 for the sale.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.fixed(0, u"QNT"), Fixed4(4));
        QCOMPARE(lines.fixed(0, u"HARGA"), purchase ? amount("1000") : amount("3000"));
        // A sale line of base goods comes back as base goods, under its name.
        QCOMPARE(w->controller().lines().front().jenisBrg, QStringLiteral("Barang Dasar"));
        QCOMPARE(w->controller().lines().front().namaBrg, QStringLiteral("Mur retur"));
        // Clears the hook before the final check so later tests show their dialogs normally.
        DialogRunner::setHook({});
        QCOMPARE(d.differences(), QString());
    }

    // A return within what was bought or sold is stored with its link, posts
    // its pieces and leaves the stock consistent.
    void returnWithinTheSourcePosts_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s purchase", TestDatabase::name(b)) << b << true;
            QTest::addRow("%s sale", TestDatabase::name(b)) << b << false;
        }
    }
    void returnWithinTheSourcePosts()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        Desk d(backend);
        // The return column is read before the save so the check measures only this return: 4
        // pieces must be added to QNTRPB or QNTRPJ.
        const Fixed4 before = d.stock(purchase ? "QNTRPB" : "QNTRPJ");
        auto w = d.window(kindOf(purchase), purchase ? kPurchase : kSale);
        const DocumentLine line = d.line(*w, "4");
        QCOMPARE(line.kodeBrg, kItem);
        // The recorded messages are joined into the failure text so an unexpected refusal shows
        // why.
        QVERIFY2(w->saveLine(line), qPrintable(d.messages.texts().join(u'|')));
        QVERIFY2(d.messages.entries().isEmpty(), qPrintable(d.messages.texts().join(u'|')));
        QCOMPARE(w->lines().size(), size_t(1));
        QCOMPARE(w->lines().front().qnt, Fixed4(4));
        // The two header tables name the link and partner columns differently; aliasing both to
        // linked and partner lets one set of checks serve either kind.
        const RowSet header = d.t->query(
            purchase ? QStringLiteral("select NoPBL as linked, KODESUPP as partner from dbRBeli")
                     : QStringLiteral("select NOPNJ as linked, KODECUST as partner from dbRJual"));
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.text(0, u"linked"), purchase ? kPurchase : kSale);
        QCOMPARE(header.text(0, u"partner"),
                 purchase ? QStringLiteral("RTS") : QStringLiteral("RTC"));
        QCOMPARE(d.stock(purchase ? "QNTRPB" : "QNTRPJ") - before, Fixed4(4));
        QCOMPARE(d.differences(), QString());
    }

    // No more than is left of the source is returned, in its unit; "-"
    // returns without a limit.
    void returnableQuantity_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QString>("first");   // a line saved before, "" for none
        QTest::addColumn<QString>("second");  // the line under test
        QTest::addColumn<QString>("refusal"); // "" when it is saved
        const QString over = QStringLiteral("Qnt Melebihi di Pembelian ! Maksimum = ");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Bought 10 with 4 already returned leaves 6, so a further 7 is refused with Maksimum
            // = 6 while a further 6 is saved.
            QTest::addRow("%s bought 10, 4 back, 7 more", n) << b << true << kPurchase << "4"
                                                             << "7" << over + u'6';
            QTest::addRow("%s bought 10, 4 back, 6 more", n) << b << true << kPurchase << "4"
                                                             << "6" << QString();
            // Sold 5 with all 5 returned leaves 0; with no earlier line, 6 exceeds the 5 sold.
            QTest::addRow("%s sold 5, 5 back, 1 more", n) << b << false << kSale << "5"
                                                          << "1" << over + u'0';
            QTest::addRow("%s sold 5, 6 back", n) << b << false << kSale << ""
                                                  << "6" << over + u'5';
            // With the link "-" there is no source limit, so 50 pieces, more than was ever bought
            // or sold, are saved.
            QTest::addRow("%s purchase unlinked", n) << b << true << QStringLiteral("-") << ""
                                                     << "50" << QString();
            QTest::addRow("%s sale unlinked", n) << b << false << QStringLiteral("-") << ""
                                                 << "50" << QString();
        }
    }
    void returnableQuantity()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        QFETCH(QString, linked);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        Desk d(backend);
        auto w = d.window(kindOf(purchase), linked);
        // A linked line is copied from the source document; an unlinked one has no source to copy,
        // so item, goods kind, unit and price are filled in by hand.
        const auto make = [&](const QString &qnt) {
            if (linked != u"-")
                return d.line(*w, qPrintable(qnt));
            DocumentLine l;
            l.kodeBrg = kItem;
            l.jenisBrg = QStringLiteral("Barang Dasar");
            l.satuan = QStringLiteral("PCS");
            l.harga = amount("1000");
            l.qnt = amount(qPrintable(qnt));
            return l;
        };
        if (!first.isEmpty())
            QVERIFY2(w->saveLine(make(first)), qPrintable(d.messages.texts().join(u'|')));
        // The count is taken after the optional first save so the last check holds whether or not
        // a first line exists.
        const size_t stored = w->lines().size();
        QCOMPARE(w->saveLine(make(second)), refusal.isEmpty());
        QCOMPARE(d.messages.last(), refusal);
        QCOMPARE(w->lines().size(), stored + (refusal.isEmpty() ? 1 : 0));
        // After a refusal the caret must return to the quantity so the user can correct it.
        if (!refusal.isEmpty())
            QCOMPARE(w->focus(), DocumentController::Focus::Qnt);
        QCOMPARE(d.differences(), QString());
    }

    // A correction may return what is left plus what the line already holds.
    void correctionAddsBackTheStoredQuantity_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("refusal");
        const QString over = QStringLiteral("Qnt Melebihi di Pembelian ! Maksimum = ");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // The line already holds 4, so the limit is the remainder plus 4: for the purchase 6 +
            // 4 = 10, so 11 is refused with Maksimum 10; for the sale 1 + 4 = 5, so 6 is refused
            // with Maksimum 5.
            QTest::addRow("%s purchase 4 to 10", n) << b << true << "10" << QString();
            QTest::addRow("%s purchase 4 to 11", n)
                << b << true << "11" << over + QStringLiteral("10");
            QTest::addRow("%s sale 4 to 5", n) << b << false << "5" << QString();
            QTest::addRow("%s sale 4 to 6", n) << b << false << "6" << over + u'5';
        }
    }
    void correctionAddsBackTheStoredQuantity()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        QFETCH(QString, corrected);
        QFETCH(QString, refusal);
        Desk d(backend);
        auto w = d.window(kindOf(purchase), purchase ? kPurchase : kSale);
        QVERIFY2(w->saveLine(d.line(*w, "4")), qPrintable(d.messages.texts().join(u'|')));
        // The add panel is closed before the stored line is reopened for correction at index 0.
        w->closeLinePanel();
        QVERIFY(w->beginCorrect(0));
        DocumentLine changed = w->lines().front();
        changed.qnt = amount(qPrintable(corrected));
        QCOMPARE(w->saveLine(changed), refusal.isEmpty());
        QCOMPARE(d.messages.last(), refusal);
        // A refused correction must leave the stored line at its original 4.
        QCOMPARE(w->lines().front().qnt,
                 refusal.isEmpty() ? amount(qPrintable(corrected)) : Fixed4(4));
        QCOMPARE(d.differences(), QString());
    }

    // Without a link a sales return's item must be of the chosen goods kind;
    // a purchase return refuses only an empty code.
    void unlinkedItem_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        const QString empty = QStringLiteral("Kode barang tidak boleh kosong !");
        // The sales-return refusal joins the empty-code case and the wrong-goods-kind case into
        // one message.
        const QString kindless =
            QStringLiteral("Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s purchase empty", n) << b << true << QString() << empty;
            QTest::addRow("%s sale empty", n) << b << false << QString() << kindless;
            // The fixture's item is Barang Dasar while the line asks for Barang Jadi, so the sales
            // return refuses an existing code of the other kind.
            QTest::addRow("%s sale of another kind", n) << b << false << kItem << kindless;
        }
    }
    void unlinkedItem()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        Desk d(backend);
        auto w = d.window(kindOf(purchase), QStringLiteral("-"));
        DocumentLine l;
        l.kodeBrg = code;
        // Every row uses Barang Jadi, which differs from the fixture item's kind, so only the sale
        // rows meet a kind mismatch.
        l.jenisBrg = QStringLiteral("Barang Jadi");
        l.satuan = QStringLiteral("PCS");
        QVERIFY(!w->saveLine(l));
        QCOMPARE(d.messages.last(), refusal);
        // Any refusal here sends the caret back to the item code, and nothing is stored.
        QCOMPARE(w->focus(), DocumentController::Focus::KodeBrg);
        QVERIFY(w->lines().empty());
    }

    // The linked document found as typed or chosen from the list sends a
    // purchase return's caret on to the grid; a sales return's goes on
    // through the header.
    void linkSendsTheCaret_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<bool>("typed");
        for (const Backend b : TestDatabase::backends()) {
            for (const bool purchase : {true, false}) {
                const char *what = purchase ? "purchase" : "sale";
                QTest::addRow("%s %s typed", TestDatabase::name(b), what) << b << purchase << true;
                QTest::addRow("%s %s chosen", TestDatabase::name(b), what)
                    << b << purchase << false;
            }
        }
    }
    void linkSendsTheCaret()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        QFETCH(bool, typed);
        Desk d(backend);
        const QString source = purchase ? kPurchase : kSale;
        // The controller is driven directly without a window. Its browser returns a one-row list
        // holding the source number, so a number that is not found ("NOPE") is replaced by the
        // choice from that list.
        ReturnController w(d.env, kindOf(purchase));
        w.setBrowser([&](int, const QVariantList &) -> std::optional<RowSet> {
            return RowSet({QStringLiteral("NoBukti")}, {{source}});
        });
        w.open();
        QVERIFY(w.enterNumber());
        w.header().linked = typed ? source : QStringLiteral("NOPE");
        QVERIFY(w.checkLink());
        QCOMPARE(w.header().linked, source);
        // A caret move is handed out only for a purchase return, where it points at the grid. It
        // is taken once: the second call below must return nothing.
        const auto caret = w.takeCaretAfterCheck();
        QCOMPARE(caret.has_value(), purchase);
        if (purchase)
            QCOMPARE(*caret, DocumentController::Focus::Grid);
        QVERIFY(!w.takeCaretAfterCheck());
    }

    // An item not on the source document is chosen among its lines; the
    // first line of an item is the one taken.
    void itemFromTheSourceLines_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<bool>("choose");
        for (const Backend b : TestDatabase::backends()) {
            for (const bool purchase : {true, false}) {
                const char *what = purchase ? "purchase" : "sale";
                QTest::addRow("%s %s chosen", TestDatabase::name(b), what) << b << purchase << true;
                QTest::addRow("%s %s cancelled", TestDatabase::name(b), what)
                    << b << purchase << false;
            }
        }
    }
    void itemFromTheSourceLines()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        QFETCH(bool, choose);
        Desk d(backend);
        const QString source = purchase ? kPurchase : kSale;
        // A second line of the item, in dozens: never the one taken.
        d.t->call(tradeLine(purchase ? "sp_Blr" : "sp_Jlr", source, 2, "1", "11000", 2));
        auto w = d.window(kindOf(purchase), source);
        QList<int> kinds;
        QVariantList asked;
        // Records the list kind and parameters it is asked with. It returns nothing to cancel, or
        // one row with the item under the column name that kind's list uses.
        w->setBrowser([&](int kind, const QVariantList &params) -> std::optional<RowSet> {
            kinds.append(kind);
            asked = params;
            if (!choose)
                return std::nullopt;
            return RowSet({purchase ? QStringLiteral("KodeBrg") : QStringLiteral("KodeBrgjadi")},
                          {{kItem}});
        });
        // "NOPE" is not on the source, so linkedItem must ask the browser, passing the typed code
        // and the source number; a cancel yields no line.
        const std::optional<DocumentLine> line = w->linkedItem(QStringLiteral("NOPE"));
        QCOMPARE(kinds, QList<int>{purchase ? 38 : 390});
        QCOMPARE(asked, (QVariantList{QStringLiteral("NOPE"), source}));
        QCOMPARE(line.has_value(), choose);
        if (!choose)
            return;
        QCOMPARE(line->kodeBrg, kItem);
        QCOMPARE(line->noSat, 1);
        QCOMPARE(line->satuan, QStringLiteral("PCS"));
        QCOMPARE(line->harga, purchase ? amount("1000") : amount("3000"));
        QCOMPARE(line->jenisBrg, QStringLiteral("Barang Dasar"));
    }

    // The unit must be that of the source line.
    void unitOfTheSourceLine_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s purchase", TestDatabase::name(b)) << b << true;
            QTest::addRow("%s sale", TestDatabase::name(b)) << b << false;
        }
    }
    void unitOfTheSourceLine()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        Desk d(backend);
        auto w = d.window(kindOf(purchase), purchase ? kPurchase : kSale);
        DocumentLine line = d.line(*w, "1");
        QCOMPARE(line.noSat, 1);
        // The source line is in pieces, so switching the return line to dozens must be refused
        // with the unit message and nothing stored.
        line.noSat = 2;
        line.satuan = QStringLiteral("LSN");
        QVERIFY(!w->saveLine(line));
        QCOMPARE(d.messages.last(), QStringLiteral("Satuan Tidak Sesuai di Nota Pembelian !"));
        QVERIFY(w->lines().empty());
    }

    // A sales return naming its sale brings the goods back at that sale
    // line's cost, not at the average the item has since.
    void salesReturnComesBackAtTheSaleCost_data() { test::addBackendRows(); }
    void salesReturnComesBackAtTheSaleCost()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // The sale's cost was recorded while the only stock had cost 1,000 each.
        const Fixed4 saleCost =
            d.t->query(QStringLiteral("select HPP from dbJualdet where NOBUKTI=:0"), {kSale})
                .fixed(0, u"HPP");
        QCOMPARE(saleCost, amount("1000"));
        // Buying 10 more at 4,000 moves the average: 5 left at 1,000 is 5,000, plus 40,000, makes
        // 45,000 over 15 pieces, which is 3,000.
        d.t->call(tradeLine("sp_Blr", QStringLiteral("P-RT2"), 1, "10", "4000"));
        QCOMPARE(server::averageCost(d.t.db(), GoodsKind::Dasar, kItem), amount("3000"));
        const Fixed4 valueBefore = d.stock("HRGRPJ");
        auto w = d.window(salesReturns(), kSale);
        // Returning 2 pieces must use the sale line's cost: HPP stays 1,000 and HRGRPJ rises by 2
        // × 1,000 = 2,000, not by 2 × 3,000 = 6,000 at the current average.
        QVERIFY2(w->saveLine(d.line(*w, "2")), qPrintable(d.messages.texts().join(u'|')));
        QCOMPARE(d.t->query(QStringLiteral("select HPP from dbRJualdet")).fixed(0, u"HPP"),
                 saleCost);
        QCOMPARE(d.stock("HRGRPJ") - valueBefore, amount("2000"));
        QCOMPARE(d.differences(), QString());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this source file.
STOK_TEST_MAIN(TestReturns)
#include "tst_returns.moc"
