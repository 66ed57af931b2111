/*
 * Tests that menus, windows, the main frame and messages show their texts in the language passed
 * to setLanguage, and that the English translation file covers every wrapped context. The helpers
 * in the anonymous namespace pull visible texts out of a widget tree: menu titles, form captions,
 * grid headers, and a wide sweep of labels, buttons, group boxes and item views. openWindow builds
 * one window per area by name. Each slot chooses its language first, then builds an SQLite
 * TestDatabase, a Session and RecordingMessages into an Env, and checks that the expected texts
 * are on screen. cleanup sets Indonesian back after every test function, so a language chosen in
 * one row does not carry into the next.
 */
#include "admin/periods.h"
#include "database/connectionurl.h"
#include "database/database.h"
#include "documents/documentkind.h"
#include "documents/documentwindow.h"
#include "documents/taxinvoice.h"
#include "documents/taxunits.h"
#include "inquiry/iteminfowindow.h"
#include "inquiry/lastpricewindow.h"
#include "master/compositegoods.h"
#include "master/goods.h"
#include "master/members.h"
#include "production/hitungulang.h"
#include "receivables/duewindow.h"
#include "recordingmessages.h"
#include "reports/layouts/periodreports.h"
#include "reports/window/reportwindow.h"
#include "shell/connectiondialog.h"
#include "shell/logindialog.h"
#include "shell/mainwindow.h"
#include "shell/menubuilder.h"
#include "shell/preferences.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using namespace stok;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// The menu bar's titles and the first drop-down's entries, blanks trimmed.
QStringList menuTexts(const RowSet &rows)
{
    // The bar is parented to a local widget, so it lives only for this call. The callback ignores
    // its int because only the texts are read.
    QWidget owner;
    const BuiltMenu built = buildMenuBar(rows, &owner, [](int) {});
    QStringList out;
    // Titles come first, then the entries of the first drop-down. For Indonesian that gives six
    // titles, File through Window, followed by File's entries from Setup Menu to Keluar. The first
    // top action and its menu() are used unchecked, so the rows must produce at least one top
    // entry that has a menu.
    for (QAction *top : built.bar->actions())
        out.append(top->text());
    // Trimming drops surrounding blanks. An entry with no text still takes a place in the list as
    // an empty string, which is the "" between Backup Data and Login Ulang in the expected rows.
    for (QAction *entry : built.bar->actions().constFirst()->menu()->actions())
        out.append(entry->text().trimmed());
    return out;
}

// The captions of a form's rows, top to bottom.
QStringList formLabels(const QWidget &window)
{
    // Walks every QFormLayout below the window in findChildren order and reads each row's
    // label-role item. A row whose caption is missing or is not a QLabel adds nothing, so the list
    // can be shorter than rowCount.
    QStringList out;
    for (const QFormLayout *form : window.findChildren<QFormLayout *>()) {
        for (int r = 0; r < form->rowCount(); ++r)
            if (const QLayoutItem *item = form->itemAt(r, QFormLayout::LabelRole))
                if (const auto *label = qobject_cast<const QLabel *>(item->widget()))
                    out.append(label->text());
    }
    // Callers compare only a leading slice (mid(0, size)), so rows after the expected captions do
    // not matter.
    return out;
}

// Looks the grid up by object name only. When no such QTableWidget exists, grid is null, the loop
// never runs and the list is empty, so any expected titles fail the comparison.
QStringList gridTitles(const QWidget &window)
{
    const auto *grid = window.findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
    QStringList out;
    for (int c = 0; grid && c < grid->columnCount(); ++c)
        out.append(grid->horizontalHeaderItem(c)->text());
    return out;
}

// Every text a window shows: its title, labels, buttons, group titles, the
// column titles of its grids and the entries of its lists.
QStringList shownTexts(const QWidget &window)
{
    // The window title goes in first. The other texts follow grouped by widget kind, so callers
    // only test membership, never order.
    QStringList out{window.windowTitle()};
    for (const QLabel *label : window.findChildren<QLabel *>())
        out.append(label->text());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        out.append(button->text());
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        out.append(box->title());
    // Every item view adds its horizontal header texts. Cell contents are added only for
    // single-column models, one entry per row, so list entries such as month names can be found
    // while the cells of multi-column grids are never collected.
    for (const QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        for (int c = 0; model && c < model->columnCount(); ++c)
            out.append(model->headerData(c, Qt::Horizontal).toString());
        // The model is checked for null again because a view can exist without one; the header
        // loop above already stops on null.
        if (model && model->columnCount() == 1)
            for (int r = 0; r < model->rowCount(); ++r)
                out.append(model->index(r, 0).data().toString());
    }
    return out;
}

