/*
 * Checks the production and stock-correction document windows that registerStockWindows adds:
 * which access code opens which window and what its line panel shows, what a refused line says,
 * and how saving, correcting and deleting a line moves the stock columns of the item's kind. The
 * first two tests drive real windows by keystrokes; the third drives a DocumentController
 * directly, without a window. stockColumn reads a stock total through the stock table and code
 * column that goodsKind gives for a kind. Tests that set the clock or the dialog hook clear them
 * again at the end.
 */
#include "core/clock.h"
#include "guitest.h"
#include "database/database.h"
#include "documents/documentcontroller.h"
#include "documents/documentwindow.h"
#include "documents/stockkinds.h"
#include "recordingmessages.h"
#include "server/stockcheck.h"
#include "shell/dialogrunner.h"
#include "shell/routines.h"
#include "shell/windowregistry.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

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

// Turns the Latin-1 table and column names of GoodsKindInfo into QString.
QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// Sums the column over every stock row of the item. Table and column names are spliced into the
// SQL text, since bound parameters cannot name them; only the item code is bound.
Fixed4 stockColumn(Database &db, GoodsKind kind, const QString &item, const char *column)
{
    const GoodsKindInfo &g = goodsKind(kind);
    return db
        .query(QStringLiteral("select sum(%1) as total from %2 where %3=:0")
                   .arg(latin(column), latin(g.stock), latin(g.stockCode)),
               {item})
        .fixed(0, u"total");
}

} // namespace

class TestStockKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each access code of the menu opens the window of its kind, whose line
    // panel asks for quantities only: no price, no last prices.
    void windowsBehindTheirAccessCodes_data()
    {
        // Productions 25 to 27 show a single "Quantity" caption; corrections 51 to 54 show
        // separate in and out captions.
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("isProduction");
        QTest::addColumn<int>("goods");
        QTest::addColumn<QStringList>("quantityCaptions");
        const QStringList made{QStringLiteral("Quantity")};
        const QStringList corrected{QStringLiteral("Qnt Masuk"), QStringLiteral("Qnt Keluar")};
        QTest::newRow("25") << 25 << true << int(GoodsKind::Jadi) << made;
        QTest::newRow("26") << 26 << true << int(GoodsKind::Rakit1) << made;
        QTest::newRow("27") << 27 << true << int(GoodsKind::Rakit2) << made;
        QTest::newRow("51") << 51 << false << int(GoodsKind::Dasar) << corrected;
        QTest::newRow("52") << 52 << false << int(GoodsKind::Rakit1) << corrected;
        QTest::newRow("53") << 53 << false << int(GoodsKind::Rakit2) << corrected;
        QTest::newRow("54") << 54 << false << int(GoodsKind::Jadi) << corrected;
    }
    void windowsBehindTheirAccessCodes()
    {
        QFETCH(int, access);
        QFETCH(bool, isProduction);
        QFETCH(int, goods);
        QFETCH(QStringList, quantityCaptions);
        // Registers the windows before the registry lookup below.
        registerStockWindows();
        const DocumentKind &description =
            isProduction ? production(GoodsKind(goods)) : correction(GoodsKind(goods));
        const WindowRegistry::Entry *entry = WindowRegistry::instance().find(access);
        QVERIFY(entry);
        QVERIFY(entry->create);
        // The registry entry must carry the same class name as the DocumentKind description.
        QCOMPARE(entry->className, latin(description.className));
        TestDatabase t(Backend::SQLite);
        Session session = test::marchSession();
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        const std::unique_ptr<QWidget> window(entry->create(env, nullptr));
        QCOMPARE(window->windowTitle(), latin(description.caption));
        // Opening the window must produce no message.
        QCOMPARE(messages.texts(), QStringList());
        QStringList shown;
        // Only visible labels count, so a hidden price caption passes the check below.
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->isHidden())
                shown << label->text();
        }
        for (const QString &caption : quantityCaptions)
            QVERIFY2(shown.contains(caption), qPrintable(caption));
        QVERIFY(!shown.contains(QStringLiteral("Harga")));
        // The last-price button may exist only while it is hidden.
        for (const QPushButton *button : window->findChildren<QPushButton *>())
            QVERIFY(button->text() != QStringLiteral("&Cek Harga Terakhir") || button->isHidden());
    }

    // A refused line says why, in the words of the window it is typed in:
    // a negative correction quantity names its field, and a production or
    // correction window, which has no goods kind to choose, says nothing of
    // one, whether the item is empty or not of its kind.
    void refusalsSayWhy_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("item");           // "*": the first item of the window's kind
        QTest::addColumn<QStringList>("quantities"); // typed after a known item
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Quantities are typed in order, in then out: "0","-3" leaves only the out quantity
            // negative.
            QTest::addRow("%s correction out below 0", n)
                << b << 51 << "*" << QStringList{"0", "-3"}
                << "Proses Gagal !, Qnt Keluar tidak boleh kurang dari 0";
            QTest::addRow("%s correction in below 0", n)
                << b << 54 << "*" << QStringList{"-2", "0"}
                << "Proses Gagal !, Qnt Masuk tidak boleh kurang dari 0";
            // An empty item code is refused before any quantity is typed.
            QTest::addRow("%s production of no item", n)
                << b << 25 << "" << QStringList() << "Kode barang tidak boleh kosong !";
            QTest::addRow("%s production of an unknown item", n)
                << b << 26 << "NOPE-1" << QStringList()
                << "Proses Gagal !, Barang NOPE-1 tidak ada";
            QTest::addRow("%s correction of no item", n)
                << b << 52 << "" << QStringList() << "Kode barang tidak boleh kosong !";
        }
    }
    void refusalsSayWhy()
    {
        QFETCH(Backend, backend);
        QFETCH(int, access);
        QFETCH(QString, item);
        QFETCH(QStringList, quantities);
        QFETCH(QString, message);
        registerStockWindows();
        TestDatabase t(backend);
        Session session = test::marchSession();
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        // Pins today to 15 March 2007, the date the entered document takes.
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        // Any modal dialog is rejected at once, so no test waits on one.
        DialogRunner::setHook([](QDialog &) { return int(QDialog::Rejected); });
        {
            std::unique_ptr<DocumentWindow> w(qobject_cast<DocumentWindow *>(
                WindowRegistry::instance().find(access)->create(env, nullptr)));
            QVERIFY(w);
            test::activate(w.get());
            // Every window here has a goods kind; its master table supplies the item that stands
            // for "*".
            const GoodsKindInfo &g = goodsKind(*w->controller().kind().goods);
            // "*" becomes the lowest code in the kind's master table.
            if (item == u"*")
                item = t->query(QStringLiteral("select %1 as code from %2 order by %1 limit 1")
                                    .arg(latin(g.code), latin(g.master)))
                           .text(0, u"code");
            // Three Returns move from the header fields into the grid, as the next check confirms.
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
            key(Qt::Key_Insert);
            QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
            type(item);
            // Return leaves the item field; each Ctrl+A selects the quantity field's content, so
            // the typed value replaces it.
            if (!quantities.isEmpty()) {
                key(Qt::Key_Return);
                for (const QString &q : quantities) {
                    key(Qt::Key_A, Qt::ControlModifier);
                    type(q);
                    key(Qt::Key_Return);
                }
            }
            // Alt+S saves the line; QTRY_COMPARE lets the event loop run until the message
            // arrives.
            key(Qt::Key_S, Qt::AltModifier);
            QTRY_COMPARE(messages.texts(), QStringList{message});
            // The message must not mention a goods kind, since these windows have none to choose.
            QVERIFY(!message.contains(u"Jenis Barang"));
            // A refused line leaves the controller adding, with focus on the item and no line
            // saved.
            QCOMPARE(w->controller().state(), DocumentController::State::LineAdding);
            QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
            QVERIFY(w->controller().lines().empty());
        }
        DialogRunner::setHook({});
        Clock::set({});
    }

    // Each production and correction window, told as a description, saves,
    // corrects and deletes a line through its own procedure with no partner,
    // and the stock follows.
    void linesGoThroughTheKindsProcedure_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("isProduction");
        QTest::addColumn<int>("goods");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Productions for three kinds, corrections for every kind that goodsKinds lists; rows
            // are named by class name.
            for (const GoodsKind g : {GoodsKind::Jadi, GoodsKind::Rakit1, GoodsKind::Rakit2})
                QTest::addRow("%s %s", n, production(g).className) << b << true << int(g);
            for (const GoodsKindInfo &g : goodsKinds())
                QTest::addRow("%s %s", n, correction(g.kind).className)
                    << b << false << int(g.kind);
        }
    }
    void linesGoThroughTheKindsProcedure()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, isProduction);
        QFETCH(int, goods);
        const GoodsKind kind = GoodsKind(goods);
        const DocumentKind &description = isProduction ? production(kind) : correction(kind);
        const GoodsKindInfo &g = goodsKind(kind);
        TestDatabase t(backend);
        Session session = test::marchSession();
        RecordingMessages messages;
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        // The lowest item code of the kind; the check below needs the demo's master table to hold
        // at least one.
        const QString item =
            t->query(QStringLiteral("select %1 as code from %2 order by %1 limit 1")
                         .arg(latin(g.code), latin(g.master)))
                .text(0, u"code");
        QVERIFY(!item.isEmpty());
        {
            // A controller without a window: open, number, grid and beginAdd must each succeed, in
            // this order, before saveLine.
            DocumentController w(Env{t.db(), session, messages}, description);
            w.open();
            QVERIFY(w.enterNumber());
            QVERIFY(w.enterGrid());
            QVERIFY(w.beginAdd());
            DocumentLine line;
            line.kodeBrg = item;
            // An in quantity of 4 and an out quantity of 1; the out quantity is checked only for
            // corrections.
            line.qnt = 4;
            line.qntOut = 1;
            line.satuan = QStringLiteral("PCS");
            QVERIFY(w.saveLine(line));
            // A production the demo's stock cannot supply still saves, and
            // the clerk is told each component it took below zero.
            static const QRegularExpression shortage(
                QStringLiteral("^Stok \\S+ kurang [0-9.]+ !$"));
            // Every recorded message must be a production shortage with the caption "Informasi";
            // any message from a correction fails the test.
            for (const RecordingMessages::Entry &e : messages.entries()) {
                QVERIFY2(isProduction && shortage.match(e.text).hasMatch(), qPrintable(e.text));
                QCOMPARE(e.caption, QStringLiteral("Informasi"));
            }
            messages.clear();
            QCOMPARE(w.lines().size(), size_t(1));
            QCOMPARE(w.lines().front().qnt, Fixed4(4));
            // A production moves QNTPRO; a correction moves QNTADI in and QNTADO out.
            const char *in = isProduction ? "QNTPRO" : "QNTADI";
            QCOMPARE(stockColumn(t.db(), kind, item, in), Fixed4(4));
            if (!isProduction) {
                QCOMPARE(w.lines().front().qntOut, Fixed4(1));
                QCOMPARE(stockColumn(t.db(), kind, item, "QNTADO"), Fixed4(1));
            }

            QVERIFY(w.beginCorrect(0));
            line.qnt = 6;
            QVERIFY(w.saveLine(line));
            QCOMPARE(w.lines().front().qnt, Fixed4(6));
            QCOMPARE(stockColumn(t.db(), kind, item, in), Fixed4(6));
            // The stock check reports nothing after the correction.
            QVERIFY(server::checkStock(t.db()).empty());

            // Answers the delete confirmation with yes, so deleteLine goes ahead.
            messages.answer(true);
            QVERIFY(w.deleteLine(0));
            QVERIFY(w.lines().empty());
            // With the only line deleted, the stock column returns to zero.
            QCOMPARE(stockColumn(t.db(), kind, item, in), Fixed4());
            QVERIFY(server::checkStock(t.db()).empty());
            // The document's header row stays after its last line is deleted.
            QCOMPARE(t->query(QStringLiteral("select * from %1 where NOBUKTI=:0")
                                  .arg(latin(description.headerTable)),
                              {w.documentNumber()})
                         .size(),
                     1);
        }
        // Clears the pinned clock for later tests.
        Clock::set({});
    }
};

STOK_TEST_MAIN(TestStockKinds)
#include "tst_stockkinds.moc"
