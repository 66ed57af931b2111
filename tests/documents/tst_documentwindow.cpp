/*
 * Drives the document windows through the keyboard and mouse against a fresh demo database on each
 * backend, and checks focus order, controller state, grid cells, footer sums and stored rows. A
 * Desk fixes the clock at 15 March 2007, swaps the purchase line procedure for a test body and
 * installs a dialog hook that cancels every modal dialog. Single tests replace that hook through
 * onDialog or chooseInBrowse to script one browse window. The free helpers type the common key
 * sequences (opening a number, entering the header, adding a line) and read back what the grid,
 * footer and totals show. Each test builds its Desk before opening a window, so the hook and clock
 * are in place before the first dialog, and the Desk destructor clears both again.
 */
#include "core/clock.h"
#include "guitest.h"
#include "core/format.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "documents/documents.h"
#include "documents/documentwindow.h"
#include "documents/packinglist.h"
#include "documents/salesprint.h"
#include "numberlocale.h"
#include "recordingmessages.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "testmain.h"
#include "widgets/gridfooter.h"
#include "widgets/numberedit.h"
#include "bodyswap.h"
#include "correctionkind.h"
#include "recordedcall.h"
#include "purchasebody.h"
#include "testdatabase.h"
#include "workstation.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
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
using stok::test::focused;
using stok::test::focusName;
using stok::test::key;
using stok::test::type;
using namespace stok::documents;
using stok::test::BodySwap;
using stok::test::Call;
using stok::test::record;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

using State = DocumentController::State;

// A stored purchase of supplier `supplier` with one line per price, each of
// the first base item.
void storePurchase(Database &db, const QString &number, QDate date, const QString &supplier,
                   const QList<int> &prices)
{
    // The lowest KODEBRG in dbBarang: every line of every stored purchase uses this one item, so
    // the price history tests find all of them under a single code.
    const QString item =
        db.query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
            .text(0, u"KODEBRG");
    // Only the number, date and supplier vary; NOSO is '-' and the remark, VAT mode and invoice
    // number are empty strings, so opening the document passes the header checks without a linked
    // order.
    db.exec(QStringLiteral("insert into dbBeli(NOBUKTI, TANGGAL, KODESUPP, KETERANGAN, PPN, NOSO, "
                           "NoFaktur) values (:0, :1, :2, '', '', '-', '')"),
            {number, date, supplier});
    // URUT counts from 1 in the order of `prices`, so {2000, 3000, 1000} stores URUT 1 at 2,000,
    // URUT 2 at 3,000 and URUT 3 at 1,000; the sorting tests rely on that mapping.
    int urut = 0;
    for (const int price : prices) {
        ++urut;
        // Each line is one PCS of base goods at the given price with HargaCustom empty, so a
        // line's amount equals its price.
        db.exec(QStringLiteral("insert into dbBelidet(NOBUKTI, URUT, KODEBRG, JENISBRG, QNT, "
                               "HARGA, SATUAN, HargaCustom) values (:0, :1, :2, 'Barang Dasar', "
                               "1, :3, 'PCS', '')"),
                {number, urut, item, price});
    }
}

// Enter through the fields until `name` has the focus (or the grid).
void enterUntil(const QString &name)
{
    // focusName() is read again after every Enter. The grid ends the walk too, because it is where
    // Enter through the header leads, so a name absent from this window's header stops there.
    while (focusName() != name && focusName() != u"wwDBGrid1")
        key(Qt::Key_Return);
}

// From the grid, one line of base goods by the keyboard: "&Tambah", the
// goods kind two up from "Barang Jadi", the item, quantity and price, "&Simpan".
void addBaseLine(const QString &item, const QString &qnt, const QString &harga)
{
    // Insert opens the line panel with the goods kind on "Barang Jadi" (purchaseByKeyboard checks
    // this); two Up presses move the combo to "Barang Dasar" in the purchase window's order of
    // kinds.
    key(Qt::Key_Insert);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    // Enter leaves the goods kind for the item field.
    key(Qt::Key_Return);
    type(item);
    key(Qt::Key_Return);
    type(qnt);
    key(Qt::Key_Return);
    type(harga);
    key(Qt::Key_Return);
    // The second Enter after the price presses "&Simpan". The panel then stays open, cleared, for
    // the next line, so callers press Escape to get back to the grid.
    key(Qt::Key_Return);
}

// Takes the proposed number and the date, names supplier S0001 and goes on
// into the grid of the new purchase.
void newDocumentIntoGrid()
{
    // The first Enter takes the proposed number and starts header entry on the date; the second
    // takes the date as shown and lands in the partner field.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type(QStringLiteral("S0001"));
    // The remaining header fields are passed with whatever they show by default.
    enterUntil(QStringLiteral("wwDBGrid1"));
}

// Types `number` over the number field and enters it.
void openNumber(const QString &number)
{
    // Ctrl+A selects the whole number field, so typing replaces the proposal instead of adding to
    // it. Only the digits are typed: "5" opens the stored "0000005/03/2007".
    key(Qt::Key_A, Qt::ControlModifier);
    type(number);
    key(Qt::Key_Return);
}

// Opens the stored document `number` and goes on into its grid.
void openIntoGrid(const QString &number)
{
    openNumber(number);
    enterUntil(QStringLiteral("wwDBGrid1"));
}

// Texts of column `c` in row order. Precondition: every cell of that column has an item, because a
// missing item would be dereferenced.
QStringList column(QTableWidget *grid, int c)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts.append(grid->item(r, c)->text());
    return texts;
}

void clickTitle(QTableWidget *grid, int c)
{
    QHeaderView *header = grid->horizontalHeader();
    // Clicks 5 pixels into section `c` at half the header's height; sectionViewportPosition
    // already allows for horizontal scrolling.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
}

QString money(int value)
{
    // The grid's money format, e.g. money(1500) is "1,500.00" with the C number locale.
    return format::number(value, u",0.00");
}

// An amount as a two-decimal number field shows it.
QString shownAs(int value)
{
    // A throwaway field of the same kind the window uses, so the expected text follows the active
    // number locale instead of a fixed string.
    widgets::NumberEdit field(2);
    field.setValue(Fixed4(value));
    return field.text();
}

// Every cell of the grid with its alignment, the sums under it and the totals.
QStringList gridShown(QWidget *window)
{
    // Each row becomes its cells as "text@alignment" joined by '|', with "-" for a missing item.
    // Then one "footer ..." line per column and the texts of the Dpp, Pajak and GrandTotal labels
    // follow, so one list compare covers contents, alignment, sums and totals. Precondition: the
    // footer and all three labels exist.
    auto *grid = window->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem *item = grid->item(r, c);
            // The alignment is part of the text, so a cell rebuilt with another alignment makes
            // two snapshots differ even if the text is equal.
            cells.append(item ? item->text() + u'@' + QString::number(item->textAlignment())
                              : QStringLiteral("-"));
        }
        out.append(cells.join(u'|'));
    }
    auto *footer = window->findChild<widgets::GridFooter *>();
    for (int c = 0; c < grid->columnCount(); ++c)
        out.append(QStringLiteral("footer %1").arg(footer->text(c)));
    // The three labels are looked up by object name; findChild returns null when one is missing.
    for (const char *total : {"Dpp", "Pajak", "GrandTotal"})
        out.append(window->findChild<QLabel *>(QString::fromLatin1(total))->text());
    return out;
}

// Marks every cell, so the rows filled again afterwards are told apart.
void markCells(QTableWidget *grid)
{
    // Sets a Qt::UserRole flag on each existing item. An item created later lacks the flag, while
    // an item whose text is merely updated keeps it, so unmarkedRows() finds the rows that were
    // rebuilt.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem *item = grid->item(r, c))
                item->setData(Qt::UserRole, true);
}

// The rows with a cell made since markCells().
QList<int> unmarkedRows(QTableWidget *grid)
{
    // A row is listed once, at its first missing or unflagged cell; the break stops it from being
    // appended again for the following columns.
    QList<int> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->item(r, c) || !grid->item(r, c)->data(Qt::UserRole).toBool()) {
                rows.append(r);
                break;
            }
    return rows;
}