// One window of each wrapped area, as its menu entry opens it.
std::unique_ptr<QWidget> openWindow(const QString &name, Env &env)
{
    // Each name maps to one constructor. Names not listed here end in qFatal below, so a
    // misspelled _data row stops the run instead of passing quietly.
    if (name == u"customers")
        return std::make_unique<master::MasterListWindow>(env, master::customerList());
    if (name == u"goods")
        return std::make_unique<master::GoodsListWindow>(env);
    if (name == u"finished goods")
        return std::make_unique<master::MasterListWindow>(
            env, master::compositeList(master::finishedGoods()));
    // The payment window needs a customer code and a date; the fixed C001 and 31 March 2007 match
    // the session period that windowsSpeakTheChosenLanguage sets.
    if (name == u"payment")
        return std::make_unique<receivables::TFrSubJatuhTempoCust>(env, QStringLiteral("C001"),
                                                                   QDate(2007, 3, 31));
    if (name == u"due dates")
        return std::make_unique<receivables::TFrJatuhTempoCust>(env);
    if (name == u"item information")
        return std::make_unique<inquiry::TFrInfo>(env);
    if (name == u"last prices")
        return std::make_unique<inquiry::TFrDaftarHargaTerakhir>(env);
    if (name == u"recalculation")
        return std::make_unique<production::TFrHitungUlang>(env);
    if (name == u"company setup")
        return std::make_unique<admin::TfrSetUpPerusahaan>(env);
    if (name == u"period lock")
        return std::make_unique<admin::TFrLockPeriod>(env);
    if (name == u"tax invoices")
        return std::make_unique<documents::TFrCetakPPN>(env);
    if (name == u"tax units")
        return std::make_unique<documents::TFrSatuanPajak>(env);
    // qFatal aborts the whole test process, so the function never falls off its end without
    // returning a window.
    qFatal("no window %s", qPrintable(name));
}

} // namespace

