#include "core/clock.h"
#include "core/format.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "documents/documents.h"
#include "documents/documentwindow.h"
#include "recordingmessages.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "bodyswap.h"
#include "purchasebody.h"
#include "testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace stok;
using namespace stok::documents;
using stok::test::BodySwap;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

using State = DocumentController::State;

QWidget *focused()
{
    return QApplication::focusWidget();
}

QString focusName()
{
    return focused() ? focused()->objectName() : QString();
}

void key(int k)
{
    QTest::keyClick(focused(), Qt::Key(k));
}

void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

// A stored purchase of supplier `supplier` with one line per price, each of
// the first base item.
void storePurchase(Database &db, const QString &number, QDate date, const QString &supplier,
                   const QList<int> &prices)
{
    const QString item =
        db.query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
            .text(0, u"KODEBRG");
    db.exec(QStringLiteral("insert into dbBeli(NOBUKTI, TANGGAL, KODESUPP, KETERANGAN, PPN, NOSO, "
                           "NoFaktur) values (:0, :1, :2, '', '', '-', '')"),
            {number, date, supplier});
    int urut = 0;
    for (const int price : prices) {
        ++urut;
        db.exec(QStringLiteral("insert into dbBelidet(NOBUKTI, URUT, KODEBRG, JENISBRG, QNT, "
                               "HARGA, SATUAN, HargaCustom) values (:0, :1, :2, 'Barang Dasar', "
                               "1, :3, 'PCS', '')"),
                {number, urut, item, price});
    }
}

// Runs `script` on the next modal dialog, shown and active, and gives the
// document window the focus back afterwards.
void onDialog(QWidget *window, std::function<void(QDialog &)> script)
{
    DialogRunner::setHook([window, script](QDialog &d) {
        d.show();
        d.activateWindow();
        if (QTest::qWaitForWindowActive(&d))
            script(d);
        d.hide();
        window->activateWindow();
        if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            qWarning("the document window did not become active again");
        return d.result();
    });
}

// A workstation on a fresh demo database in March 2007, the purchase line
// procedure replaced by the test body, browse windows cancelled.
struct Desk
{
    explicit Desk(Backend backend)
        : t(backend)
        , env{t.db(), session, messages}
        , body(QStringLiteral("sp_Blr"), test::purchaseLineBody)
    {
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        session.userAktif = QStringLiteral("SA");
        session.bulanAktif = QStringLiteral("03");
        session.tahunAktif = QStringLiteral("2007");
        session.tglAwalPeriode = QDate(2007, 3, 1);
        DialogRunner::setHook([this](QDialog &d) {
            browsed.append(QString::fromLatin1(d.metaObject()->className()));
            return int(QDialog::Rejected);
        });
    }
    ~Desk()
    {
        DialogRunner::setHook({});
        Clock::set({});
    }

    std::unique_ptr<DocumentWindow> open()
    {
        auto *window = qobject_cast<DocumentWindow *>(
            WindowRegistry::instance().find(21)->create(env, nullptr));
        if (!window)
            qFatal("access 21 did not open the document window");
        window->show();
        window->activateWindow();
        if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            qWarning("the document window did not become active");
        return std::unique_ptr<DocumentWindow>(window);
    }

    TestDatabase t;
    Session session;
    RecordingMessages messages;
    Env env;
    BodySwap body;
    QStringList browsed;
};

} // namespace

class TestDocumentWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { documents::registerWindows(); }

    void purchaseByKeyboard_data() { test::addBackendRows(); }
    void purchaseByKeyboard()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        const RowSet goods = d.t->query(QStringLiteral(
            "select KODEBRG, NAMABRG, SAT_1, HRGBELI_1 from dbBarang order by KODEBRG limit 1"));
        const QString item = goods.text(0, u"KODEBRG");
        auto w = d.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Pembelian"));
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        const QString proposed = w->findChild<QLineEdit *>(QStringLiteral("NOBUKTI"))->text();
        QCOMPARE(proposed.size(), 7);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Bukti"))->text(),
                 QStringLiteral("/03/2007"));

        // The header, field by field.
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::HeaderEntry);
        QCOMPARE(w->controller().documentNumber(), proposed + QStringLiteral("/03/2007"));
        QCOMPARE(focusName(), QStringLiteral("TANGGAL"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("KodeCust"));
        type(QStringLiteral("s0001"));
        key(Qt::Key_Return);
        QCOMPARE(d.browsed, QStringList());
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("LnamaSupp"))->text().isEmpty());
        QCOMPARE(focusName(), QStringLiteral("NoFaktur"));
        type(QStringLiteral("F-12"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Keterangan"));
        type(QStringLiteral("kiriman pagi"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("PPn"));
        type(QStringLiteral("+"));
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid);

        // One line: base goods, three at 1,500.00.
        key(Qt::Key_Insert);
        QCOMPARE(w->controller().state(), State::LineAdding);
        QCOMPARE(focusName(), QStringLiteral("JenisBrg"));
        auto *jenis = w->findChild<QComboBox *>(QStringLiteral("JenisBrg"));
        QCOMPARE(jenis->currentText(), QStringLiteral("Barang Jadi"));
        while (jenis->currentText() != u"Barang Dasar" && jenis->currentIndex() > 0)
            key(Qt::Key_Up);
        QCOMPARE(jenis->currentText(), QStringLiteral("Barang Dasar"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        type(item);
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("NamaBrg"))->text(),
                 QStringLiteral("[ %1 ]").arg(goods.text(0, u"NAMABRG")));
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Harga"));
        type(QStringLiteral("1500"));
        key(Qt::Key_Return);
        key(Qt::Key_Return); // presses "&Simpan"
        QCOMPARE(d.messages.texts(), QStringList());

        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), item);
        QCOMPARE(grid->item(0, 1)->text(), goods.text(0, u"NAMABRG"));
        QCOMPARE(grid->item(0, 2)->text(), goods.text(0, u"SAT_1"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("3"));
        QCOMPARE(grid->item(0, 4)->text(), format::number(1500, u",0.00"));
        QCOMPARE(grid->item(0, 5)->text(), format::number(4500, u",0.00"));
        QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("Barang Dasar"));
        // VAT added on top: 4,500.00 + 10 %.
        QCOMPARE(w->controller().totals().grandTotal, Fixed4(4950));
        const auto labels = w->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
            return l->isVisible() && l->text() == format::number(4950, u",0.00");
        }));
        const RowSet header =
            d.t->query(QStringLiteral("select KODESUPP, NoFaktur, KETERANGAN, PPN from dbBeli"));
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.text(0, u"KODESUPP"), QStringLiteral("S0001"));
        QCOMPARE(header.text(0, u"NoFaktur"), QStringLiteral("F-12"));
        QCOMPARE(header.text(0, u"KETERANGAN"), QStringLiteral("kiriman pagi"));
        QCOMPARE(header.text(0, u"PPN"), QStringLiteral("+"));
        // The proposed price was changed, so the line says so.
        const RowSet line =
            d.t->query(QStringLiteral("select QNT, HARGA, HargaCustom from dbBelidet"));
        QCOMPARE(line.size(), 1);
        QCOMPARE(line.fixed(0, u"QNT"), Fixed4(3));
        QCOMPARE(line.fixed(0, u"HARGA"), Fixed4(1500));
        QVERIFY(goods.fixed(0, u"HRGBELI_1") != Fixed4(1500));
        QCOMPARE(line.text(0, u"HargaCustom"), QStringLiteral("*"));
        // The panel stays open for the next line, cleared.
        QCOMPARE(w->controller().state(), State::LineAdding);
        QCOMPARE(focusName(), QStringLiteral("JenisBrg"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("NamaBrg"))->text(),
                 QStringLiteral("[ . . . ]"));
    }

    // Enter in the grid corrects the current line; an existing document is
    // read back, its partner fixed, and Enter in the remark saves the header.
    void correctsAndReopens_data() { test::addBackendRows(); }
    void correctsAndReopens()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        const QString item =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        auto w = d.open();
        const QString number = focused()->property("text").toString();
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QStringLiteral("S0001"));
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Return);
        key(Qt::Key_Insert);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        type(item);
        key(Qt::Key_Return);
        type(QStringLiteral("2"));
        key(Qt::Key_Return);
        type(QStringLiteral("1000"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));

        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::LineCorrecting);
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        QVERIFY(!w->findChild<QComboBox *>(QStringLiteral("JenisBrg"))->isEnabled());
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(w->controller().state(), State::Grid);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("5"));
        QCOMPARE(grid->item(0, 5)->text(), format::number(5000, u",0.00"));

        key(Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        type(number);
        key(Qt::Key_Return);
        QVERIFY(w->controller().isExisting());
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("KodeCust"))->isEnabled());
        QCOMPARE(grid->rowCount(), 1);
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("NoFaktur"));
        key(Qt::Key_Return);
        type(QStringLiteral("diubah"));
        key(Qt::Key_Return);
        QCOMPARE(d.t->query(QStringLiteral("select KETERANGAN from dbBeli")).text(0, u"KETERANGAN"),
                 QStringLiteral("diubah"));
    }

    // The number's browse lists the month's purchases; the chosen one opens.
    void browsesTheNumber_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("byKey"); // F2, else the button
        QTest::addColumn<bool>("choose");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s F2", TestDatabase::name(b)) << b << true << true;
            QTest::addRow("%s button", TestDatabase::name(b)) << b << false << true;
            QTest::addRow("%s cancelled", TestDatabase::name(b)) << b << true << false;
        }
    }
    void browsesTheNumber()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, byKey);
        QFETCH(bool, choose);
        Desk d(backend);
        storePurchase(d.t.db(), QStringLiteral("0000005/03/2007"), QDate(2007, 3, 10),
                      QStringLiteral("S0001"), {1000, 2000});
        storePurchase(d.t.db(), QStringLiteral("0000006/03/2007"), QDate(2007, 3, 11),
                      QStringLiteral("S0002"), {3000});
        auto w = d.open();
        QStringList listed;
        onDialog(w.get(), [&](QDialog &dialog) {
            auto *grid = dialog.findChild<QTableView *>(QStringLiteral("GridBrows"));
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                listed.append(grid->model()->index(r, 0).data().toString());
            auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("EditBrows"));
            QTest::keyClicks(search, QStringLiteral("0000005"));
            QTest::keyClick(search, choose ? Qt::Key_Return : Qt::Key_Escape);
        });
        auto *button = w->findChild<QPushButton *>(QStringLiteral("SpeedButton2"));
        QVERIFY(button);
        if (!choose) {
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("0000042"));
        }
        if (byKey)
            key(Qt::Key_F2);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(listed, (QStringList{QStringLiteral("0000005/03/2007"),
                                      QStringLiteral("0000006/03/2007")}));
        QCOMPARE(d.messages.texts(), QStringList());
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        if (!choose) {
            QCOMPARE(w->controller().state(), State::NumberEntry);
            QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
            // The typed number stays as it was.
            QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("NOBUKTI"))->text(),
                     QStringLiteral("0000042"));
            return;
        }
        QCOMPARE(w->controller().state(), State::HeaderEntry);
        QVERIFY(w->controller().isExisting());
        QCOMPARE(w->controller().documentNumber(), QStringLiteral("0000005/03/2007"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("NOBUKTI"))->text(),
                 QStringLiteral("0000005"));
        QCOMPARE(focusName(), QStringLiteral("TANGGAL"));
        QCOMPARE(grid->rowCount(), 2);
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("KodeCust"))->isEnabled());
        // Only from the number: the open document keeps its number.
        QVERIFY(!button->isEnabled());
        QCOMPARE(d.t->query(QStringLiteral("select NOBUKTI from dbNOMORPK")).text(0, u"NOBUKTI"),
                 QStringLiteral("0000005/03/2007"));
    }

    // The last prices of the item from this supplier, newest first, as many
    // as asked for; the price typed stays.
    void showsLastPrices_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("prices");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s ten", TestDatabase::name(b))
                << b << 10
                << QStringList{format::number(1300, u",0.00"), format::number(1200, u",0.00")};
            QTest::addRow("%s one", TestDatabase::name(b))
                << b << 1 << QStringList{format::number(1300, u",0.00")};
        }
    }
    void showsLastPrices()
    {
        QFETCH(Backend, backend);
        QFETCH(int, count);
        QFETCH(QStringList, prices);
        Desk d(backend);
        storePurchase(d.t.db(), QStringLiteral("0000001/02/2007"), QDate(2007, 2, 1),
                      QStringLiteral("S0001"), {1200});
        storePurchase(d.t.db(), QStringLiteral("0000002/02/2007"), QDate(2007, 2, 9),
                      QStringLiteral("S0001"), {1300});
        storePurchase(d.t.db(), QStringLiteral("0000003/02/2007"), QDate(2007, 2, 12),
                      QStringLiteral("S0002"), {9999});
        const QString item =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        auto w = d.open();
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QStringLiteral("S0001"));
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Return);
        key(Qt::Key_Insert);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        auto *button = w->findChild<QPushButton *>(QStringLiteral("SpeedButton3"));
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        type(item);
        QVERIFY(button->isEnabled());
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        type(QStringLiteral("2"));
        key(Qt::Key_Return);
        type(QStringLiteral("1450"));
        w->findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->setValue(count);

        QString caption;
        QStringList shown;
        onDialog(w.get(), [&](QDialog &dialog) {
            caption = dialog.windowTitle();
            auto *grid = dialog.findChild<QTableView *>(QStringLiteral("GridBrows"));
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                shown.append(grid->model()->index(r, 3).data().toString());
            QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("EditBrows")),
                            Qt::Key_Return);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("%1 Harga Barang Terakhir").arg(count));
        QCOMPARE(shown, prices);
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(focusName(), QStringLiteral("Harga"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Harga"))->text(),
                 QStringLiteral("1450"));
    }

    // Up and Down move the grid's line from the header fields, except where
    // they step the field's own value.
    void upDownMoveTheGrid_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (const Backend b : TestDatabase::backends()) {
            const auto row = [b](const char *field, int k, const char *name, int from, int to) {
                QTest::addRow("%s %s %s", TestDatabase::name(b), field, name)
                    << b << QString::fromLatin1(field) << k << from << to;
            };
            row("NoFaktur", Qt::Key_Up, "up", 2, 1);
            row("Keterangan", Qt::Key_Up, "up", 2, 1);
            row("PPn", Qt::Key_Down, "down", 0, 1);
            row("Keterangan", Qt::Key_Up, "up at the top", 0, 0);
            row("TANGGAL", Qt::Key_Up, "up steps the date", 2, 2);
        }
    }
    void upDownMoveTheGrid()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, field);
        QFETCH(int, pressed);
        QFETCH(int, from);
        QFETCH(int, to);
        Desk d(backend);
        storePurchase(d.t.db(), QStringLiteral("0000005/03/2007"), QDate(2007, 3, 10),
                      QStringLiteral("S0001"), {1000, 2000, 3000});
        auto w = d.open();
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        QVERIFY(w->controller().isExisting());
        while (focusName() != field && focusName() != u"wwDBGrid1")
            key(Qt::Key_Return);
        QCOMPARE(focusName(), field);
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), 3);
        grid->setCurrentCell(from, 0);
        key(pressed);
        QCOMPARE(grid->currentRow(), to);
        QCOMPARE(focusName(), field);
    }

    // Escape in a header field gives the number up and goes back to it.
    void escapeInTheHeader_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("field"); // its place after the number
        QTest::addColumn<QString>("name");
        for (const Backend b : TestDatabase::backends()) {
            const auto row = [b](int field, const char *name) {
                QTest::addRow("%s %s", TestDatabase::name(b), name)
                    << b << field << QString::fromLatin1(name);
            };
            row(0, "TANGGAL");
            row(1, "KodeCust");
            row(3, "Keterangan");
            row(4, "PPn");
        }
    }
    void escapeInTheHeader()
    {
        QFETCH(Backend, backend);
        QFETCH(int, field);
        QFETCH(QString, name);
        Desk d(backend);
        auto w = d.open();
        key(Qt::Key_Return);
        if (field > 0) {
            key(Qt::Key_Return);
            type(QStringLiteral("S0001"));
            for (int i = 1; i < field; ++i)
                key(Qt::Key_Return);
        }
        QCOMPARE(focusName(), name);
        QCOMPARE(d.t->query(QStringLiteral("select * from dbNOMORPK")).size(), 1);
        key(Qt::Key_Escape);
        QCOMPARE(w->controller().state(), State::NumberEntry);
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        QCOMPARE(d.t->query(QStringLiteral("select * from dbNOMORPK")).size(), 0);
        QVERIFY(w->isVisible());
    }

    // The window closes only from the number field: a close request from the
    // line panel or the grid is ignored, Escape steps back one level.
    void closesOnlyFromTheNumber_data() { test::addBackendRows(); }
    void closesOnlyFromTheNumber()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QStringLiteral("S0001"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid);
        key(Qt::Key_Insert);
        QCOMPARE(focusName(), QStringLiteral("JenisBrg"));

        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        key(Qt::Key_Escape); // in the goods kind: the panel closes
        QVERIFY(w->isVisible());
        QCOMPARE(w->controller().state(), State::Grid);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());

        key(Qt::Key_Escape); // in the grid: the document is left
        QCOMPARE(w->controller().state(), State::NumberEntry);
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        QVERIFY(w->isVisible());
        QCOMPARE(d.t->query(QStringLiteral("select * from dbNOMORPK")).size(), 0);
        key(Qt::Key_Escape); // in the number: the window closes
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