QList<int> selectedRows(QTableWidget *grid)
{
    QList<int> rows;
    // selectedRows() lists only rows whose every column is selected, so a single selected cell
    // does not count.
    for (const QModelIndex &index : grid->selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

// Runs `script` on the next modal dialog, shown and active, and gives the
// document window the focus back afterwards.
void onDialog(QWidget *window, std::function<void(QDialog &)> script)
{
    // The hook stays set after this dialog and runs for every later one until it is replaced,
    // which is why a test calls cancelDialogs() again once it is done with the browse.
    DialogRunner::setHook([window, script](QDialog &d) {
        d.show();
        d.activateWindow();
        // The script runs only if the dialog becomes active in time; otherwise the dialog is
        // hidden unchanged and its current result is returned.
        if (QTest::qWaitForWindowActive(&d))
            script(d);
        d.hide();
        // The document window is activated again, so the key() calls that follow reach it and not
        // the closed dialog.
        test::activate(window);
        // The dialog's own result becomes the result its caller sees, so Return in the search
        // accepts and Escape rejects.
        return d.result();
    });
}

// The next browse window searches for `name` and takes the row found.
void chooseInBrowse(QWidget *window, const QString &name)
{
    onDialog(window, [name](QDialog &dialog) {
        // Typing into "EditBrows" searches the list; Return then takes the row found.
        auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("EditBrows"));
        QTest::keyClicks(search, name);
        QTest::keyClick(search, Qt::Key_Return);
    });
}

QString firstFinishedGood(Database &db)
{
    // The lowest code in dbBarangJadi, for the sales tests that need a finished good.
    return db.query(QStringLiteral("select KODEBRGJADI from dbBarangJadi order by 1 limit 1"))
        .text(0, u"KODEBRGJADI");
}

// From the grid, one line of the finished good `item` by the keyboard.
void addFinishedLine(const QString &item, const QString &qnt, const QString &harga)
{
    // Unlike addBaseLine there are no Up presses: Enter keeps the goods kind at its default
    // "Barang Jadi", then item, quantity, price and "&Simpan" follow as there.
    key(Qt::Key_Insert);
    key(Qt::Key_Return);
    type(item);
    key(Qt::Key_Return);
    type(qnt);
    key(Qt::Key_Return);
    type(harga);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
}

void backtab()
{
    // From the grid, Shift+Tab goes back to the last header field and starts header entry again.
    key(Qt::Key_Tab, Qt::ShiftModifier);
}

// A stored document of the window's kind with three lines, whose header
// every field's check passes when Enter goes through it: the demo's partner
// and controller, cash, no linked document.
void storeDocument(Database &db, const DocumentKind &kind, const QString &number)
{
    // A query matching no row ("where 1=0") yields only the column names, so optional columns are
    // filled only where this kind's table has them.
    const auto columnsOf = [&db](const char *table) {
        return db.query(QStringLiteral("select * from %1 where 1=0").arg(QLatin1String(table)))
            .columns();
    };
    // Placeholders :0 to :n-1 are bound in QVariantMap order; keys() and values() walk the same
    // order, so each value lands in its own column.
    const auto insert = [&db](const char *table, const QVariantMap &row) {
        QStringList places;
        for (qsizetype i = 0; i < row.size(); ++i)
            places.append(QStringLiteral(":%1").arg(i));
        db.exec(QStringLiteral("insert into %1(%2) values (%3)")
                    .arg(QLatin1String(table), row.keys().join(u", "), places.join(u", ")),
                row.values());
    };
    // The header date of 10 March 2007 lies in the month of the fixed clock, so the period checks
    // accept it.
    const QStringList header = columnsOf(kind.headerTable);
    QVariantMap h{{QStringLiteral("NOBUKTI"), number},
                  {QStringLiteral("TANGGAL"), QDate(2007, 3, 10)}};
    // The column is looked for case-insensitively but inserted under the spelling given here.
    const auto where = [](const QStringList &columns, QVariantMap &row, const QString &column,
                          const QVariant &value) {
        if (columns.contains(column, Qt::CaseInsensitive))
            row.insert(column, value);
    };
    // Supplier windows get S0001, any other partner kind C0001; a kind without a partner gets no
    // partner column at all.
    if (kind.partner != PartnerKind::None)
        h.insert(QString::fromLatin1(kind.headerPartnerColumn),
                 kind.partner == PartnerKind::Supplier ? QStringLiteral("S0001")
                                                       : QStringLiteral("C0001"));
    // "-" in each link column that exists means no linked document, which Enter through the header
    // accepts without opening a browse.
    for (const char *link : {"NOSO", "NoPBL", "NOPNJ"})
        where(header, h, QString::fromLatin1(link), QStringLiteral("-"));
    where(header, h, QStringLiteral("TIPE"), QStringLiteral("T"));
    where(header, h, QStringLiteral("KodeController"), QStringLiteral("K002"));
    insert(kind.headerTable, h);
    const QStringList lines = columnsOf(kind.lineTable);
    for (int urut = 1; urut <= 3; ++urut) {
        QVariantMap l{{QStringLiteral("NOBUKTI"), number},
                      {QStringLiteral("URUT"), urut},
                      {QString::fromLatin1(kind.lineItemColumn), QStringLiteral("X%1").arg(urut)},
                      {QStringLiteral("SATUAN"), QStringLiteral("PCS")},
                      {QStringLiteral("HARGA"), 1000 * urut}};
        // Quantity columns come from the description, so correction kinds fill both their in and
        // out columns here.
        for (const QuantityColumn &q : kind.quantityColumns)
            l.insert(QString::fromLatin1(q.column), urut);
        where(lines, l, QStringLiteral("JENISBRG"), QStringLiteral("Barang Jadi"));
        insert(kind.lineTable, l);
    }
}

// Messages that note what one field of the window shows as each box appears.
class FieldAtMessage final : public Messages
{
public:
    // Wraps the desk's recorder so the texts still reach it; only show() notes the field, ask()
    // passes through unrecorded.
    explicit FieldAtMessage(Messages &inner)
        : m_inner(inner)
    {}
    // Set after the window exists, since the window is created with the Env that holds this
    // object; while null each message notes an empty string.
    QLineEdit *field = nullptr;
    QStringList seen;

    void show(Icon icon, const QString &text, const QString &caption) override
    {
        // The field text is taken before forwarding, so `seen` shows what the field held at the
        // moment the box appeared, not after it closed.
        seen.append(field ? field->text() : QString());
        m_inner.show(icon, text, caption);
    }
    bool ask(const QString &text, const QString &caption, Icon icon) override
    {
        return m_inner.ask(text, caption, icon);
    }

private:
    Messages &m_inner;
};

// A workstation on a fresh demo database in March 2007, the purchase line
// procedure replaced by the test body, browse windows cancelled.
struct Desk : test::Workstation
{
    // `body` swaps sp_Blr for the test body for the Desk's lifetime; tests that need another
    // procedure add their own BodySwap inside.
    explicit Desk(Backend backend)
        : Workstation(backend)
        , body(QStringLiteral("sp_Blr"), test::purchaseLineBody)
    {
        // 15 March 2007 gives the proposed numbers their "/03/2007" suffix and puts the stored
        // test documents in the working month.
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        cancelDialogs();
    }
    // Every modal dialog is noted by its class and cancelled.
    void cancelDialogs()
    {
        // The dialog is never shown; its class name goes into `browsed` and Rejected is returned,
        // as if the user cancelled at once.
        DialogRunner::setHook([this](QDialog &d) {
            browsed.append(QString::fromLatin1(d.metaObject()->className()));
            return int(QDialog::Rejected);
        });
    }
    ~Desk()
    {
        // Both the hook and the clock are static, so clearing them here keeps the next test from
        // inheriting them.
        DialogRunner::setHook({});
        Clock::set({});
    }

    // The window behind a menu access code (purchases: 21), on `on` (which
    // must outlive it) or the desk's own.
    std::unique_ptr<DocumentWindow> open(int access = 21, Env *on = nullptr)
    {
        // The registry entry for the access code builds the window on the given Env or the desk's
        // own.
        auto *window = qobject_cast<DocumentWindow *>(
            WindowRegistry::instance().find(access)->create(on ? *on : env, nullptr));
        // A registry entry that builds some other kind of window stops the run here instead of
        // failing later on a null pointer.
        if (!window)
            qFatal("the access code did not open a document window");
        return show(window);
    }
    // A window of another description, which must outlive it.
    std::unique_ptr<DocumentWindow> open(const DocumentKind &kind,
                                         DocumentWindow::PrintAction print = {})
    {
        // The controller is built from `kind` directly, without the registry, so tests can hand in
        // edited copies of a description.
        return show(new DocumentWindow(env, std::make_unique<DocumentController>(env, kind),
                                       std::move(print)));
    }
    // Activating before returning makes the key() calls of the test reach this window; the caller
    // owns it afterwards.
    std::unique_ptr<DocumentWindow> show(DocumentWindow *window)
    {
        test::activate(window);
        return std::unique_ptr<DocumentWindow>(window);
    }

    BodySwap body;
    // Class names of the dialogs cancelled by the default hook, in order; tests compare it to see
    // whether a browse opened.
    QStringList browsed;
};

} // namespace