// Each slot sets its own language through setLanguage; the only language state between tests is
// the reset done in cleanup.
class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and data row, so each one starts from the Indonesian source
    // texts whatever the previous one chose.
    void cleanup() { setLanguage(QStringLiteral("id")); }

    // The screens speak the chosen language; Indonesian shows the source
    // texts as they are, also after English was chosen.
    void screensSpeakTheChosenLanguage_data()
    {
        // The languages are applied in list order. The "Indonesian after English" row uses this to
        // check that switching back removes the English texts again.
        QTest::addColumn<QStringList>("languages"); // chosen one after the other
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("message");
        // The expected menu is the six bar titles followed by File's drop-down entries, in the
        // order menuTexts collects them.
        const QStringList id{
            "File",        "Master",     "Transaksi",     "Laporan",      "Informasi",
            "Window",      "Setup Menu", "Setup Periode", "Lock Periode", "Setup Perusahaan",
            "Backup Data", "",           "Login Ulang",   "Keluar"};
        const QStringList en{"File",         "Master",        "Transactions", "Reports",
                             "Information",  "Window",        "Menu Setup",   "Period Setup",
                             "Lock Period",  "Company Setup", "Back Up Data", "",
                             "Log In Again", "Exit"};
        // Indonesian keeps the source texts, so these rows hold the same strings the widgets are
        // built with.
        QTest::newRow("Indonesian")
            << QStringList{"id"} << id << "Pembelian"
            << QStringList{"No. Bukti", "Tanggal", "Supplier", "No. Faktur", "Keterangan"}
            << QStringList{"Kode", "Deskripsi", "Sat", "Qnt", "Harga", "Jumlah"}
            << "Bukan URL database: mysql://db/stok";
        QTest::newRow("English") << QStringList{"en"} << en << "Purchases"
                                 << QStringList{"Document No.", "Date", "Supplier", "Invoice No.",
                                                "Description"}
                                 << QStringList{"Code", "Description", "Unit",
                                                "Qty",  "Price",       "Amount"}
                                 << "Not a database URL: mysql://db/stok";
        // Same expectations as the plain Indonesian row, reached after English was loaded first.
        QTest::newRow("Indonesian after English")
            << QStringList{"en", "id"} << id << "Pembelian"
            << QStringList{"No. Bukti", "Tanggal", "Supplier", "No. Faktur", "Keterangan"}
            << QStringList{"Kode", "Deskripsi", "Sat", "Qnt", "Harga", "Jumlah"}
            << "Bukan URL database: mysql://db/stok";
    }
    void screensSpeakTheChosenLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QStringList, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, titles);
        QFETCH(QString, message);
        // Every switch must succeed; a refused language would leave the check running against the
        // wrong texts.
        for (const QString &language : languages)
            QVERIFY(setLanguage(language));

        // The menu rows are read from the test database's dbFlmenu for user SA. The :0 placeholder
        // is bound to the single argument, and the ordering by L1 gives menuTexts its entry order.
        TestDatabase t(Backend::SQLite);
        const RowSet rows =
            t->query(QStringLiteral("select * from dbFlmenu where Userid=:0 order by Userid,L1"),
                     {QStringLiteral("SA")});
        QCOMPARE(menuTexts(rows), menu);

        Session session;
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        // A purchases document window is built on the same Env. Its caption is compared whole; its
        // form captions and grid titles are compared only as leading slices.
        documents::DocumentWindow window(
            env, std::make_unique<documents::DocumentController>(env, documents::purchases()));
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(formLabels(window).mid(0, labels.size()), labels);
        QCOMPARE(gridTitles(window).mid(0, titles.size()), titles);

        // An unsupported scheme must make parse fail and fill problem. Only the start is compared
        // because the message goes on after the URL.
        QString problem;
        QVERIFY(!ConnectionUrl::parse(QStringLiteral("mysql://db/stok"), &problem));
        QVERIFY2(problem.startsWith(message), qPrintable(problem));
    }

    // The windows of each wrapped area show the chosen language: every text
    // listed is on the window.
    void windowsSpeakTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        // Button texts keep their & mnemonic markers because shownTexts reads
        // QAbstractButton::text raw. That is why the English rows expect &Add and E&xit.
        QTest::newRow("customers, Indonesian")
            << "customers"
            << "id"
            << QStringList{"Customer", "Daftar Customer", "Cari Data Berdasarkan [ Nama Customer ]",
                           "Kode",     "Nama Customer",   "Alamat",
                           "Kota",     "Telpon",          "&Tambah",
                           "&Koreksi", "&Hapus",          "&Print",
                           "K&eluar"};
        QTest::newRow("customers, English")
            << "customers"
            << "en" << QStringList{"Customer", "Customer List", "Find Data By [ Customer Name ]",
                                   "Code",     "Customer Name", "Address",
                                   "City",     "Phone",         "&Add",
                                   "&Edit",    "&Delete",       "&Print",
                                   "E&xit"};
        QTest::newRow("goods, Indonesian")
            << "goods"
            << "id"
            << QStringList{"Master Barang Dasar", "Barang Dasar", "Tidak Aktif", "Harga Beli",
                           "Harga Jual",          "&Set Qnt",     "&Refresh"};
        QTest::newRow("goods, English")
            << "goods"
            << "en"
            << QStringList{"Basic Goods Master", "Basic Goods", "Inactive", "Purchase Price",
                           "Sales Price",        "&Set Qty",    "&Refresh"};
        QTest::newRow("finished goods, Indonesian")
            << "finished goods"
            << "id"
            << QStringList{"Master Barang jadi", "Barang Jadi", "Nama Barang Jadi",
                           "Total Harga Beli", "Stok Tahun"};
        QTest::newRow("finished goods, English")
            << "finished goods"
            << "en"
            << QStringList{"Finished Goods Master", "Finished Goods", "Finished Goods Name",
                           "Total Purchase Price", "Stock Year"};
        QTest::newRow("payment, Indonesian")
            << "payment"
            << "id"
            << QStringList{
                   "Pembayaran",      "Customer", "Nama",          "Alamat",  "Total Sisa Piutang",
                   "Cara Pembayaran", "Tunai",    "Transfer Bank", "Lainnya", "Keterangan",
                   "&Simpan",         "&Batal"};
        QTest::newRow("payment, English") << "payment"
                                          << "en" << QStringList{"Payment",
                                                                 "Customer",
                                                                 "Name",
                                                                 "Address",
                                                                 "Total Outstanding Receivables",
                                                                 "Payment Method",
                                                                 "Cash",
                                                                 "Bank Transfer",
                                                                 "Other",
                                                                 "Description",
                                                                 "&Save",
                                                                 "&Cancel"};
        QTest::newRow("due dates, Indonesian")
            << "due dates"
            << "id"
            << QStringList{"Jatuh Tempo Pembayaran / Saldo Piutang Customer",
                           "Tanggal",
                           "&Bayar",
                           "B&atal Bayar",
                           "&Cetak",
                           "&Selesai",
                           "Nama Customer",
                           "Tagihan Nilai"};
        QTest::newRow("due dates, English")
            << "due dates"
            << "en"
            << QStringList{"Payment Due Dates / Customer Receivables",
                           "Date",
                           "&Pay",
                           "Ca&ncel Payment",
                           "Pr&int",
                           "&Done",
                           "Customer Name",
                           "Amount Billed"};
        QTest::newRow("item information, Indonesian") << "item information"
                                                      << "id"
                                                      << QStringList{"Informasi Barang",
                                                                     "Tampilkan Data",
                                                                     "Cetak Tanpa Harga",
                                                                     "Bulan",
                                                                     "Tahun",
                                                                     "Kode",
                                                                     "Awal",
                                                                     "Masuk",
                                                                     "Keluar",
                                                                     "Akhir"};
        QTest::newRow("item information, English") << "item information"
                                                   << "en"
                                                   << QStringList{"Goods Information",
                                                                  "Show Data",
                                                                  "Print Without Prices",
                                                                  "Month",
                                                                  "Year",
                                                                  "Code",
                                                                  "Opening",
                                                                  "In",
                                                                  "Out",
                                                                  "Closing"};
        QTest::newRow("last prices, Indonesian")
            << "last prices"
            << "id" << QStringList{"Daftar Harga Terakhir", "Tipe",          "Mulai Supplier",
                                   "&Tampil Data",          "Kode Supplier", "Nama Supplier"};
        QTest::newRow("last prices, English")
            << "last prices"
            << "en" << QStringList{"Last Price List", "Type",          "From Supplier",
                                   "&Show Data",      "Supplier Code", "Supplier Name"};
        QTest::newRow("recalculation, Indonesian")
            << "recalculation"
            << "id"
            << QStringList{"Proses Hitung Ulang Stock & Harga Rata-Rata", "&Proses", "&Batal",
                           "s/d"};
        QTest::newRow("recalculation, English")
            << "recalculation"
            << "en" << QStringList{"Recalculate Stock & Average Cost", "&Run", "&Cancel", "to"};
        QTest::newRow("company setup, Indonesian")
            << "company setup"
            << "id"
            << QStringList{"Setup Perusahaan", "Nama Perusahaan", "Alamat", "Nomor Telpon",
                           "Nama TTD"};
        QTest::newRow("company setup, English")
            << "company setup"
            << "en"
            << QStringList{"Company Setup", "Company Name", "Address", "Phone Number",
                           "Signatory Name"};
        // The month names can only be found through shownTexts' single-column list sweep, since
        // they are not labels or buttons.
        QTest::newRow("period lock, Indonesian")
            << "period lock"
            << "id"
            << QStringList{"Lock Periode", "Bulan yang di LOCK", "Tahun", "Januari", "Desember"};
        QTest::newRow("period lock, English")
            << "period lock"
            << "en" << QStringList{"Lock Period", "LOCKED months", "Year", "January", "December"};
        QTest::newRow("tax invoices, Indonesian") << "tax invoices"
                                                  << "id" << QStringList{"Tanggal Faktur Pajak",
                                                                         "&Tandai",
                                                                         "Hanya yang ditandai",
                                                                         "&Ekspor Coretax",
                                                                         "Satuan &Pajak",
                                                                         "Simpan No. &Faktur",
                                                                         "No. PPN",
                                                                         "Nama Cust.",
                                                                         "No. Faktur Coretax"};
        QTest::newRow("tax invoices, English")
            << "tax invoices"
            << "en" << QStringList{"Tax Invoice Date", "&Mark",      "Marked only",
                                   "&Export Coretax",  "&Tax Units", "Save &Invoice No.",
                                   "VAT No.",          "Cust. Name", "Coretax Invoice No."};
        QTest::newRow("tax units, Indonesian")
            << "tax units"
            << "id" << QStringList{"Satuan Pajak", "Satuan",  "Kode Satuan Pajak",
                                   "Uraian",       "&Simpan", "&Tutup"};
        QTest::newRow("tax units, English")
            << "tax units"
            << "en"
            << QStringList{"Tax Units", "Unit", "Tax Unit Code", "Description", "&Save", "&Close"};
    }
    void windowsSpeakTheChosenLanguage()
    {
        QFETCH(QString, window);
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // The language is set before any widget is built, so construction already picks up the
        // chosen texts.
        QVERIFY(setLanguage(language));

        TestDatabase t(Backend::SQLite);
        Session session;
        // The session gives windows that read it a user and a working period of March 2007.
        session.userName = QStringLiteral("SA");
        session.workingMonth = QStringLiteral("03");
        session.workingYear = QStringLiteral("2007");
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        const std::unique_ptr<QWidget> shown = openWindow(window, env);
        // Collected once and then searched for each expected text. A failure prints the missing
        // text and every shown text joined with |.
        const QStringList onScreen = shownTexts(*shown);
        for (const QString &text : texts)
            QVERIFY2(onScreen.contains(text),
                     qPrintable(text + QStringLiteral(" not in ") + onScreen.join(u'|')));
    }

    // The program's frame and the report windows speak the chosen language:
    // the login, the status bar, the connection dialog, a report window
    // with the goods kind in its labels, and the title a report prints.
    void frameSpeaksTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("login");
        QTest::addColumn<QStringList>("statusBar");
        QTest::addColumn<QStringList>("connection");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QString>("printedTitle");
        QTest::newRow("Indonesian")
            << "id" << QStringList{"Login", "Nama User", "Password", "&Batal"}
            << QStringList{"Username", "Periode"}
            << QStringList{"Koneksi Database", "File S&QLite", "&Tes Koneksi", "&Simpan"}
            << QStringList{"Laporan Penjualan", " Periode ",       "Awal",    "No Bukti",
                           "Dari Barang Jadi",  "Sampai Customer", "&Preview"}
            << "LAPORAN PENJUALAN PER NO BUKTI";
        QTest::newRow("English")
            << "en" << QStringList{"Log In", "User Name", "Password", "&Cancel"}
            << QStringList{"Username", "Period"}
            << QStringList{"Database Connection", "S&QLite file", "&Test Connection", "&Save"}
            << QStringList{"Sales Report",        " Period ",    "From",    "Document No",
                           "From Finished Goods", "To Customer", "&Preview"}
            << "SALES REPORT BY DOCUMENT NO";
    }
    void frameSpeaksTheChosenLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, login);
        QFETCH(QStringList, statusBar);
        QFETCH(QStringList, connection);
        QFETCH(QStringList, report);
        QFETCH(QString, printedTitle);
        QVERIFY(setLanguage(language));

        TestDatabase t(Backend::SQLite);
        Session session;
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        // The lambda holds QVERIFY2. A failure is recorded and returns from the lambda only, so
        // the slot goes on to its later checks.
        const auto contains = [](const QWidget &window, const QStringList &texts) {
            const QStringList onScreen = shownTexts(window);
            for (const QString &text : texts)
                QVERIFY2(onScreen.contains(text),
                         qPrintable(text + QStringLiteral(" not in ") + onScreen.join(u'|')));
        };
        // Login and connection dialogs are built as temporaries, checked, and destroyed at the end
        // of their statement.
        contains(TfrLogin(), login);
        const TFrUtama main(env);
        // Panels 1 and 2 of the status bar hold the user and period captions. Username is the same
        // in both languages.
        QCOMPARE((QStringList{main.panelText(1), main.panelText(2)}), statusBar);
        // The dialog is given the test database's URL as the connection in use.
        contains(ConnectionDialog(messages, t.db().url()), connection);

        // The sales report is looked up by key and dereferenced without a check.
        const reports::PeriodReport &sales = *reports::findPeriodReport(u"laporan-penjualan");
        reports::ReportWindow window(env, sales);
        QStringList pages;
        // Tab captions are added separately because shownTexts does not read tab bars.
        for (int i = 0; i < window.pages()->count(); ++i)
            pages.append(window.pages()->tabText(i));
        const QStringList onScreen = shownTexts(window) + pages;
        for (const QString &text : report)
            QVERIFY2(onScreen.contains(text),
                     qPrintable(text + QStringLiteral(" not in ") + onScreen.join(u'|')));
        // Index 0 selects the first printed title of the sales report, for example SALES REPORT BY
        // DOCUMENT NO in English.
        QCOMPARE(reports::periodTitle(sales, 0), printedTitle);
    }

    // Every text of the wrapped parts has its English; a context with no
    // text at all means its texts were no longer found.
    void englishHasEveryWrappedText()
    {
        // Reads the .ts file from the source tree, which the STOK_SOURCE_DIR string literal points
        // at, not from a built translation.
        QFile file(QStringLiteral(STOK_SOURCE_DIR "/translations/stok_en.ts"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QMap<QString, int> texts;
        QStringList unfinished;
        QString context;
        QString source;
        QXmlStreamReader xml(&file);
        // Only start elements matter. The latest name sets the current context, each source is
        // counted under that context, and each translation is judged against the source read just
        // before it.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"source") {
                // The source text is kept so an unfinished translation can be reported as
                // "context: source".
                source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                ++texts[context];
            } else if (xml.name() == u"translation") {
                // A translation counts as unfinished when it is marked type="unfinished" or when
                // its text is empty. With the mark, the || skips reading the text, and the loop
                // passes over the element's content. For example, <translation
                // type="unfinished">Exit</translation> under context stok::TfrLogin is listed even
                // though it has text.
                const bool open = xml.attributes().value(QLatin1String("type")) == u"unfinished";
                if (open || xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty())
                    unfinished.append(context + QStringLiteral(": ") + source);
            }
        }
        // A parse error would leave the counts incomplete, so it fails before they are used.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // QMap::value gives 0 for a context that is absent, so a context with no texts left fails
        // with its name as the message.
        for (const char *wrapped : {"stok::Menu",
                                    "stok::BrowseKinds",
                                    "stok::Database",
                                    "stok::browse::TFrBrows",
                                    "stok::documents::DocumentKind",
                                    "stok::documents::DocumentWindow",
                                    "stok::documents::DocumentController",
                                    "stok::reports::TfmPreview",
                                    "stok::GoodsKinds",
                                    "stok::master::MasterLists",
                                    "stok::master::MasterListWindow",
                                    "stok::master::EditDialog",
                                    "stok::master::GoodsDialog",
                                    "stok::master::CompositeDialog",
                                    "stok::master::OpeningStockDialog",
                                    "stok::receivables::TFrJatuhTempoCust",
                                    "stok::receivables::TFrSubJatuhTempoCust",
                                    "stok::receivables::TFrReportJatuhTempoCust",
                                    "stok::inquiry::TFrInfo",
                                    "stok::inquiry::TFrDaftarHargaTerakhir",
                                    "stok::production::TFrHitungUlang",
                                    "stok::admin::TfrSetUpPerusahaan",
                                    "stok::admin::TFrLockPeriod",
                                    "stok::admin::TFrSetupMenu",
                                    "stok::admin::TFrBackup",
                                    "stok::documents::TFrPackingListJual",
                                    "stok::documents::TFrCetakPPN",
                                    "stok::documents::TFrSubCetakPPN",
                                    "stok::documents::TFrSatuanPajak",
                                    "stok::documents::TFrCetakJual",
                                    "stok::TfrLogin",
                                    "stok::TFrUtama",
                                    "stok::TFrSplsh",
                                    "stok::ConnectionDialog",
                                    "stok::PlaceholderWindow",
                                    "stok::Routines",
                                    "stok::WindowRegistry",
                                    "stok::reports::ReportTexts",
                                    "stok::reports::ReportWindow"})
            QVERIFY2(texts.value(QString::fromLatin1(wrapped)) > 0, wrapped);
        // Every translation found must be finished; on failure the comparison shows the full list
        // of context and source pairs.
        QCOMPARE(unfinished, QStringList());
    }

    // English is loaded first, then an unknown code is refused. The URL message afterwards must be
    // the Indonesian source text, not the English chosen before.
    void unknownLanguageKeepsTheSourceTexts()
    {
        QVERIFY(setLanguage(QStringLiteral("en")));
        QVERIFY(!setLanguage(QStringLiteral("xx")));
        QString problem;
        ConnectionUrl::parse(QStringLiteral("mysql://db/stok"), &problem);
        QVERIFY2(problem.startsWith(QStringLiteral("Bukan URL database")), qPrintable(problem));
    }
};

STOK_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