// Each slot runs once per backend row from its _data function, with a fresh Desk and so a fresh
// database.
class TestDocumentWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the window factories once, so WindowRegistry::find() resolves the access codes
    // used below.
    void initTestCase() { documents::registerWindows(); }

    void purchaseByKeyboard_data() { test::addBackendRows(); }
    void purchaseByKeyboard()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // The lowest goods code with the name, unit and purchase price the grid and the price
        // check compare against.
        const RowSet goods = d.t->query(QStringLiteral(
            "select KODEBRG, NAMABRG, SAT_1, HRGBELI_1 from dbBarang order by KODEBRG limit 1"));
        const QString item = goods.text(0, u"KODEBRG");
        auto w = d.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Pembelian"));
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        // The proposal is the seven-digit running number; the month suffix sits separately in
        // "Bukti".
        const QString proposed = w->findChild<QLineEdit *>(QStringLiteral("NOBUKTI"))->text();
        QCOMPARE(proposed.size(), 7);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Bukti"))->text(),
                 QStringLiteral("/03/2007"));

        // The header, field by field.
        key(Qt::Key_Return);
        // Enter commits the number: the controller joins the seven digits with the suffix into the
        // full document number.
        QCOMPARE(w->controller().state(), State::HeaderEntry);
        QCOMPARE(w->controller().documentNumber(), proposed + QStringLiteral("/03/2007"));
        QCOMPARE(focusName(), QStringLiteral("TANGGAL"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("KodeCust"));
        // The code is typed in lower case and still found directly: no browse opens and the
        // supplier's name label fills.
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
        // "+" is the VAT mode that adds 10 % on top, as the grand total below shows.
        type(QStringLiteral("+"));
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid);

        // One line: base goods, three at 1,500.00.
        key(Qt::Key_Insert);
        // Insert opens the line panel in adding mode, starting at the goods kind.
        QCOMPARE(w->controller().state(), State::LineAdding);
        QCOMPARE(focusName(), QStringLiteral("JenisBrg"));
        auto *jenis = w->findChild<QComboBox *>(QStringLiteral("JenisBrg"));
        QCOMPARE(jenis->currentText(), QStringLiteral("Barang Jadi"));
        // The index check stops the loop at the combo's first entry if "Barang Dasar" were never
        // reached.
        while (jenis->currentText() != u"Barang Dasar" && jenis->currentIndex() > 0)
            key(Qt::Key_Up);
        QCOMPARE(jenis->currentText(), QStringLiteral("Barang Dasar"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        type(item);
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        // The item's name appears bracketed once the item field is left.
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("NamaBrg"))->text(),
                 QStringLiteral("[ %1 ]").arg(goods.text(0, u"NAMABRG")));
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Harga"));
        type(QStringLiteral("1500"));
        key(Qt::Key_Return);
        key(Qt::Key_Return); // presses "&Simpan"
        QCOMPARE(d.messages.texts(), QStringList());

        // Columns: code, name, unit, quantity, price, amount, goods kind.
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), item);
        QCOMPARE(grid->item(0, 1)->text(), goods.text(0, u"NAMABRG"));
        QCOMPARE(grid->item(0, 2)->text(), goods.text(0, u"SAT_1"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("3"));
        QCOMPARE(grid->item(0, 4)->text(), format::number(1500, u",0.00"));
        // 3 × 1,500.00 = 4,500.00.
        QCOMPARE(grid->item(0, 5)->text(), format::number(4500, u",0.00"));
        QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("Barang Dasar"));
        // VAT added on top: 4,500.00 + 10 %.
        QCOMPARE(w->controller().totals().grandTotal, Fixed4(4950));
        const auto labels = w->findChildren<QLabel *>();
        // The grand total is looked for among the visible labels, whatever their name.
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
            return l->isVisible() && l->text() == format::number(4950, u",0.00");
        }));
        // The header row exists after the first line was stored, with the values typed in the
        // header.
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
        // The premise of the next check: the demo's purchase price must differ from 1,500 for the
        // typed price to count as changed.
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
        // The proposal in the focused number field, kept to reopen the same document later.
        const QString number = focused()->property("text").toString();
        newDocumentIntoGrid();
        addBaseLine(item, QStringLiteral("2"), QStringLiteral("1000"));
        // Escape in the open panel's goods kind closes the panel back to the grid.
        key(Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));

        // Enter on a grid line opens it for correction: the focus skips to the quantity and the
        // goods kind is disabled.
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::LineCorrecting);
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        QVERIFY(!w->findChild<QComboBox *>(QStringLiteral("JenisBrg"))->isEnabled());
        type(QStringLiteral("5"));
        // Enter over the quantity and the price, then "&Simpan"; unlike adding, a correction goes
        // back to the grid.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(w->controller().state(), State::Grid);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("5"));
        // 5 × 1,000.00 = 5,000.00.
        QCOMPARE(grid->item(0, 5)->text(), format::number(5000, u",0.00"));

        // Escape in the grid leaves the document for the number field.
        key(Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        // Reopened, the document is existing, its supplier field locked and its one line read
        // back.
        openNumber(number);
        QVERIFY(w->controller().isExisting());
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("KodeCust"))->isEnabled());
        QCOMPARE(grid->rowCount(), 1);
        // Enter from the date skips the disabled supplier field straight to the invoice number.
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("NoFaktur"));
        key(Qt::Key_Return);
        type(QStringLiteral("diubah"));
        // Enter in the remark stores the header, so the changed remark reaches dbBeli.
        key(Qt::Key_Return);
        QCOMPARE(d.t->query(QStringLiteral("select KETERANGAN from dbBeli")).text(0, u"KETERANGAN"),
                 QStringLiteral("diubah"));
    }

    // The number's browse lists the month's purchases; the chosen one opens.
    void browsesTheNumber_data()
    {
        // Three rows per backend: the browse by F2, by the button, and by F2 then cancelled.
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
        // Two purchases of March, with two lines and one line, so the browse has two documents to
        // list.
        storePurchase(d.t.db(), QStringLiteral("0000005/03/2007"), QDate(2007, 3, 10),
                      QStringLiteral("S0001"), {1000, 2000});
        storePurchase(d.t.db(), QStringLiteral("0000006/03/2007"), QDate(2007, 3, 11),
                      QStringLiteral("S0002"), {3000});
        auto w = d.open();
        QStringList listed;
        // The script first copies column 0 of every browse row, then searches for "0000005" and
        // takes or cancels it.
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
        // When cancelling, a number is typed first to show that the cancelled browse leaves it
        // untouched.
        if (!choose) {
            key(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("0000042"));
        }
        if (byKey)
            key(Qt::Key_F2);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        // Both March purchases are listed in number order.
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
        // The chosen document opens as if its number were entered: header entry on the date, its
        // two lines, the supplier locked.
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
        // dbNOMORPK holds a row for the document open; escapeInTheHeader shows that leaving it
        // removes the row.
        QCOMPARE(d.t->query(QStringLiteral("select NOBUKTI from dbNOMORPK")).text(0, u"NOBUKTI"),
                 QStringLiteral("0000005/03/2007"));
    }

    // The last prices of the item from this supplier, newest first, as many
    // as asked for; the price typed stays, unless the description takes the
    // chosen one (as sales do).
    void showsLastPrices_data()
    {
        // `count` goes into SpinEdit1, `prices` are the expected texts of column 5, `takes` sets
        // takesLastPrice and `harga` is the expected price field after the browse.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<QString>("harga");
        for (const Backend b : TestDatabase::backends()) {
            // Typed 1450 stays unless the description takes the chosen price; then the first row,
            // the newest price 1,300.00, lands in the field.
            QTest::addRow("%s ten", TestDatabase::name(b))
                << b << 10 << QStringList{money(1300), money(1200)} << false
                << QStringLiteral("1450");
            QTest::addRow("%s one", TestDatabase::name(b))
                << b << 1 << QStringList{money(1300)} << false << QStringLiteral("1450");
            QTest::addRow("%s taken", TestDatabase::name(b))
                << b << 10 << QStringList{money(1300), money(1200)} << true << money(1300);
        }
    }
    void showsLastPrices()
    {
        QFETCH(Backend, backend);
        QFETCH(int, count);
        QFETCH(QStringList, prices);
        QFETCH(bool, takes);
        QFETCH(QString, harga);
        Desk d(backend);
        DocumentKind kind = purchases();
        kind.takesLastPrice = takes;
        // Two February purchases from S0001, at 1,200 and then 1,300, and one from S0002 at 9,999
        // that must not appear, since it is another supplier's.
        storePurchase(d.t.db(), QStringLiteral("0000001/02/2007"), QDate(2007, 2, 1),
                      QStringLiteral("S0001"), {1200});
        storePurchase(d.t.db(), QStringLiteral("0000002/02/2007"), QDate(2007, 2, 9),
                      QStringLiteral("S0001"), {1300});
        storePurchase(d.t.db(), QStringLiteral("0000003/02/2007"), QDate(2007, 2, 12),
                      QStringLiteral("S0002"), {9999});
        const QString item =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        // `kind` is declared before `w`, so it is destroyed after the window, as open(kind)
        // requires.
        auto w = d.open(kind);
        newDocumentIntoGrid();
        key(Qt::Key_Insert);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        // The last prices button stays disabled until an item code is typed.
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
        // The spin box is set directly; its value becomes the number of prices asked for and the
        // first word of the caption.
        w->findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->setValue(count);

        QString caption;
        QStringList shown;
        // Return in the search takes the browse's current row, the first and newest one.
        onDialog(w.get(), [&](QDialog &dialog) {
            caption = dialog.windowTitle();
            auto *grid = dialog.findChild<QTableView *>(QStringLiteral("GridBrows"));
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                shown.append(grid->model()->index(r, 5).data().toString());
            QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("EditBrows")),
                            Qt::Key_Return);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // E.g. a count of 10 gives the caption "10 Harga Barang Terakhir".
        QCOMPARE(caption, QStringLiteral("%1 Harga Barang Terakhir").arg(count));
        QCOMPARE(shown, prices);
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(focusName(), QStringLiteral("Harga"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Harga"))->text(), harga);
    }

    // A typed date stays as typed until it is left: one that is no day of
    // the calendar is refused there, the caret kept, and the header is not
    // saved with it however the remark is reached; a day of the period is
    // taken and saved with the header.
    void typedDate_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        for (const Backend b : TestDatabase::backends()) {
            // 31/02/2007 is no calendar day, so the stored 10 March stays; 31/03/2007 is a day of
            // the period and is stored.
            QTest::addRow("%s 31/02/2007", TestDatabase::name(b))
                << b << QStringLiteral("31/02/2007") << QDate(2007, 3, 10);
            QTest::addRow("%s 31/03/2007", TestDatabase::name(b))
                << b << QStringLiteral("31/03/2007") << QDate(2007, 3, 31);
        }
    }
    void typedDate()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        Desk d(backend);
        storePurchase(d.t.db(), QStringLiteral("0000005/03/2007"), QDate(2007, 3, 10),
                      QStringLiteral("S0001"), {1000});
        auto w = d.open();
        openNumber(QStringLiteral("5"));
        QCOMPARE(focusName(), QStringLiteral("TANGGAL"));
        QWidget *date = focused();
        type(typed);
        QCOMPARE(date->property("text").toString(), typed);
        key(Qt::Key_Return);
        // Whether the typed date should be taken follows from the expected stored date differing
        // from the original 10 March.
        const bool taken = stored != QDate(2007, 3, 10);
        // A refused date keeps the focus and text: Enter gives the first message, the click on the
        // remark gives a second and pulls the focus back, the next Enter a third.
        if (!taken) {
            QCOMPARE(focused(), date);
            QCOMPARE(date->property("text").toString(), typed);
            QTest::mouseClick(w->findChild<QLineEdit *>(QStringLiteral("Keterangan")),
                              Qt::LeftButton);
            QCOMPARE(focused(), date);
            key(Qt::Key_Return);
            // Three identical messages, one per attempt to leave the field.
            QCOMPARE(d.messages.texts(), QStringList(3, QStringLiteral("Tanggal tidak valid !")));
        } else {
            // A taken date goes on through the header to the remark, whose Enter stores the
            // header.
            enterUntil(QStringLiteral("Keterangan"));
            key(Qt::Key_Return);
            QCOMPARE(d.messages.texts(), QStringList());
        }
        QCOMPARE(focusName(), taken ? QStringLiteral("PPn") : QStringLiteral("TANGGAL"));
        // dbBeli shows the original date after a refusal and the typed one after taking it.
        QCOMPARE(d.t->query(QStringLiteral("select TANGGAL from dbBeli")).date(0, u"TANGGAL"),
                 stored);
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
            // Up in the invoice number and the remark moves the grid from row 2 to 1; Down in the
            // VAT mode from 0 to 1.
            row("NoFaktur", Qt::Key_Up, "up", 2, 1);
            row("Keterangan", Qt::Key_Up, "up", 2, 1);
            row("PPn", Qt::Key_Down, "down", 0, 1);
            // At row 0, Up leaves the grid where it is.
            row("Keterangan", Qt::Key_Up, "up at the top", 0, 0);
            // In the date, Up changes the date instead, so the grid stays on row 2.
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
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        QVERIFY(w->controller().isExisting());
        while (focusName() != field && focusName() != u"wwDBGrid1")
            key(Qt::Key_Return);
        QCOMPARE(focusName(), field);
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), 3);
        // The current row is set directly; the focus stays in the header field whose keys are
        // tested.
        grid->setCurrentCell(from, 0);
        key(pressed);
        QCOMPARE(grid->currentRow(), to);
        QCOMPARE(focusName(), field);
    }

    // Escape in a header field gives the number up and goes back to it.
    void escapeInTheHeader_data()
    {
        QTest::addColumn<Backend>("backend");
        // E.g. 3 walks past the invoice number at place 2 to the remark.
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
        // The first Enter commits the number and reaches the date; for later places the supplier
        // S0001 is typed so its check passes.
        key(Qt::Key_Return);
        if (field > 0) {
            key(Qt::Key_Return);
            type(QStringLiteral("S0001"));
            for (int i = 1; i < field; ++i)
                key(Qt::Key_Return);
        }
        QCOMPARE(focusName(), name);
        // One reservation row while the header is open, none after Escape.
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
        newDocumentIntoGrid();
        QCOMPARE(w->controller().state(), State::Grid);
        key(Qt::Key_Insert);
        QCOMPARE(focusName(), QStringLiteral("JenisBrg"));

        // close() returns false while the line panel is open, and the window stays visible.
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
        // Only from the number field does Escape close the window.
        key(Qt::Key_Escape); // in the number: the window closes
        QVERIFY(!w->isVisible());
    }

    // A title click sorts the lines by that column, a second click the other
    // way round; the current line stays, and Enter and Delete still reach
    // the line shown, also after the reload.
    void sortsByTitleClick_data() { test::addBackendRows(); }
    void sortsByTitleClick()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // URUT 1 to 3 at 2,000, 3,000 and 1,000, so the entry order differs from both sort orders.
        storePurchase(d.t.db(), QStringLiteral("0000005/03/2007"), QDate(2007, 3, 10),
                      QStringLiteral("S0001"), {2000, 3000, 1000});
        auto w = d.open();
        openIntoGrid(QStringLiteral("5"));
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(column(grid, 4), (QStringList{money(2000), money(3000), money(1000)}));
        // Opening leaves the last line, URUT 3 at 1,000.00, current.
        QCOMPARE(grid->currentRow(), 2);

        // The first click sorts ascending; the current row follows the 1,000.00 line to row 0.
        clickTitle(grid, 4);
        QCOMPARE(column(grid, 4), (QStringList{money(1000), money(2000), money(3000)}));
        QCOMPARE(grid->currentRow(), 0); // still the line at 1,000.00
        // The second click sorts descending and the same line moves to row 2.
        clickTitle(grid, 4);
        QCOMPARE(column(grid, 4), (QStringList{money(3000), money(2000), money(1000)}));
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));

        // Enter on the sorted row must correct the line shown, not the line at that row in entry
        // order.
        key(Qt::Key_Up); // the line at 2,000.00: URUT 1
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::LineCorrecting);
        type(QStringLiteral("4"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(d.messages.texts(), QStringList());
        // The quantity 4 was stored on URUT 1, the line shown at 2,000.00, not on the one at row 1
        // of entry order.
        QCOMPARE(d.t->query(QStringLiteral("select URUT from dbBelidet where QNT=4"))
                     .integer(0, u"URUT"),
                 1);
        // After the save the sort order is kept and the current row still shows the corrected
        // line.
        QCOMPARE(column(grid, 4), (QStringList{money(3000), money(2000), money(1000)}));
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("4"));

        // The next question is answered yes, so Delete goes ahead with the current line, URUT 1.
        d.messages.answer(true);
        key(Qt::Key_Delete);
        const RowSet left = d.t->query(QStringLiteral("select URUT from dbBelidet order by URUT"));
        QCOMPARE(left.size(), 2);
        QCOMPARE(left.integer(0, u"URUT"), 2);
        QCOMPARE(left.integer(1, u"URUT"), 3);
        QCOMPARE(column(grid, 4), (QStringList{money(3000), money(1000)}));
        // Under "Jumlah" the subtotal of what is left.
        QCOMPARE(w->findChild<widgets::GridFooter *>()->text(5), money(4000));
    }

    // A saved, corrected or deleted line redraws only its own rows, in the
    // sorted place, and the grid then shows what the document opened again
    // shows; a refused save shows the document as stored.
    void savedLinesRedrawOnlyTheirRows_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("sortColumn"); // -1: the order of entry
        QTest::addColumn<int>("clicks");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s entry order", n) << b << -1 << 0;
            QTest::addRow("%s price up", n) << b << 4 << 1;
            QTest::addRow("%s price down", n) << b << 4 << 2;
            QTest::addRow("%s amount up", n) << b << 5 << 1;
        }
    }
    void savedLinesRedrawOnlyTheirRows()
    {
        QFETCH(Backend, backend);
        QFETCH(int, sortColumn);
        QFETCH(int, clicks);
        Desk d(backend);
        // While its refuse flag is set, a line save fails with the message checked further down.
        test::RefusablePurchaseLines purchaseLines;
        storePurchase(d.t.db(), QStringLiteral("0000005/03/2007"), QDate(2007, 3, 10),
                      QStringLiteral("S0001"), {2000, 3000, 1000});
        const QString item =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        auto w = d.open();
        openIntoGrid(QStringLiteral("5"));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        // With sortColumn -1, clicks is 0, so no title is clicked and the grid keeps entry order.
        for (int i = 0; i < clicks; ++i)
            clickTitle(grid, sortColumn);
        // A grid row is the line's index in the controller's lines; -1 when no line has that URUT.
        const auto rowOf = [&w](int urut) {
            const auto &lines = w->controller().lines();
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i].urut == urut)
                    return int(i);
            return -1;
        };
        // The grid as the document opened again shows it.
        const auto asReopened = [&] {
            // Snapshots the grid, leaves to the number field, reopens the document and snapshots
            // again; empty when equal, otherwise both for the failure text. The window ends in the
            // reopened document's grid.
            const QStringList now = gridShown(w.get());
            while (w->controller().state() != State::NumberEntry)
                key(Qt::Key_Escape);
            openIntoGrid(QStringLiteral("5"));
            const QStringList reopened = gridShown(w.get());
            return now == reopened
                       ? QString()
                       : now.join(u'\n') + QStringLiteral("\n--\n") + reopened.join(u'\n');
        };

        // A new line between the others by price and amount.
        markCells(grid);
        // One at 2,500 lies between 2,000 and 3,000 by both price and amount, so a sort puts the
        // new line, URUT 4, in the middle rows.
        addBaseLine(item, QStringLiteral("1"), QStringLiteral("2500"));
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(grid->rowCount(), 4);
        // Only the new line's row was built; the other rows keep their flagged items.
        QCOMPARE(unmarkedRows(grid), QList<int>{rowOf(4)});
        if (sortColumn >= 0)
            QVERIFY(rowOf(4) > 0 && rowOf(4) < 3);
        QCOMPARE(grid->currentRow(), rowOf(4));
        QCOMPARE(selectedRows(grid), QList<int>{grid->currentRow()});
        QCOMPARE(asReopened(), QString());

        // The first row corrected to the highest price and amount.
        grid->setCurrentCell(0, 0);
        // Row 0's URUT, taken before the correction moves the line elsewhere.
        const int corrected = w->controller().lines().front().urut;
        markCells(grid);
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::LineCorrecting);
        // 2 × 3,500.00 = 7,000.00, higher than any other price and amount, so a sort moves the
        // line to an end.
        type(QStringLiteral("2"));
        key(Qt::Key_Return);
        type(QStringLiteral("3500"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(w->controller().state(), State::Grid);
        QCOMPARE(unmarkedRows(grid), QList<int>{rowOf(corrected)});
        QCOMPARE(grid->item(rowOf(corrected), 5)->text(), money(7000));
        QCOMPARE(grid->currentRow(), rowOf(corrected));
        QCOMPARE(selectedRows(grid), QList<int>{grid->currentRow()});
        QCOMPARE(asReopened(), QString());

        // The second row deleted: the next line takes its place.
        grid->setCurrentCell(1, 0);
        // After Delete no row is unflagged: the remaining rows are reused, and the current row
        // stays at 1, now the following line.
        markCells(grid);
        d.messages.answer(true);
        key(Qt::Key_Delete);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(unmarkedRows(grid), QList<int>());
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(selectedRows(grid), QList<int>{1});
        QCOMPARE(asReopened(), QString());

        // Refused after a stray program changed a line past the reservation:
        // the grid shows the document as stored and takes the next line.
        const int strayUrut = w->controller().lines().back().urut;
        // A second connection changes the last line behind the window's back.
        std::unique_ptr<Database> other = d.t.connectAgain();
        other->exec(QStringLiteral("update dbBelidet set QNT=7 where URUT=:0"), {strayUrut});
        purchaseLines.refuse = true;
        addBaseLine(item, QStringLiteral("1"), QStringLiteral("1200"));
        // The refused save reloads the document as stored: still three rows, with the other
        // connection's quantity 7.
        QCOMPARE(d.messages.last(), QStringLiteral("Proses Gagal !, ditolak"));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(rowOf(strayUrut), 3)->text(), QStringLiteral("7"));
        purchaseLines.refuse = false;
        d.messages.clear();
        // Escape closes the panel left open by the refused save, so addBaseLine starts again from
        // the grid.
        key(Qt::Key_Escape);
        addBaseLine(item, QStringLiteral("1"), QStringLiteral("1200"));
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(asReopened(), QString());

        // Left: no rows, and no sums of the document gone.
        while (w->controller().state() != State::NumberEntry)
            key(Qt::Key_Escape);
        // Leaving the document clears its rows, the footer sums and the grand total to zero.
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(w->findChild<widgets::GridFooter *>()->text(5), money(0));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("GrandTotal"))->text(), money(0));
    }

    // The header fields other kinds show, told by the description alone: the
    // payment type's check and its Enter rule, and every value reaching the
    // first line's call and the header save.
    void headerFieldsByDescription_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("tipes"); // typed in turn
        QTest::addColumn<QString>("after");     // where Enter in TIPE goes
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s cash", TestDatabase::name(b))
                << b << QStringList{QStringLiteral("t")} << QStringLiteral("Diskon");
            QTest::addRow("%s credit", TestDatabase::name(b))
                << b << QStringList{QStringLiteral("K")} << QStringLiteral("Hari");
            QTest::addRow("%s refused first", TestDatabase::name(b))
                << b << QStringList{QStringLiteral("Z"), QStringLiteral("k")}
                << QStringLiteral("Hari");
        }
    }
    void headerFieldsByDescription()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, tipes);
        QFETCH(QString, after);
        Desk d(backend);
        std::vector<Call> calls;
        // Declared after the Desk's own swap, this one records each sp_Blr call and then runs the
        // same test body.
        BodySwap recording(QStringLiteral("sp_Blr"), [&calls](ProcedureCall &call) {
            calls.push_back(record(call));
            return test::purchaseLineBody(call);
        });
        DocumentKind kind = purchases();
        // The header fields in order; after the supplier Enter walks this list.
        kind.headerFields = {Value::NoSO,   Value::KodeGdg,    Value::KodeSls, Value::NoSJLN,
                             Value::Valas,  Value::Kurs,       Value::Tipe,    Value::Hari,
                             Value::Diskon, Value::Keterangan, Value::PPn};
        // The KodeGdg procedure argument takes the value typed in the KodeGdg field.
        for (Argument &a : kind.arguments)
            if (QLatin1String(a.param) == QLatin1String("KodeGdg"))
                a.value = Value::KodeGdg;
        const QString item =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        auto w = d.open(kind);
        const QString number = focused()->property("text").toString();
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QStringLiteral("S0001"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("NoSO"));
        // Values for NoSO, KodeGdg, KodeSls, NoSJLN, Valas and Kurs in turn; the call shows the
        // text fields upper-cased, e.g. "so-1" as "SO-1".
        for (const char *typed : {"so-1", "b", "x1", "SJ-9", "usd", "15000"}) {
            type(QString::fromLatin1(typed));
            key(Qt::Key_Return);
        }
        QCOMPARE(focusName(), QStringLiteral("TIPE"));
        // Each payment type replaces the field's text; "Z" is refused with one message and the
        // focus stays, then "k" is taken.
        for (const QString &tipe : tipes) {
            key(Qt::Key_A, Qt::ControlModifier);
            type(tipe);
            key(Qt::Key_Return);
        }
        QCOMPARE(d.messages.texts(),
                 tipes.size() > 1
                     ? QStringList{QStringLiteral("Silahkan Anda Pilih [T] atau [K] !")}
                     : QStringList());
        QCOMPARE(focusName(), after);
        // The days field is enabled only for credit, where Enter in the payment type leads.
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Hari"))->isEnabled(), after == u"Hari");
        if (after == u"Hari") {
            type(QStringLiteral("30"));
            key(Qt::Key_Return);
        }
        // Discount 5 %, the remark, then VAT mode "+" whose Enter reaches the grid.
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        type(QStringLiteral("rapat"));
        key(Qt::Key_Return);
        type(QStringLiteral("+"));
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid);

        addBaseLine(item, QStringLiteral("2"), QStringLiteral("1000"));
        // No new message beyond the one refusal of "Z".
        QCOMPARE(d.messages.texts().size(), tipes.size() - 1);
        QCOMPARE(calls.size(), size_t(1));
        Call first = calls.front();
        // The recorded call's keys are the parameter names in lower case.
        QCOMPARE(first["noso"].toString(), QStringLiteral("SO-1"));
        QCOMPARE(first["kodegdg"].toString(), QStringLiteral("B"));
        QCOMPARE(first["kodesls"].toString(), QStringLiteral("X1"));
        QCOMPARE(first["nosjln"].toString(), QStringLiteral("SJ-9"));
        QCOMPARE(first["kodevls"].toString(), QStringLiteral("USD"));
        QCOMPARE(Fixed4::fromVariant(first["kurs"]), Fixed4(15000));
        QCOMPARE(first["tipe"].toString(), tipes.last().toUpper());
        // Cash passes 0 days.
        QCOMPARE(first["hari"].toInt(), after == u"Hari" ? 30 : 0);
        QCOMPARE(Fixed4::fromVariant(first["disc"]), Fixed4(5));
        // 2,000.00 less 5 %, VAT added: 1,900.00 + 190.00.
        QCOMPARE(w->controller().totals().grandTotal, Fixed4(2090));

        // Reopened, the order link stays; the header save writes the rest.
        key(Qt::Key_Escape);
        // The first Escape closes the line panel, the second leaves the grid for the number.
        key(Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        openNumber(number);
        QVERIFY(w->controller().isExisting());
        // Reopened, the order link is locked and keeps "SO-1".
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("NoSO"))->isEnabled());
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("NoSO"))->text(), QStringLiteral("SO-1"));
        enterUntil(QStringLiteral("Kurs"));
        type(QStringLiteral("16000"));
        key(Qt::Key_Return);
        // Credit now: Enter reaches the days, then the discount 2.5 is typed and the walk to the
        // remark ends with Enter storing the header.
        type(QStringLiteral("K"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Hari"));
        type(QStringLiteral("45"));
        key(Qt::Key_Return);
        type(QStringLiteral("2.5"));
        enterUntil(QStringLiteral("Keterangan"));
        key(Qt::Key_Return);
        const RowSet header =
            d.t->query(QStringLiteral("select KURS, TIPE, HARI, DISC, NOSO from dbBeli"));
        QCOMPARE(header.fixed(0, u"KURS"), Fixed4(16000));
        QCOMPARE(header.text(0, u"TIPE"), QStringLiteral("K"));
        QCOMPARE(header.integer(0, u"HARI"), 45);
        // The stored discount equals 2.5 as Fixed4 parses it.
        QCOMPARE(header.fixed(0, u"DISC"), *Fixed4::parse(u"2.5"));
        QCOMPARE(header.text(0, u"NOSO"), QStringLiteral("SO-1"));
    }

    // "&Cetak" is there when the description says so, from an open document,
    // and prints through what the member supplies.
    void printButtonByDescription_data() { test::addBackendRows(); }
    void printButtonByDescription()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        {
            // The plain purchase window has no "Cetak" button; the block destroys it before the
            // next window opens.
            auto plain = d.open();
            QVERIFY(!plain->findChild<QPushButton *>(QStringLiteral("Cetak")));
        }
        DocumentKind kind = purchases();
        kind.printButton = true;
        QStringList printed;
        // The print action receives the Env, the full document number and the window as parent.
        auto w = d.open(kind, [&printed](Env &, const QString &number, QWidget *parent) {
            QVERIFY(parent);
            printed.append(number);
        });
        auto *cetak = w->findChild<QPushButton *>(QStringLiteral("Cetak"));
        QVERIFY(cetak);
        QCOMPARE(cetak->text(), QStringLiteral("&Cetak"));
        // Disabled until a number is committed; the first Enter commits the proposal.
        QVERIFY(!cetak->isEnabled());
        key(Qt::Key_Return);
        QVERIFY(cetak->isEnabled());
        // Alt+C presses "&Cetak"; QTRY_COMPARE waits, since the print may run after the key event.
        key(Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(printed, QStringList{w->controller().documentNumber()});
        QCOMPARE(focusName(), QStringLiteral("TANGGAL"));
    }

    // At the ends and on an empty grid the keys and buttons do nothing
    // harmful; deleting and correcting nothing say so.
    void gridEdges_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("action"); // a key, or a button's name
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const auto row = [b](const char *name, int lines, int from, const char *action, int to,
                                 const char *message) {
                QTest::addRow("%s %s", TestDatabase::name(b), name)
                    << b << lines << from << QString::fromLatin1(action) << to
                    << QString::fromLatin1(message);
            };
            // From -1 means no current row is set; "Tabel Kosong" and the correction message are
            // the only messages expected.
            row("empty delete", 0, -1, "Delete", -1, "Tabel Kosong");
            row("empty hapus", 0, -1, "HapusBtn", -1, "Tabel Kosong");
            row("empty enter", 0, -1, "Return", -1, "Tidak ada transaksi yang dikoreksi !");
            row("empty koreksi", 0, -1, "KoreksiBtn", -1, "Tidak ada transaksi yang dikoreksi !");
            row("empty up", 0, -1, "Up", -1, "");
            row("empty down", 0, -1, "Down", -1, "");
            row("empty atas", 0, -1, "AtasBtn", -1, "");
            row("empty bawah", 0, -1, "BawahBtn", -1, "");
            row("first up", 3, 0, "Up", 0, "");
            row("first atas", 3, 0, "AtasBtn", 0, "");
            row("middle atas", 3, 1, "AtasBtn", 0, "");
            row("middle bawah", 3, 1, "BawahBtn", 2, "");
            row("last down", 3, 2, "Down", 2, "");
            row("last bawah", 3, 2, "BawahBtn", 2, "");
            row("empty home", 0, -1, "Home", -1, "");
            row("empty end", 0, -1, "End", -1, "");
            row("last home", 3, 2, "Home", 0, "");
            row("first end", 3, 0, "End", 2, "");
            // With the period locked, Delete is refused and the row count and current row stay.
            row("locked delete", 3, 1, "locked", 1, "Periode Sudah Di Kunci !");
        }
    }
    void gridEdges()
    {
        QFETCH(Backend, backend);
        QFETCH(int, lines);
        QFETCH(int, from);
        QFETCH(QString, action);
        QFETCH(int, to);
        QFETCH(QString, message);
        Desk d(backend);
        auto w = d.open();
        if (lines > 0) {
            storePurchase(d.t.db(), QStringLiteral("0000005/03/2007"), QDate(2007, 3, 10),
                          QStringLiteral("S0001"), {1000, 2000, 3000});
            openIntoGrid(QStringLiteral("5"));
        } else {
            newDocumentIntoGrid();
        }
        QCOMPARE(w->controller().state(), State::Grid);
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), lines);
        if (from >= 0)
            grid->setCurrentCell(from, 0);
        // A lock for March 2007, the month of the stored document.
        if (action == u"locked") {
            d.t->exec(
                QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('03', '2007')"));
            key(Qt::Key_Delete);
        } else if (action.endsWith(u"Btn")) {
            // Actions ending in "Btn" are button names, clicked with the mouse.
            QTest::mouseClick(w->findChild<QPushButton *>(action), Qt::LeftButton);
        } else {
            // Any other action name not listed here is pressed as Down.
            key(action == u"Delete"   ? Qt::Key_Delete
                : action == u"Return" ? Qt::Key_Return
                : action == u"Up"     ? Qt::Key_Up
                : action == u"Home"   ? Qt::Key_Home
                : action == u"End"    ? Qt::Key_End
                                      : Qt::Key_Down);
        }
        QCOMPARE(d.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The empty table message shows with the caption "Informasi".
        if (message == u"Tabel Kosong")
            QCOMPARE(d.messages.entries().last().caption, QStringLiteral("Informasi"));
        QCOMPARE(w->controller().state(), State::Grid);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), lines);
        QCOMPARE(grid->currentRow(), to);
    }

    // "&Simpan" with no item names the fault and puts the caret on the item.
    void savesNoEmptyItem_data() { test::addBackendRows(); }
    void savesNoEmptyItem()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        newDocumentIntoGrid();
        key(Qt::Key_Insert);
        QCOMPARE(focusName(), QStringLiteral("JenisBrg"));
        // Alt+S presses "&Simpan" from the goods kind, before any item is typed; the message may
        // come later, hence QTRY_COMPARE.
        key(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(d.messages.texts(),
                     QStringList{QStringLiteral(
                         "Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !")});
        QCOMPARE(w->controller().state(), State::LineAdding);
        // The focus goes to the item field the message names, and the panel stays in adding mode.
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        QCOMPARE(d.t->query(QStringLiteral("select * from dbBelidet")).size(), 0);
    }

    // A quantity with a fraction typed in a field of no decimals is stored,
    // shown and corrected as it is: 1.5 at 15,250.00 is 1.5 and 22,875.00
    // in the grid and under it, and a correction of the price keeps 1.5.
    void fractionalQuantity_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("qnt"); // typed and shown
        QTest::addColumn<QString>("jumlah");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // The same 1.5 typed in each locale's form; 1.5 × 15,250.00 = 22,875.00.
            QTest::addRow("%s C", n) << b << "C"
                                     << "1.5"
                                     << "22,875.00";
            QTest::addRow("%s id_ID", n) << b << "id_ID"
                                         << "1,5"
                                         << "22.875,00";
        }
    }
    void fractionalQuantity()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, locale);
        QFETCH(QString, qnt);
        QFETCH(QString, jumlah);
        // Sets the number locale for the test's scope; declared before the Desk, it is destroyed
        // after it.
        const test::NumberLocale numbers(locale);
        Desk d(backend);
        const QString item =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        auto w = d.open();
        newDocumentIntoGrid();
        addBaseLine(item, qnt, QStringLiteral("15250"));
        QCOMPARE(d.messages.texts(), QStringList());
        // The stored quantity is 1.5 exactly, not rounded to the field's decimals.
        QCOMPARE(d.t->query(QStringLiteral("select QNT from dbBelidet")).fixed(0, u"QNT"),
                 *Fixed4::parse(u"1.5"));
        key(Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        const QStringList shown = gridShown(w.get());
        // Cell text before the '@' of the alignment: the quantity in column 3, the amount in
        // column 5.
        QCOMPARE(shown.value(0).split(u'|').value(3).section(u'@', 0, 0), qnt);
        QCOMPARE(shown.value(0).split(u'|').value(5).section(u'@', 0, 0), jumlah);
        QVERIFY(shown.contains(QStringLiteral("footer ") + jumlah));

        // Corrected, the field shows the stored 1.5; only the price changes.
        key(Qt::Key_Return);
        // Enter on the line corrects it; the quantity field shows the stored 1.5 in the locale's
        // form.
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Qnt"))->text(), qnt);
        // Enter keeps the quantity, 16000 replaces the price, and the last Enter presses
        // "&Simpan".
        key(Qt::Key_Return);
        type(QStringLiteral("16000"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(w->controller().state(), State::Grid);
        const RowSet line = d.t->query(QStringLiteral("select QNT, HARGA from dbBelidet"));
        QCOMPARE(line.fixed(0, u"QNT"), *Fixed4::parse(u"1.5"));
        QCOMPARE(line.fixed(0, u"HARGA"), Fixed4(16000));
    }

    // A number that does not read in the user's locale is refused with the
    // form it takes there, on leaving the field and on "&Simpan"; the caret
    // stays and nothing is saved until it reads.
    void refusesUnreadableNumbers_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // `bad` is the other locale's form, `good` the form this locale reads, `stored` the C
            // form for Fixed4::parse, `message` the pattern shown to the user.
            QTest::addRow("%s C comma in Qnt", n) << b << "C"
                                                  << "Qnt"
                                                  << "1,5"
                                                  << "1.5"
                                                  << "1.5"
                                                  << "Gunakan format 1,234.50";
            QTest::addRow("%s id point in Qnt", n) << b << "id_ID"
                                                   << "Qnt"
                                                   << "1.5"
                                                   << "1,5"
                                                   << "1.5"
                                                   << "Gunakan format 1.234,50";
            QTest::addRow("%s id point in price", n) << b << "id_ID"
                                                     << "Harga"
                                                     << "2500.75"
                                                     << "2500,75"
                                                     << "2500.75"
                                                     << "Gunakan format 1.234,50";
        }
    }
    void refusesUnreadableNumbers()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, locale);
        QFETCH(QString, field);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        const test::NumberLocale numbers(locale);
        Desk d(backend);
        const QString item =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        auto w = d.open();
        newDocumentIntoGrid();
        key(Qt::Key_Insert);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        type(item);
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        // For the price field a quantity is entered first, so the focus reaches Harga.
        if (field == u"Harga") {
            type(QStringLiteral("2"));
            key(Qt::Key_Return);
        }
        QCOMPARE(focusName(), field);
        auto *edit = w->findChild<QLineEdit *>(field);
        type(bad);
        // After `times` refusals: as many identical messages, the focus and text unchanged, still
        // adding, and no line stored.
        const auto refused = [&](int times) {
            QCOMPARE(d.messages.texts(), QStringList(times, message));
            QCOMPARE(focusName(), field);
            QCOMPARE(edit->text(), bad);
            QCOMPARE(w->controller().state(), State::LineAdding);
            QCOMPARE(d.t->query(QStringLiteral("select * from dbBelidet")).size(), 0);
        };
        // Enter, Tab and Alt+S each refuse once; Alt+S is waited for, since its message may arrive
        // later.
        key(Qt::Key_Return);
        refused(1);
        key(Qt::Key_Tab);
        refused(2);
        key(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(d.messages.texts().size(), 3);
        refused(3);

        // Ctrl+A replaces the bad text with the readable form.
        key(Qt::Key_A, Qt::ControlModifier);
        type(good);
        key(Qt::Key_Return);
        if (field == u"Qnt") {
            QCOMPARE(focusName(), QStringLiteral("Harga"));
            type(QStringLiteral("15250"));
            key(Qt::Key_Return);
        }
        // No further message: the count stays at the three refusals.
        key(Qt::Key_Return); // presses "&Simpan"
        QCOMPARE(d.messages.texts().size(), 3);
        const RowSet line = d.t->query(QStringLiteral("select QNT, HARGA from dbBelidet"));
        QCOMPARE(line.size(), 1);
        // The stored value equals the C form of the number, whichever locale it was typed in.
        QCOMPARE(line.fixed(0, field == u"Qnt" ? u"QNT" : u"HARGA"), *Fixed4::parse(stored));
    }

    // A correction window told as data, driven by the keyboard: no partner,
    // the goods kind fixed, "Qnt Masuk" and "Qnt Keluar" with their sums
    // under the grid, no price and no amounts.
    void correctionByKeyboard_data() { test::addBackendRows(); }
    void correctionByKeyboard()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // The correction line procedure is swapped for its test body for this test only.
        BodySwap body(QStringLiteral("sp_Koreksi"), test::correctionLineBody);
        const RowSet goods = d.t->query(QStringLiteral(
            "select KODEBRG, NAMABRG, SAT_1 from dbBarang order by KODEBRG limit 2"));
        // The correction description has no partner field and no goods kind combo, and five
        // columns ending in the in and out quantities.
        const DocumentKind kind = test::correctionKind();
        auto w = d.open(kind);
        QCOMPARE(w->windowTitle(), QStringLiteral("Koreksi Stock Barang Dasar"));
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("KodeCust")));
        QVERIFY(!w->findChild<QComboBox *>(QStringLiteral("JenisBrg")));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->columnCount(), 5);
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Qnt Masuk"));
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Qnt Keluar"));
        const auto labels = w->findChildren<QLabel *>();
        // isVisibleTo the window, since the totals labels could be hidden by an ancestor.
        QVERIFY(std::none_of(labels.begin(), labels.end(), [](QLabel *l) {
            return l->isVisibleTo(l->window()) &&
                   (l->text() == u"Grand Total" || l->text() == u"DPP");
        }));

        // Number, date, remark: with no partner to ask for, Enter in the remark reaches the grid.
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("TANGGAL"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Keterangan"));
        type(QStringLiteral("opname"));
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid); // no partner to ask for
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));

        // Insert focuses the item directly; the price is hidden and both quantities start at
        // "0.00".
        key(Qt::Key_Insert);
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("Harga"))->isVisible());
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Qnt"))->text(), QStringLiteral("0.00"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("qntcr"))->text(),
                 QStringLiteral("0.00"));
        // Item, in, out, then "&Simpan"; the panel stays open on the item field for the next line.
        const auto addLine = [&](qsizetype g, const char *in, const char *out) {
            type(goods.text(g, u"KODEBRG"));
            key(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("Qnt"));
            type(QString::fromLatin1(in));
            key(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("qntcr"));
            type(QString::fromLatin1(out));
            key(Qt::Key_Return);
            key(Qt::Key_Return); // presses "&Simpan"
            QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        };
        // Five in of the first item, 1.5 out of the second.
        addLine(0, "5", "0");
        addLine(1, "0", "1.5");
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(column(grid, 0),
                 (QStringList{goods.text(0, u"KODEBRG"), goods.text(1, u"KODEBRG")}));
        QCOMPARE(grid->item(0, 1)->text(), goods.text(0, u"NAMABRG"));
        QCOMPARE(grid->item(0, 2)->text(), goods.text(0, u"SAT_1"));
        QCOMPARE(column(grid, 3), (QStringList{QStringLiteral("5.00"), QStringLiteral("0.00")}));
        QCOMPARE(column(grid, 4), (QStringList{QStringLiteral("0.00"), QStringLiteral("1.50")}));
        auto *footer = w->findChild<widgets::GridFooter *>();
        // The footer sums each quantity column: 5.00 in, 1.50 out.
        QCOMPARE(footer->text(3), QStringLiteral("5.00"));
        QCOMPARE(footer->text(4), QStringLiteral("1.50"));

        key(Qt::Key_Escape); // in the item, the panel's first field: it closes
        QCOMPARE(w->controller().state(), State::Grid);
        // The current row is the last line added.
        QCOMPARE(grid->currentRow(), 1);
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::LineCorrecting);
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("KodeBrg"))->isEnabled());
        // The correction replaces the second line's quantities: in 2, out 3, so the sums become 5
        // + 2 = 7.00 in and 3.00 out.
        type(QStringLiteral("2"));
        key(Qt::Key_Return);
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid);
        QCOMPARE(column(grid, 3), (QStringList{QStringLiteral("5.00"), QStringLiteral("2.00")}));
        QCOMPARE(footer->text(3), QStringLiteral("7.00"));
        QCOMPARE(footer->text(4), QStringLiteral("3.00"));

        // The question names the item's code and name; answered yes, the first line goes and the
        // in sum drops to 2.00.
        grid->setCurrentCell(0, 0);
        d.messages.answer(true);
        key(Qt::Key_Delete);
        QCOMPARE(d.messages.entries().last().text,
                 QStringLiteral("Anda yakin NO %1 dan Nama %2 dihapus ?")
                     .arg(goods.text(0, u"KODEBRG"), goods.text(0, u"NAMABRG")));
        QCOMPARE(footer->text(3), QStringLiteral("2.00"));
        // Only URUT 2 remains stored, with the corrected quantities.
        const RowSet stored =
            d.t->query(QStringLiteral("select URUT, QntIn, QntOut, HARGA from dbKoreksidet"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.integer(0, u"URUT"), 2);
        QCOMPARE(stored.fixed(0, u"QntIn"), Fixed4(2));
        QCOMPARE(stored.fixed(0, u"QntOut"), Fixed4(3));
        QCOMPARE(
            d.t->query(QStringLiteral("select Keterangan from dbKoreksi")).text(0, u"Keterangan"),
            QStringLiteral("opname"));

        // Leaving shows the next proposal, 0000002, in the number field.
        key(Qt::Key_Escape);
        QCOMPARE(w->controller().state(), State::NumberEntry);
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("NOBUKTI"))->text(),
                 QStringLiteral("0000002"));
    }

    // F3 in the item field takes the item, lists the supplier's last prices
    // of it, the newest first, and Enter takes the chosen one into the price;
    // the focus goes on to the quantity.
    void priceHistoryKey_data() { test::addBackendRows(); }
    void priceHistoryKey()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // February purchases from S0001: 0000001 at 1,200 and 0000002 with two lines at 1,300 and
        // 1,350.
        storePurchase(d.t.db(), QStringLiteral("0000001/02/2007"), QDate(2007, 2, 1),
                      QStringLiteral("S0001"), {1200});
        storePurchase(d.t.db(), QStringLiteral("0000002/02/2007"), QDate(2007, 2, 9),
                      QStringLiteral("S0001"), {1300, 1350});
        const QString item =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        auto w = d.open();
        newDocumentIntoGrid();
        key(Qt::Key_Insert);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        type(item);
        QStringList documents, prices;
        // The script records the document (column 3) and price (column 5) of each row, then Down
        // and Return take the second row.
        onDialog(w.get(), [&](QDialog &dialog) {
            auto *grid = dialog.findChild<QTableView *>(QStringLiteral("GridBrows"));
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                documents.append(grid->model()->index(r, 3).data().toString());
                prices.append(grid->model()->index(r, 5).data().toString());
            }
            QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("EditBrows")),
                            Qt::Key_Down);
            QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("EditBrows")),
                            Qt::Key_Return);
        });
        // F3 is pressed in the item field with the code typed but not yet entered.
        key(Qt::Key_F3);
        // Newest first: 0000002's lines in the order 1,350 then 1,300, then 0000001.
        QCOMPARE(documents, (QStringList{"0000002/02/2007", "0000002/02/2007", "0000001/02/2007"}));
        QCOMPARE(prices, (QStringList{money(1350), money(1300), money(1200)}));
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        // The second row's 1,300.00 is taken and the focus moves past the item to the quantity.
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Harga"))->text(), money(1300));
    }

    // An order line over the customer's credit limit: a user who may exceed
    // it is asked and, saying yes, saves it (the override recorded), saying
    // no, saves nothing; a clerk without the right is told the remaining
    // limit and nothing is saved.
    void orderOverTheCreditLimit_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("shown"); // the question or the refusal
        QTest::addColumn<int>("saved");
        // The question shows the excess and the remaining limit; the refusal only the remaining
        // limit.
        const QString over = QStringLiteral("Plafond Kredit Customer Toko Uji terlampaui %1 ! "
                                            "Sisa Plafond = %2\nLanjutkan ?");
        const QString refused = QStringLiteral("Proses Gagal !, Plafond Kredit Customer Toko Uji "
                                               "terlampaui ! Sisa Plafond = %1");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s yes", n) << b << "SA" << true << over << 1;
            QTest::addRow("%s no", n) << b << "SA" << false << over << 0;
            QTest::addRow("%s no right", n) << b << "KASIR" << false << refused << 0;
        }
    }
    void orderOverTheCreditLimit()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, user);
        QFETCH(bool, yes);
        QFETCH(QString, shown);
        QFETCH(int, saved);
        Desk d(backend);
        // SA is asked and may go on; KASIR is only told.
        d.session.userName = user;
        // KASIR gets the sales order menu entry (access 28) and the working period of March 2007,
        // so the window opens and lines can be saved.
        d.t->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                                 "values ('KASIR', 1, '0304', 'Sales Order (SO)', 28, 1)"));
        d.t->exec(QStringLiteral("insert into dbPeriode(Pemakai, Bulan, Tahun) "
                                 "values ('KASIR', '03', '2007')"));
        // A new customer owes nothing and has no other order: a limit of 100 leaves 100.
        d.t->exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Plafond) "
                                 "values ('C9', 'Toko Uji', 100)"));
        d.t->exec(QStringLiteral("update dbkoneksi set PlafondHitungSO=0"));
        const RowSet goods = d.t->query(
            QStringLiteral("select KODEBRG, HRGJUAL_1 from dbBarang order by KODEBRG limit 1"));
        const Fixed4 price = goods.fixed(0, u"HRGJUAL_1");
        // One unit at more than 100 exceeds the limit of 100.
        QVERIFY(price > Fixed4(100));
        // Access 28 opens the sales order window.
        auto w = d.open(28);
        // Number, date, customer C9, controller K002, then Enter in the remark reaches the grid.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QStringLiteral("C9"));
        key(Qt::Key_Return);
        type(QStringLiteral("K002"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid);
        // Base goods by two Up presses, the item, Enter over the quantity as shown.
        key(Qt::Key_Insert);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        type(goods.text(0, u"KODEBRG"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        // The answer is set before "&Simpan", which asks the question.
        d.messages.answer(yes);
        key(Qt::Key_Return);
        // E.g. a price of 150 gives an excess of 50.00 and a remainder of 100.00 for SA; the clerk
        // is shown only the remainder of 100.00.
        const QString text = user == u"SA"
                                 ? shown.arg(format::number(price - Fixed4(100), u",0.00"),
                                             format::number(Fixed4(100), u",0.00"))
                                 : shown.arg(format::number(Fixed4(100), u",0.00"));
        QCOMPARE(d.messages.texts(), QStringList{text});
        QCOMPARE(d.t->query(QStringLiteral("select * from dbSODet")).size(), saved);
        // A saved override also leaves one dbPlafondLewat row; a refused or declined one leaves
        // none.
        QCOMPARE(d.t->query(QStringLiteral("select * from dbPlafondLewat")).size(), saved);
    }

    // The sales order window from its access code: "/SO/" in the number, the
    // controller looked up and stored, a quantity document whose hidden price
    // is the sales price of a code found at once and the average of one
    // chosen in the browse window, and "&Cetak" shown.
    void salesOrderByKeyboard_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("browsed");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s typed", TestDatabase::name(b)) << b << false;
            QTest::addRow("%s browsed", TestDatabase::name(b)) << b << true;
        }
    }
    void salesOrderByKeyboard()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, browsed);
        Desk d(backend);
        std::vector<Call> calls;
        // Records the call, then writes the header only when the call carries a customer, and the
        // line each time; it returns no rows.
        BodySwap body(QStringLiteral("sp_SO"), [&calls](ProcedureCall &call) {
            calls.push_back(record(call));
            Database &db = call.db();
            const QVariant noBukti = call.value(u"NoBukti");
            if (!call.isNull(u"kodeCust"))
                db.exec(QStringLiteral("insert into dbSO(NOBUKTI, TANGGAL, KODECUST, "
                                       "KodeController, KETERANGAN) values (:0, :1, :2, :3, :4)"),
                        {noBukti, call.value(u"Tanggal"), call.value(u"kodeCust"),
                         call.value(u"KodeController"), call.value(u"Keterangan")});
            db.exec(QStringLiteral("insert into dbSODet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, QNT, "
                                   "HARGA, SATUAN) values (:0, :1, :2, :3, :4, :5, :6)"),
                    {noBukti, call.value(u"Urut"), call.value(u"KodeBrgJadi"),
                     call.value(u"JenisBrg"), call.value(u"Qnt"), call.value(u"Harga"),
                     call.value(u"Satuan")});
            return RowSet();
        });
        const RowSet goods = d.t->query(QStringLiteral(
            "select KODEBRG, NAMABRG, HRGJUAL_1 from dbBarang order by KODEBRG limit 1"));
        const QString item = goods.text(0, u"KODEBRG");
        // An average price of 777 tells the browse-chosen price from the typed code's sales price.
        d.t->exec(QStringLiteral("update dbBarang set HRGAVG=777 where KODEBRG=:0"), {item});
        auto w = d.open(28);
        QCOMPARE(w->windowTitle(), QStringLiteral("SO"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Bukti"))->text(),
                 QStringLiteral("/03/SO/2007"));
        const QString number = focused()->property("text").toString();
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QStringLiteral("C0001"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("KodeController"));
        // "[...]" until a controller is found; the lower-case "k002" is found and its name shown.
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LKodeController"))->text(),
                 QStringLiteral("[...]"));
        type(QStringLiteral("k002"));
        key(Qt::Key_Return);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LKodeController"))->text(),
                 QStringLiteral("Dewi Lestari"));
        QCOMPARE(focusName(), QStringLiteral("Keterangan"));
        type(QStringLiteral("pesan"));
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid);
        // The sales order shows "&Cetak" but no grand total.
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("Cetak"))->isVisible());
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("GrandTotal"))->isVisible());

        key(Qt::Key_Insert);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        // The goods list is searched by name and the found row taken.
        if (browsed) {
            // The goods list searches by name.
            chooseInBrowse(w.get(), goods.text(0, u"NAMABRG"));
        } else {
            type(item);
        }
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("Harga"))->isVisible());
        type(QStringLiteral("4"));
        key(Qt::Key_Return);
        key(Qt::Key_Return); // "&Simpan": the price is not typed
        QVERIFY2(d.messages.texts().isEmpty(), qPrintable(d.messages.texts().join(u'|')));
        QCOMPARE(calls.size(), size_t(1));
        Call first = calls.front();
        QCOMPARE(first["kodebrgjadi"].toString(), item);
        QCOMPARE(first["kodecust"].toString(), QStringLiteral("C0001"));
        QCOMPARE(first["kodecontroller"].toString(), QStringLiteral("K002"));
        // A code chosen in the browse brings the average 777; a typed code the first sales price.
        QCOMPARE(Fixed4::fromVariant(first["harga"]),
                 browsed ? Fixed4(777) : goods.fixed(0, u"HRGJUAL_1"));
        // The price was not typed, so nothing marks it as changed.
        QCOMPARE(first["hargacustom"].toString(), QString());
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        // Five columns, the goods kind in column 4.
        QCOMPARE(grid->columnCount(), 5);
        QCOMPARE(grid->item(0, 0)->text(), item);
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("4"));
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("Barang Dasar"));

        // The customer stays, the controller may change: the header save.
        key(Qt::Key_Escape);
        // Escape closes the panel, Escape leaves the grid for the number field.
        key(Qt::Key_Escape);
        openNumber(number);
        QVERIFY(w->controller().isExisting());
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("KodeCust"))->isEnabled());
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LKodeController"))->text(),
                 QStringLiteral("Dewi Lestari"));
        // From the date, Enter skips the locked customer to the controller; K003 replaces it and
        // Enter in the remark stores the header.
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("KodeController"));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("K003"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(d.t->query(QStringLiteral("select KodeController, KODECUST from dbSO"))
                     .text(0, u"KodeController"),
                 QStringLiteral("K003"));
    }

    // The sales window from its access code: "/RQ/" in the number, the next
    // delivery note proposed, the order link looked up (a cancelled list
    // keeps the caret there, "-" goes without), credit warned about once,
    // with the remaining credit already shown and the caret back in the
    // payment type, the customer's days proposed, and Enter in the VAT mode
    // saving the header. Of the totals the window shows the tax base, the
    // VAT and the grand total, not the discount.
    void salesHeaderByKeyboard_data() { test::addBackendRows(); }
    void salesHeaderByKeyboard()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // The remaining credit procedure answers -250000 for any call.
        BodySwap plafond(QStringLiteral("sp_GetSisaPlafond"), [](ProcedureCall &) {
            return RowSet({QStringLiteral("sisaplafond")}, {{-250000}});
        });
        // A separate Env on the same database and session routes messages through the watcher;
        // both are declared before the window, which must not outlive them.
        FieldAtMessage watching(d.messages);
        Env env{d.t.db(), d.session, watching};
        auto w = d.open(22, &env);
        watching.field = w->findChild<QLineEdit *>(QStringLiteral("sisaplafond"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Penjualan"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Bukti"))->text(),
                 QStringLiteral("/03/RQ/2007"));
        // Visible captions among the totals labels of Panel2; the discount is expected to be
        // missing.
        const QStringList captions{"Diskon", "DPP", "PPn", "Grand Total"};
        QStringList totals;
        for (const QLabel *label :
             w->findChild<QWidget *>(QStringLiteral("Panel2"))->findChildren<QLabel *>()) {
            if (label->isVisibleTo(w.get()) && captions.contains(label->text()))
                totals.append(label->text());
        }
        QCOMPARE(totals, (QStringList{"DPP", "PPn", "Grand Total"}));
        // Committing the number proposes the next delivery note.
        key(Qt::Key_Return);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("NoSJLN"))->text(),
                 QStringLiteral("000103-07"));
        key(Qt::Key_Return);
        type(QStringLiteral("C0001"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("NoSO"));
        // "X" is no order: the list opens, the Desk's hook cancels it and the focus stays in NoSO.
        type(QStringLiteral("X"));
        key(Qt::Key_Return);
        QCOMPARE(d.browsed, QStringList{QStringLiteral("stok::browse::TFrBrows")});
        QCOMPARE(focusName(), QStringLiteral("NoSO"));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("-"));
        key(Qt::Key_Return);
        // Unchecked, the sale has no delivery note; checked, the next one.
        QCOMPARE(focusName(), QStringLiteral("CheckBox1"));
        // The note is read-only; Space unchecks the box, hiding and clearing it, and Space again
        // shows the same proposal.
        auto *note = w->findChild<QLineEdit *>(QStringLiteral("NoSJLN"));
        QVERIFY(note->isReadOnly());
        key(Qt::Key_Space);
        QVERIFY(!note->isVisible());
        QCOMPARE(note->text(), QString());
        key(Qt::Key_Space);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("000103-07"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("NoSJLN"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("TIPE"));
        // The remaining credit still reads 0 before the payment type is entered.
        QCOMPARE(watching.field->text(), shownAs(0));
        type(QStringLiteral("K"));
        key(Qt::Key_Return);
        // Credit gives one warning; the watcher saw -250000 already in the field when the box
        // appeared.
        const QStringList warning{
            QStringLiteral("Plafond Piutang untuk Customer Toko Sinar Terang sudah habis")};
        QCOMPARE(d.messages.texts(), warning);
        QCOMPARE(watching.seen, QStringList{shownAs(-250000)});
        QCOMPARE(focusName(), QStringLiteral("TIPE"));
        // The focus stays in the payment type with the days enabled and the customer's 30
        // proposed.
        auto *hari = w->findChild<QLineEdit *>(QStringLiteral("Hari"));
        QVERIFY(hari->isEnabled());
        QCOMPARE(hari->text(), QStringLiteral("30"));
        // Leaving it again goes on with the credit sale.
        key(Qt::Key_Return);
        QCOMPARE(d.messages.texts(), warning);
        QCOMPARE(focusName(), QStringLiteral("Hari"));
        key(Qt::Key_Return);
        type(QStringLiteral("kontan"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("PPn"));
        type(QStringLiteral("+"));
        key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), State::Grid);
        QCOMPARE(d.messages.texts(), warning);
    }

    // A VAT sale takes its tax invoice number when it is first stored with
    // VAT, whatever the order of entry, and only once, so the month's tax
    // invoice list shows it: with the header first (VAT mode, Enter) and the
    // lines after, or the lines first and the VAT mode saved after, going
    // back from the grid with Shift+Tab.
    void vatSaleNumberedByKeyboard_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("headerFirst");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s header first", TestDatabase::name(b)) << b << true;
            QTest::addRow("%s lines first", TestDatabase::name(b)) << b << false;
        }
    }
    void vatSaleNumberedByKeyboard()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, headerFirst);
        Desk d(backend);
        // A finished good, so the lines go in with the default goods kind.
        const QString item = firstFinishedGood(d.t.db());
        auto w = d.open(22);
        // Enter commits the number, whose full form the tax invoice list should show.
        key(Qt::Key_Return);
        const QString sale = w->controller().documentNumber();
        // The month's list of VAT sales as "number tax-number", with the counter of the last tax
        // number appended.
        const auto numbered = [&d] {
            // The tax invoice window's list of the working month.
            const RowSet rs = d.t->query(
                QStringLiteral("select a.nobukti, setnoppn(a.nourutpajakdepan, "
                               "a.nourutpajakbelakang, a.noppn) as nomorppn from dbjual a "
                               "where a.noppn>0 and month(a.tanggal)=:0 and year(a.tanggal)=:1"),
                {3, 2007});
            QStringList out;
            for (qsizetype i = 0; i < rs.size(); ++i)
                out.append(rs.text(i, u"nobukti") + u' ' + rs.text(i, u"nomorppn"));
            out.append(d.t->query(QStringLiteral("select nourutpajakbelakang from dbparameterPPN"))
                           .text(0, u"nourutpajakbelakang"));
            return out;
        };
        // Exactly this sale once, and the counter moved once.
        const QStringList once{sale + QStringLiteral(" 010.000-00.00000001"),
                               QStringLiteral("00000001")};
        // Date, customer C0001, "-" for no order, then through to the VAT mode, where "+" is typed
        // only in the header-first case.
        key(Qt::Key_Return);
        type(QStringLiteral("C0001"));
        key(Qt::Key_Return);
        type(QStringLiteral("-"));
        enterUntil(QStringLiteral("PPn"));
        if (headerFirst)
            type(QStringLiteral("+"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        addFinishedLine(item, QStringLiteral("2"), QStringLiteral("1000"));
        key(Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        // With the lines first no VAT sale is listed yet and the counter stands unmoved.
        QCOMPARE(numbered(), headerFirst ? once : QStringList{QStringLiteral("00000000")});
        // Shift+Tab from the grid reaches the VAT mode; "+" and Enter store the header and number
        // the sale then.
        if (!headerFirst) {
            backtab();
            QCOMPARE(focusName(), QStringLiteral("PPn"));
            type(QStringLiteral("+"));
            key(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
            QCOMPARE(numbered(), once);
        }
        // More lines and saving the header again keep the number.
        addFinishedLine(item, QStringLiteral("1"), QStringLiteral("500"));
        // Another line, then back to the VAT mode and Enter again: the header is stored again
        // without a second number.
        key(Qt::Key_Escape);
        backtab();
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(w->controller().lines().size(), size_t(2));
        QCOMPARE(numbered(), once);
    }

    // In every document window's grid Home and End go to the first and the
    // last line; Tab and Shift+Tab leave it for the next and the previous
    // field (the header's fields are entered again there), and Tab from the
    // last header field comes back into it.
    void gridKeysInEveryWindow_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("previous"); // the field before the grid
        // Each access code with the header field just before its grid.
        const std::pair<int, const char *> windows[] = {
            {21, "PPn"},        {22, "PPn"},        {23, "Keterangan"}, {24, "Keterangan"},
            {25, "Keterangan"}, {26, "Keterangan"}, {27, "Keterangan"}, {28, "Keterangan"},
            {51, "Keterangan"}, {52, "Keterangan"}, {53, "Keterangan"}, {54, "Keterangan"},
        };
        for (const Backend b : TestDatabase::backends()) {
            for (const auto &[access, previous] : windows)
                QTest::addRow("%s %d", TestDatabase::name(b), access)
                    << b << access << QString::fromLatin1(previous);
        }
    }
    void gridKeysInEveryWindow()
    {
        QFETCH(Backend, backend);
        QFETCH(int, access);
        QFETCH(QString, previous);
        Desk d(backend);
        auto w = d.open(access);
        // The stored document uses the window's own description and suffix, so the same number
        // opens in every window.
        storeDocument(d.t.db(), w->controller().kind(),
                      QStringLiteral("0000009") + w->controller().suffix());
        openIntoGrid(QStringLiteral("9"));
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QCOMPARE(grid->rowCount(), 3);
        grid->setCurrentCell(1, 0);
        // Home and End are each pressed twice, so pressing at the first or last line leaves it
        // there.
        const std::pair<Qt::Key, int> moves[] = {
            {Qt::Key_Home, 0}, {Qt::Key_End, 2}, {Qt::Key_End, 2}, {Qt::Key_Home, 0}};
        for (const auto &[k, row] : moves) {
            key(k);
            QCOMPARE(grid->currentRow(), row);
            QCOMPARE(selectedRows(grid), QList<int>{row});
        }
        QCOMPARE(w->controller().state(), State::Grid);

        // Shift+Tab leaves the grid for the last header field and starts header entry again.
        backtab();
        QCOMPARE(focusName(), previous);
        QCOMPARE(w->controller().state(), State::HeaderEntry);
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        QCOMPARE(w->controller().state(), State::Grid);
        // Back in the grid after the header, the current row is the first line.
        QCOMPARE(grid->currentRow(), 0);
        // Tab from the grid goes on to the number field.
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        QCOMPARE(d.messages.texts(), QStringList());
    }

    // A sale drawn on an order, by the keyboard, with the real sales
    // procedures: the order's controller and the customer's remaining credit
    // shown (none left only warns, the line is still saved), the item taken
    // from the order's open lines (typed, or from their list, kind 304) with
    // the order line's kind, unit and price. A second sale may take only what
    // is left, refused in the exact words; after it the line is delivered and
    // no longer offered, while the order's other line stays open.
    void salesFromAnOrderByKeyboard_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("browsed");
        QTest::addColumn<int>("plafond");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s typed, no credit left", TestDatabase::name(b)) << b << false << 0;
            QTest::addRow("%s from the list, credit left", TestDatabase::name(b))
                << b << true << 250000;
        }
    }
    void salesFromAnOrderByKeyboard()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, browsed);
        QFETCH(int, plafond);
        Desk d(backend);
        // An order of March with two open lines: four PCS of a finished good at 2,000 and ten DUS
        // of the base item at 1,500.
        const QString order = QStringLiteral("0000001/03/SO/2007");
        const RowSet base = d.t->query(
            QStringLiteral("select KODEBRG, NAMABRG from dbBarang order by KODEBRG limit 1"));
        const QString item = base.text(0, u"KODEBRG");
        const QString jadi = firstFinishedGood(d.t.db());
        // The base item's average is set to 0 and the customer's limit to `plafond`.
        d.t->exec(QStringLiteral("update dbBarang set HRGAVG=0 where KODEBRG=:0"), {item});
        d.t->exec(QStringLiteral("update dbCustomer set Plafond=:0 where KodeCust='C0001'"),
                  {plafond});
        d.t->exec(QStringLiteral("insert into dbSO(NOBUKTI, TANGGAL, KODECUST, KodeController, "
                                 "TIPE, HARI, DISC, PPN) values (:0, '2007-03-02', 'C0001', "
                                 "'K002', 'K', 21, 0, '')"),
                  {order});
        const QString orderLine = QStringLiteral(
            "insert into dbSODet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, SATUAN, QNT, ISI, HARGA) "
            "values (:0, :1, :2, :3, :4, :5, 1, :6)");
        d.t->exec(orderLine,
                  {order, 1, jadi, QStringLiteral("Barang Jadi"), QStringLiteral("PCS"), 4, 2000});
        d.t->exec(orderLine, {order, 2, item, QStringLiteral("Barang Dasar"), QStringLiteral("DUS"),
                              10, 1500});
        // Counts only the credit warnings among all messages.
        const auto warnings = [&d] {
            return d.messages.texts().filter(QStringLiteral("Plafond Piutang")).size();
        };
        auto w = d.open(22);
        // The remaining credit and the controller name fields are read-only displays.
        auto *sisa = w->findChild<QLineEdit *>(QStringLiteral("sisaplafond"));
        auto *controllerName = w->findChild<QLineEdit *>(QStringLiteral("KodeController"));
        QVERIFY(sisa && sisa->isReadOnly());
        QVERIFY(controllerName && controllerName->isReadOnly());
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));

        // The first sale: six of the ten.
        key(Qt::Key_Return);
        // Date, customer C0001, then the order number; finding it fills the controller's name.
        key(Qt::Key_Return);
        type(QStringLiteral("C0001"));
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("NoSO"));
        QCOMPARE(controllerName->text(), QString());
        type(order);
        key(Qt::Key_Return);
        QCOMPARE(controllerName->text(), QStringLiteral("Dewi Lestari"));
        QCOMPARE(focusName(), QStringLiteral("CheckBox1"));
        // With no credit left the walk into the grid warns once, but the line below is still
        // saved.
        enterUntil(QStringLiteral("wwDBGrid1"));
        QCOMPARE(warnings(), plafond > 0 ? 0 : 1);
        QCOMPARE(sisa->text(), money(plafond));

        // The item field takes the focus at once; the goods kind comes from the order line.
        key(Qt::Key_Insert);
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        // The code is typed in lower case, or chosen from the order's open lines.
        if (browsed) {
            chooseInBrowse(w.get(), base.text(0, u"NAMABRG"));
        } else {
            type(item.toLower());
        }
        key(Qt::Key_Return);
        // The cancelling hook is put back, since onDialog's script would run again on later
        // dialogs.
        d.cancelDialogs();
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        // The quantity proposes 1; kind, unit DUS and price 1,500 come from the order line, and
        // the kind is locked.
        QCOMPARE(focused()->property("text").toString(), QStringLiteral("1"));
        auto *jenis = w->findChild<QComboBox *>(QStringLiteral("JenisBrg"));
        QVERIFY(!jenis->isEnabled());
        QCOMPARE(jenis->currentText(), QStringLiteral("Barang Dasar"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("NamaSat"))->text(),
                 QStringLiteral("[ DUS ]"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("NamaBrg"))->text(),
                 QStringLiteral("[ %1 ]").arg(base.text(0, u"NAMABRG")));
        QCOMPARE(w->findChild<widgets::NumberEdit *>(QStringLiteral("Harga"))->value(),
                 Fixed4(1500));
        // Six of the ten, then Enter over the price and "&Simpan".
        type(QStringLiteral("6"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), item);
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("DUS"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("6"));
        QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("Barang Dasar"));
        QCOMPARE(warnings(), plafond > 0 ? 0 : 1);
        QCOMPARE(d.messages.texts().size(), warnings());
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        // Escape closes the panel, Escape leaves the grid.
        key(Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("wwDBGrid1"));
        key(Qt::Key_Escape);

        // The second sale: the credit sale above lowered what is left, and
        // only four remain on the order.
        QCOMPARE(focusName(), QStringLiteral("NOBUKTI"));
        // A second sale for the same customer and order.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QStringLiteral("C0001"));
        key(Qt::Key_Return);
        type(order);
        key(Qt::Key_Return);
        enterUntil(QStringLiteral("wwDBGrid1"));
        // The first sale of 6 × 1,500.00 = 9,000.00 lowered the remaining credit by that.
        QCOMPARE(sisa->text(), money(plafond - 9000));
        QCOMPARE(warnings(), plafond > 0 ? 0 : 2);
        // Five is over what is left: 10 − 6 = 4 DUS, refused with the message below and the focus
        // kept in the quantity.
        key(Qt::Key_Insert);
        type(item);
        key(Qt::Key_Return);
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(d.messages.last(), QStringLiteral("Qnt Melebihi di SO ! \rMaksimum = 4 DUS"));
        QCOMPARE(focusName(), QStringLiteral("Qnt"));
        QCOMPARE(grid->rowCount(), 0);
        // Four is exactly what remains and is saved.
        type(QStringLiteral("4"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("4"));

        // Delivered in full, the line is not found any more: its list opens.
        d.browsed.clear();
        // The fully delivered line is not found any more, so its list opens and is cancelled.
        type(item);
        key(Qt::Key_Return);
        QCOMPARE(d.browsed, QStringList{QStringLiteral("stok::browse::TFrBrows")});
        QCOMPARE(focusName(), QStringLiteral("KodeBrg"));
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);

        // Asks the stored open quantity of an order line through sp_cekQntSO, read from the first
        // column of the first row.
        const auto open = [&d, &order](const QString &code) {
            ProcedureArgs args(QStringLiteral("sp_cekQntSO"));
            args.set(QStringLiteral("Nobukti"), order);
            args.set(QStringLiteral("KodeBrgJadi"), code);
            const RowSet rs = d.t->call(args);
            return rs.fixed(0, rs.columns().front());
        };
        // The base item's line is fully delivered; the finished good's four are still open.
        QCOMPARE(open(item), Fixed4(0));
        QCOMPARE(open(jadi), Fixed4(4));
        // Both sales' lines, each with the order line's unit and kind and the order number.
        const RowSet sold = d.t->query(
            QStringLiteral("select b.QNT, b.SATUAN, b.JENISBRG, a.NOSO from dbJual a "
                           "join dbJualdet b on b.NOBUKTI=a.NOBUKTI order by a.NOBUKTI"));
        QCOMPARE(sold.size(), 2);
        for (qsizetype r = 0; r < sold.size(); ++r) {
            QCOMPARE(sold.text(r, u"SATUAN"), QStringLiteral("DUS"));
            QCOMPARE(sold.text(r, u"JENISBRG"), QStringLiteral("Barang Dasar"));
            QCOMPARE(sold.text(r, u"NOSO"), order);
        }
        // 6 + 4 = 10, the order line's quantity.
        QCOMPARE(sold.fixed(0, u"QNT") + sold.fixed(1, u"QNT"), Fixed4(10));
    }

    // The sales window's document buttons act on the sale open, whole
    // number, and only while one is open: "&Packing List" opens its packing
    // list, "&Cetak" the print dialog.
    void salesDocumentButtons_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QString>("dialog");
        for (const Backend b : TestDatabase::backends()) {
            // The button's object name, its Alt shortcut letter and the dialog class expected to
            // open.
            QTest::addRow("%s packing list", TestDatabase::name(b))
                << b << QStringLiteral("SpeedButton4") << int(Qt::Key_P)
                << QStringLiteral("stok::documents::TFrPackingListJual");
            QTest::addRow("%s print", TestDatabase::name(b))
                << b << QStringLiteral("Cetak") << int(Qt::Key_C)
                << QStringLiteral("stok::documents::TFrCetakJual");
        }
    }
    void salesDocumentButtons()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        QFETCH(int, shortcut);
        QFETCH(QString, dialog);
        Desk d(backend);
        // Sale 0000005 has one packing row while sale 0000006 has two, so a count of 1 shows only
        // the open sale's rows were taken.
        const QString sale = QStringLiteral("0000005/03/RQ/2007");
        const QString jadi = firstFinishedGood(d.t.db());
        d.t->exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, NOSO, TIPE, PPN) "
                                 "values (:0, '2007-03-05', 'C0001', '-', 'T', '')"),
                  {sale});
        const QString packed = QStringLiteral(
            "insert into dbjualpackinglist(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, PACK, QNT, ISI, "
            "TOTAL, HARGA) values (:0, :1, :2, 'Barang Jadi', 'DUS', 2, 12, 24, 1000)");
        d.t->exec(packed, {sale, 1, jadi});
        d.t->exec(packed, {QStringLiteral("0000006/03/RQ/2007"), 1, jadi});
        d.t->exec(packed, {QStringLiteral("0000006/03/RQ/2007"), 2, jadi});
        QStringList shown;
        qsizetype packingRows = -1;
        // Records each dialog's class, counts the packing list's rows, and cancels.
        DialogRunner::setHook([&](QDialog &dlg) {
            shown.append(QString::fromLatin1(dlg.metaObject()->className()));
            if (auto *list = qobject_cast<TFrPackingListJual *>(&dlg))
                packingRows = list->rows().size();
            return int(QDialog::Rejected);
        });
        auto w = d.open(22);
        auto *b = w->findChild<QPushButton *>(button);
        QVERIFY(b);
        // Before a number is committed the button is disabled and its shortcut opens nothing.
        QVERIFY(!b->isEnabled());
        key(Qt::Key(shortcut), Qt::AltModifier);
        QVERIFY(shown.isEmpty());
        // Opening sale 5 enables the button; its shortcut then opens the dialog once.
        openNumber(QStringLiteral("5"));
        QVERIFY(w->controller().isExisting());
        QVERIFY(b->isEnabled());
        key(Qt::Key(shortcut), Qt::AltModifier);
        QTRY_COMPARE(shown, QStringList{dialog});
        if (button == u"SpeedButton4") {
            QCOMPARE(b->text(), QStringLiteral("&Packing List"));
            QCOMPARE(packingRows, qsizetype(1));
        }
        // After the dialog the focus is on the date.
        QCOMPARE(focusName(), QStringLiteral("TANGGAL"));
    }
};

STOK_TEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
