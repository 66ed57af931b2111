/*
 * Tests the browse dialog TFrBrows and the modal browse::Browse call on every backend TestDatabase
 * offers. A Fixture opens demo data with a session in March 2007 and offers helpers that insert
 * document headers and lines. The free helpers find the dialog's search box, grid and label by
 * object name, type into the box, and read a whole column after fetching every page. Each kind
 * number picks a list, and its parameter list holds a starting search text followed by
 * kind-specific filters. Modal runs are driven through a DialogRunner hook that is cleared after
 * each test, and most tests also check that no message was recorded.
 */
#include "browse/browse.h"
#include "browse/browsemodel.h"
#include "browse/tfrbrows.h"
#include "data/browsedata.h"
#include "database/database.h"
#include "database/likefilter.h"
#include "recordingmessages.h"
#include "seed/seed.h"
#include "shell/dialogrunner.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace stok;
using stok::browse::TFrBrows;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// The demo firm in the working period March 2007, with a few documents.
struct Fixture
{
    // Members are built in declaration order (t, messages, session, env), so env is made last,
    // after the database, message recorder and session it is given.
    explicit Fixture(Backend backend)
        : t(backend, TestDatabase::Content::Demo)
        , session{QStringLiteral("SA"),
                  QStringLiteral("03"),
                  QStringLiteral("2007"),
                  QDate(2007, 3, 1),
                  {}}
        , env{t.db(), session, messages}
    {}

    Database &db() { return t.db(); }

    // Inserts one document header with bound values :0 to :6; only the table name is pasted into
    // the statement, and noso defaults to "-".
    void sale(const char *table, const QString &no, const QDate &date, const char *cust,
              const char *tipe, const char *ppn, const char *gdg, const char *noso = "-")
    {
        db().exec(QStringLiteral("insert into %1(NOBUKTI, TANGGAL, KODECUST, TIPE, PPN, KODEGDG, "
                                 "NOSO) values (:0, :1, :2, :3, :4, :5, :6)")
                      .arg(QLatin1String(table)),
                  {no, date, QString::fromLatin1(cust), QString::fromLatin1(tipe),
                   QString::fromLatin1(ppn), QString::fromLatin1(gdg), QString::fromLatin1(noso)});
    }

    // Inserts one document line with unit PCS and discount 0; isi defaults to 1.
    void saleLine(const char *table, const QString &no, int urut, const char *code,
                  const char *kind, int qnt, int harga, int isi = 1)
    {
        db().exec(
            QStringLiteral("insert into %1(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, SATUAN, "
                           "ISI, QNT, HARGA, DISCRP) values (:0, :1, :2, :3, 'PCS', :4, :5, "
                           ":6, 0)")
                .arg(QLatin1String(table)),
            {no, urut, QString::fromLatin1(code), QString::fromLatin1(kind), isi, qnt, harga});
    }

    TestDatabase t;
    RecordingMessages messages;
    Session session;
    Env env;
};

QLineEdit *searchBox(QDialog &d)
{
    return d.findChild<QLineEdit *>(QStringLiteral("EditBrows"));
}

QTableView *grid(QDialog &d)
{
    return d.findChild<QTableView *>(QStringLiteral("GridBrows"));
}

QString label(QDialog &d)
{
    return d.findChild<QLabel *>(QStringLiteral("LabelCari"))->text();
}

// The shown values of one column, in grid order (every row fetched).
QStringList shownColumn(QDialog &d, int column)
{
    // The model hands out rows a page at a time; fetching until canFetchMore turns false means the
    // list holds every matching row, not only the first page.
    QAbstractItemModel *model = grid(d)->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out.append(model->index(r, column).data().toString());
    return out;
}

// Types a key at a time; letters the test keyboard lacks are inserted as typed.
void typeText(QDialog &d, const QString &text)
{
    // ASCII characters go as key events, so the box reacts as it does to typing; for "éLAN", é is
    // inserted and L, A, N are key clicks.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(searchBox(d), c.toLatin1());
        else
            searchBox(d)->insert(QString(c));
    }
}

void showActive(QDialog &d)
{
    d.show();
    d.activateWindow();
    // In a void helper, a failing QVERIFY ends only this helper; the recorded failure still fails
    // the test.
    QVERIFY(QTest::qWaitForWindowActive(&d));
}

QStringList sorted(QStringList list)
{
    // A case-insensitive sorted copy, used to compare a column with its expected order.
    list.sort(Qt::CaseInsensitive);
    return list;
}

} // namespace

class TestBrowse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { DialogRunner::setHook({}); }

    void likeLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain") << "Kabel"
                               << "Kabel";
        // %, _ and the backslash each get a backslash in front, so "100%" becomes 100\%; a quote
        // is left as it is.
        QTest::newRow("percent") << "100%"
                                 << "100\\%";
        QTest::newRow("underscore") << "a_b"
                                    << "a\\_b";
        QTest::newRow("backslash") << "a\\b"
                                   << "a\\\\b";
        QTest::newRow("quote") << "O'Brien"
                               << "O'Brien";
    }
    void likeLiteral()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QCOMPARE(stok::likeLiteral(text), pattern);
    }

    void substringFilter_data() { test::addBackendRows(); }
    void substringFilter()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        // Kind 4 lists the six demo customers, searched by name at first.
        TFrBrows d(f.env, 4, {});
        QCOMPARE(d.windowTitle(), QStringLiteral("Cari Data . . ."));
        QCOMPARE(label(d), QStringLiteral("Cari Data Berdasarkan [ Nama Customer ]"));
        QCOMPARE(shownColumn(d, 0).size(), 6);
        // "AH" matches anywhere in the name and ignores case: Cahaya, Graha and Berkah each
        // contain "ah".
        typeText(d, QStringLiteral("AH"));
        QCOMPARE(shownColumn(d, 1), (QStringList{QStringLiteral("CV Cahaya Abadi"),
                                                 QStringLiteral("PT Graha Elektrik"),
                                                 QStringLiteral("Toko Berkah Rumah Tangga")}));
        // Clearing the box restores the full list and puts the current row back at the top.
        searchBox(d)->clear();
        QCOMPARE(shownColumn(d, 0).size(), 6);
        QCOMPARE(grid(d)->currentIndex().row(), 0);
        QVERIFY(f.messages.entries().isEmpty());
    }

    // A whole barcode typed into a list of goods, as a scanner types it,
    // finds the item of that kind it belongs to; a part of one, another
    // letter case or another kind's barcode finds nothing.
    void barcodeFindsItsItem_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QString>("goodsKind"); // kind 502 only
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // Each row gives the kind number, the goods kind that kind 502 needs, the text typed and
        // the codes expected; one barcode is tried through each kind that lists its goods.
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            const QStringList kbl{QStringLiteral("KBL-0101")};
            QTest::addRow("%s base goods", n) << b << 501 << ""
                                              << "8991234010106" << kbl;
            QTest::addRow("%s base goods by their text", n) << b << 502 << "Barang Dasar"
                                                            << "8991234010106" << kbl;
            QTest::addRow("%s base goods to copy", n) << b << 701 << ""
                                                      << "8991234010106" << kbl;
            QTest::addRow("%s finished goods", n) << b << 502 << "Barang Jadi"
                                                  << "036000291452" << QStringList{"BJ-PKT-01"};
            QTest::addRow("%s finished goods to copy", n)
                << b << 706 << ""
                << "036000291452" << QStringList{"BJ-PKT-01"};
            QTest::addRow("%s level one", n) << b << 503 << ""
                                             << "R1 KBL" << QStringList{"R1-KBL-01"};
            QTest::addRow("%s level one by their text", n) << b << 502 << "Barang Rakit"
                                                           << "R1 KBL" << QStringList{"R1-KBL-01"};
            QTest::addRow("%s level one to copy", n) << b << 707 << ""
                                                     << "R1 KBL" << QStringList{"R1-KBL-01"};
            QTest::addRow("%s level two", n) << b << 504 << ""
                                             << "96385074" << QStringList{"R2-PNL-01"};
            // The quote and the percent sign must match as plain characters.
            QTest::addRow("%s quote and percent", n) << b << 501 << ""
                                                     << "O'B 100%" << QStringList{"LMP-0101"};
            // One digit short of a registered barcode, so a prefix alone finds nothing.
            QTest::addRow("%s part of a barcode", n) << b << 501 << ""
                                                     << "899123401010" << QStringList{};
            // The same barcode in lower case finds nothing, so the barcode match keeps letter
            // case.
            QTest::addRow("%s another letter case", n) << b << 501 << ""
                                                       << "o'b 100%" << QStringList{};
            // A base goods barcode typed into the finished goods list.
            QTest::addRow("%s another kind's barcode", n) << b << 502 << "Barang Jadi"
                                                          << "8991234010106" << QStringList{};
        }
    }
    void barcodeFindsItsItem()
    {
        QFETCH(Backend, backend);
        QFETCH(int, jenis);
        QFETCH(QString, goodsKind);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        Fixture f(backend);
        const struct
        {
            const char *kind, *item, *unit, *code;
        } given[] = {{"Barang Dasar", "KBL-0101", "PCS", "8991234010106"},
                     {"Barang Dasar", "LMP-0101", "DUS", "O'B 100%"},
                     {"Barang Jadi", "BJ-PKT-01", "PCS", "036000291452"},
                     {"Barang Rakit", "R1-KBL-01", "PCS", "R1 KBL"},
                     {"Barang Rakit II", "R2-PNL-01", "PCS", "96385074"}};
        // Registers each barcode with sp_SimpanBarcode under its goods kind, item and unit before
        // the dialog opens.
        for (const auto &g : given)
            f.db().call(QStringLiteral("sp_SimpanBarcode"),
                        {QString::fromLatin1(g.kind), QString::fromLatin1(g.item),
                         QString::fromLatin1(g.unit), QString::fromLatin1(g.code)});
        // The starting text is left empty; the second parameter carries the goods kind.
        TFrBrows d(f.env, jenis, {QString(), goodsKind});
        typeText(d, typed);
        QCOMPARE(shownColumn(d, 0), codes);
        QVERIFY(f.messages.entries().isEmpty());
    }

    void startingText_data() { test::addBackendRows(); }
    void startingText()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        // The first parameter is put in the box and applied before anything is typed, so the list
        // starts filtered to KMS.
        TFrBrows d(f.env, 2, {QStringLiteral("kemas")});
        QCOMPARE(searchBox(d)->text(), QStringLiteral("kemas"));
        QCOMPARE(shownColumn(d, 0), QStringList{QStringLiteral("KMS")});
    }

    void literalSearchText_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Each typed text must match only literally, and the names below include near misses
            // that a wildcard reading would also catch.
            QTest::addRow("%s quote", n) << b << "O'B" << QStringList{"X1"};
            // "100%" finds X1 alone; read as a wildcard it would also take X3's "1000" and X4's
            // "100".
            QTest::addRow("%s percent", n) << b << "100%" << QStringList{"X1"};
            // "a_b" finds X2 but not X3's "axb".
            QTest::addRow("%s underscore", n) << b << "a_b" << QStringList{"X2"};
            QTest::addRow("%s backslash", n) << b << "c\\d" << QStringList{"X2"};
            // Text shaped like a statement is searched as plain text and finds nothing.
            QTest::addRow("%s statement text", n) << b << "' or ''='" << QStringList{};
            // "LAN" matches "ÉLAN" because the search ignores case for ASCII letters on both
            // backends.
            QTest::addRow("%s ascii in accented name", n) << b << "LAN" << QStringList{"X5"};
            if (b == Backend::PostgreSQL) // SQLite folds ASCII letters only
                QTest::addRow("%s accented letters fold", n) << b << "éLAN" << QStringList{"X5"};
        }
    }
    void literalSearchText()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        Fixture f(backend);
        const QStringList names = {QStringLiteral("Toko O'Brien 100%"),
                                   QStringLiteral("Toko a_b c\\d"),
                                   QStringLiteral("Toko OBrien 1000 axb"),
                                   QStringLiteral("Toko c d 100"), QStringLiteral("Toko ÉLAN")};
        // Adds customers X1 to X5, in the order of the names above.
        for (int i = 0; i < names.size(); ++i)
            f.db().exec(
                QStringLiteral("insert into dbCustomer(KodeCust, NamaCust) values (:0, :1)"),
                {QStringLiteral("X%1").arg(i + 1), names[i]});
        TFrBrows d(f.env, 4, {});
        typeText(d, typed);
        QCOMPARE(shownColumn(d, 0), codes);
        QVERIFY(f.messages.entries().isEmpty());
    }

    void titleClickSortsAndSearches_data() { test::addBackendRows(); }
    void titleClickSortsAndSearches()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        TFrBrows d(f.env, 4, {});
        // Three customer names contain "toko".
        typeText(d, QStringLiteral("toko"));
        QCOMPARE(shownColumn(d, 0).size(), 3);
        // Emits the header's click signal for column 2 directly, which makes the address the
        // search column.
        grid(d)->horizontalHeader()->sectionClicked(2);
        QCOMPARE(label(d), QStringLiteral("Cari Data Berdasarkan [ Alamat ]"));
        QCOMPARE(d.searchColumn().toLower(), QStringLiteral("alamat"));
        // The name filter stays until the next keystroke; the rows follow the address.
        const QStringList addresses = shownColumn(d, 2);
        QCOMPARE(addresses, sorted(addresses));
        QCOMPARE(addresses.size(), 3);
        // The three codes come in address order.
        QCOMPARE(shownColumn(d, 0), (QStringList{QStringLiteral("C0004"), QStringLiteral("C0006"),
                                                 QStringLiteral("C0001")}));
        searchBox(d)->clear();
        // The search now runs on the address: "jl. pa" finds C0002 alone.
        typeText(d, QStringLiteral("jl. pa"));
        QCOMPARE(shownColumn(d, 0), QStringList{QStringLiteral("C0002")});
    }

    void dateColumnIsNotSearched_data() { test::addBackendRows(); }
    void dateColumnIsNotSearched()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        f.sale("dbJual", QStringLiteral("0000001/03/RQ/2007"), QDate(2007, 3, 5), "C0001", "T", "",
               "G01");
        f.sale("dbJual", QStringLiteral("0000002/03/RQ/2007"), QDate(2007, 3, 6), "C0002", "T", "",
               "G01");
        // Kind 691 lists the sales of the working month.
        TFrBrows d(f.env, 691, {});
        grid(d)->horizontalHeader()->sectionClicked(1);
        QCOMPARE(label(d), QStringLiteral("Cari Data Berdasarkan [ Tanggal ]"));
        // With the date as search column, "zz" leaves both rows, so typed text does not filter a
        // date column.
        typeText(d, QStringLiteral("zz"));
        QCOMPARE(shownColumn(d, 1),
                 (QStringList{QStringLiteral("05/03/2007"), QStringLiteral("06/03/2007")}));
    }

    void keysWhileTyping_data() { test::addBackendRows(); }
    void keysWhileTyping()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        DialogRunner::setHook([](QDialog &d) {
            showActive(d);
            QLineEdit *edit = searchBox(d);
            QTest::keyClicks(edit, QStringLiteral("o"));
            QTest::keyClick(edit, Qt::Key_Down);
            QTest::keyClick(edit, Qt::Key_Down);
            QTest::keyClick(edit, Qt::Key_Up);
            // After "o" is typed, Down, Down, Up move the current row 0 → 1 → 2 → 1 while the
            // focus and the text stay in the box; otherwise the hook rejects so the checks below
            // fail.
            if (!edit->hasFocus() || edit->text() != u"o" || grid(d)->currentIndex().row() != 1)
                return int(QDialog::Rejected);
            // Return accepts, and the dialog's result goes back to Browse.
            QTest::keyClick(edit, Qt::Key_Return);
            return d.result();
        });
        // Browse returns the chosen row, or an empty value when the dialog is rejected.
        const auto row = browse::Browse(f.env, 4, {});
        QVERIFY(row);
        // Names with an "o", by code: C0001, C0004, C0005, C0006.
        QCOMPARE(row->text(0, u"KodeCust"), QStringLiteral("C0004"));
        QCOMPARE(row->text(0, u"NamaCust"), QStringLiteral("Toko Listrik Sentosa"));
        QCOMPARE(row->text(0, u"Alamat"), QStringLiteral("Jl. Gajah Mada 7"));
    }

    void pagingKeys_data() { test::addBackendRows(); }
    void pagingKeys()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        // Adds generated goods so that kind 501's list outgrows one page.
        generateData(f.db(), GenerateOptions{250, 0, 0});
        TFrBrows d(f.env, 501, {});
        showActive(d);
        // Only the first page is loaded when the dialog opens.
        QCOMPARE(grid(d)->model()->rowCount(), browse::BrowseModel::PageSize);
        // Forty Page Down presses in the search box move the grid past the first page, which makes
        // further pages load.
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(searchBox(d), Qt::Key_PageDown);
        QVERIFY(searchBox(d)->hasFocus());
        QVERIFY(grid(d)->currentIndex().row() > browse::BrowseModel::PageSize);
        // Every page read once, in order, with nothing twice.
        const QStringList codes = shownColumn(d, 0);
        // After every page is fetched the list has 282 rows.
        QCOMPARE(codes.size(), 282);
        // 282 distinct codes means no row was read twice.
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 282);
        QCOMPARE(codes, sorted(codes));
    }

    void escapeCancels_data() { test::addBackendRows(); }
    void escapeCancels()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        DialogRunner::setHook([](QDialog &d) {
            showActive(d);
            // Escape in the box rejects the dialog, so Browse returns an empty value.
            QTest::keyClick(searchBox(d), Qt::Key_Escape);
            return d.result();
        });
        QVERIFY(!browse::Browse(f.env, 12, {}));
    }

    void okOnEmptyList_data() { test::addBackendRows(); }
    void okOnEmptyList()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        DialogRunner::setHook([](QDialog &d) {
            showActive(d);
            QTest::keyClick(searchBox(d), Qt::Key_Enter);
            return d.result();
        });
        // Nothing is listed for C0001 here, yet Enter still accepts, and the result holds one row
        // whose NoBukti is empty.
        const auto row = browse::Browse(f.env, 303, {QString(), QStringLiteral("C0001")});
        QVERIFY(row);
        QCOMPARE(row->size(), 1);
        QCOMPARE(row->text(0, u"NoBukti"), QString());
    }

    void doubleClickTakesRow_data() { test::addBackendRows(); }
    void doubleClickTakesRow()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        DialogRunner::setHook([](QDialog &d) {
            showActive(d);
            QTableView *g = grid(d);
            // The centre of row 1's first cell, in viewport coordinates.
            const QRect cell = g->visualRect(g->model()->index(1, 0));
            // A double click arrives after the press and release of its first click.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            return d.result();
        });
        // Kind 26: row 1 is USD, and its rate is read as Fixed4.
        const auto row = browse::Browse(f.env, 26, {});
        QVERIFY(row);
        QCOMPARE(row->text(0, u"KodeVls"), QStringLiteral("USD"));
        QCOMPARE(row->fixed(0, u"Kurs"), Fixed4(15750));
    }

    void refreshListsAll_data() { test::addBackendRows(); }
    void refreshListsAll()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        // The starting text "Bahan" narrows kind 702 to BHN.
        TFrBrows d(f.env, 702, {QStringLiteral("Bahan")});
        QCOMPARE(shownColumn(d, 0), QStringList{QStringLiteral("BHN")});
        // Refresh empties the search box and lists all four again.
        d.findChild<QToolButton *>(QStringLiteral("RefreshBtn"))->click();
        QCOMPARE(searchBox(d)->text(), QString());
        QCOMPARE(shownColumn(d, 0), (QStringList{QStringLiteral("BHN"), QStringLiteral("ELK"),
                                                 QStringLiteral("KMS"), QStringLiteral("RMT")}));
    }

    void documentRange_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QStringList>("numbers");
        const QDate from(2007, 3, 1);
        const QDate to(2007, 3, 31);
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Parameters in order are starting text, tipe, ppn, warehouse flag, warehouse code,
            // from date and to date. The value 2 leaves tipe or ppn unfiltered. tipe 0 takes cash
            // ("T") and 1 credit ("K"). ppn 0 takes headers with a non-empty PPN ("+" or "I") and
            // 1 those with an empty one. The code counts only when the flag is 1.
            const auto row = [&](const char *name, const QString &start, int tipe, int ppn,
                                 int gudang, const char *kode, const QStringList &numbers) {
                QTest::addRow("%s %s", n, name)
                    << b
                    << QVariantList{start, tipe, ppn, gudang, QString::fromLatin1(kode), from, to}
                    << numbers;
            };
            row("all", {}, 2, 2, 0, "", {"J1", "J2", "J3"});
            row("tunai", {}, 0, 2, 0, "", {"J1"});
            row("kredit", {}, 1, 2, 0, "", {"J2", "J3"});
            row("ppn", {}, 2, 0, 0, "", {"J1", "J2"});
            row("non ppn", {}, 2, 1, 0, "", {"J3"});
            row("gudang", {}, 2, 2, 1, "G01", {"J1", "J3"});
            row("warehouse ignored without its choice", {}, 2, 2, 0, "G02", {"J1", "J2", "J3"});
            row("kredit non ppn gudang", {}, 1, 1, 1, "G01", {"J3"});
            // The starting number "J2" narrows the list to J2 alone, although J3 also lies in the
            // range.
            row("starting number", QStringLiteral("J2"), 2, 2, 0, "", {"J2"});
            // "J%" finds nothing, so the percent sign is not a wildcard.
            row("starting text is literal", QStringLiteral("J%"), 2, 2, 0, "", {});
        }
    }
    void documentRange()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariantList, params);
        QFETCH(QStringList, numbers);
        Fixture f(backend);
        f.sale("dbJual", QStringLiteral("J1"), QDate(2007, 3, 5), "C0001", "T", "+", "G01");
        f.sale("dbJual", QStringLiteral("J2"), QDate(2007, 3, 10), "C0002", "K", "I", "G02");
        f.sale("dbJual", QStringLiteral("J3"), QDate(2007, 3, 31), "C0003", "K", "", "G01");
        // J4 (April) and J0 (February) lie outside the date range, and J9 is in dbRJual, so kind
        // 200 lists none of them.
        f.sale("dbJual", QStringLiteral("J4"), QDate(2007, 4, 1), "C0001", "T", "", "G01");
        f.sale("dbJual", QStringLiteral("J0"), QDate(2007, 2, 28), "C0001", "T", "+", "G01");
        f.sale("dbRJual", QStringLiteral("J9"), QDate(2007, 3, 5), "C0001", "T", "+", "G01");
        TFrBrows d(f.env, 200, params);
        QCOMPARE(shownColumn(d, 0), numbers);
    }

    void workingMonthDocuments_data() { test::addBackendRows(); }
    void workingMonthDocuments()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        // Inserted out of order; the list must still come sorted by number.
        f.sale("dbJual", QStringLiteral("0000002/03/RQ/2007"), QDate(2007, 3, 31), "C0002", "T", "",
               "G01");
        f.sale("dbJual", QStringLiteral("0000001/03/RQ/2007"), QDate(2007, 3, 1), "C0001", "T", "",
               "G01");
        f.sale("dbJual", QStringLiteral("0000001/04/RQ/2007"), QDate(2007, 4, 1), "C0001", "T", "",
               "G01");
        // Same month but a different year, so it is left out.
        f.sale("dbJual", QStringLiteral("0000009/03/RQ/2006"), QDate(2006, 3, 9), "C0001", "T", "",
               "G01");
        TFrBrows d(f.env, 691, {});
        QCOMPARE(shownColumn(d, 0), (QStringList{QStringLiteral("0000001/03/RQ/2007"),
                                                 QStringLiteral("0000002/03/RQ/2007")}));
        // Customer names follow the codes: C0001 is Toko Sinar Terang and C0002 is CV Cahaya
        // Abadi.
        QCOMPARE(shownColumn(d, 2), (QStringList{QStringLiteral("Toko Sinar Terang"),
                                                 QStringLiteral("CV Cahaya Abadi")}));
    }

    void saleLines_data() { test::addBackendRows(); }
    void saleLines()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        // A base item with the code of a level-I item: the line's kind decides the name.
        f.db().exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG) values ('R1-SKL-01', "
                                   "'Bukan Ini')"));
        const QString no = QStringLiteral("0000001/03/RQ/2007");
        f.sale("dbJual", no, QDate(2007, 3, 5), "C0001", "T", "", "G01");
        // Lines are inserted out of URUT order.
        f.saleLine("dbJualdet", no, 2, "R1-SKL-01", "Barang Rakit", 3, 1500);
        f.saleLine("dbJualdet", no, 1, "BJ-PKT-01", "Barang Jadi", 1200, 2500);
        f.saleLine("dbJualdet", no, 3, "KBL-0101", "Barang Dasar", 2, 4375);
        // A line of another document, which must not appear.
        f.saleLine("dbJualdet", QStringLiteral("other"), 1, "KBL-0102", "Barang Dasar", 1, 1);
        // Kind 22 lists the lines of the document given as second parameter, in URUT order.
        TFrBrows d(f.env, 22, {QString(), no});
        QCOMPARE(shownColumn(d, 0),
                 (QStringList{QStringLiteral("BJ-PKT-01"), QStringLiteral("R1-SKL-01"),
                              QStringLiteral("KBL-0101")}));
        // R1-SKL-01 appears under its level-one name and not as "Bukan Ini" from dbBarang.
        QCOMPARE(shownColumn(d, 1), (QStringList{QStringLiteral("Paket Instalasi Listrik"),
                                                 QStringLiteral("Modul Saklar Lampu"),
                                                 QStringLiteral("Kabel NYA 1.5 mm Merah")}));
        // Quantities are shown with thousands separators.
        QCOMPARE(shownColumn(d, 3),
                 (QStringList{QStringLiteral("1,200"), QStringLiteral("3"), QStringLiteral("2")}));
        // Column 6 is quantity × price: 1200 × 2500 = 3,000,000.00; 3 × 1500 = 4,500.00; 2 × 4375
        // = 8,750.00.
        QCOMPARE(shownColumn(d, 6),
                 (QStringList{QStringLiteral("3,000,000.00"), QStringLiteral("4,500.00"),
                              QStringLiteral("8,750.00")}));
        // Typing "modul" leaves only R1-SKL-01.
        typeText(d, QStringLiteral("modul"));
        QCOMPARE(shownColumn(d, 0), QStringList{QStringLiteral("R1-SKL-01")});
        // chosenRow gives the current row, here the only one left.
        QCOMPARE(d.chosenRow().text(0, u"JenisBrg"), QStringLiteral("Barang Rakit"));
        QCOMPARE(d.chosenRow().fixed(0, u"harga"), Fixed4(1500));

        // Kind 390 lists the same lines, ordered by code instead of URUT.
        TFrBrows returns(f.env, 390, {QString(), no});
        QCOMPARE(shownColumn(returns, 0),
                 (QStringList{QStringLiteral("BJ-PKT-01"), QStringLiteral("KBL-0101"),
                              QStringLiteral("R1-SKL-01")}));
    }

    void openOrders_data() { test::addBackendRows(); }
    void openOrders()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        const QString so = QStringLiteral("0000001/03/SO/2007");
        f.db().exec(QStringLiteral("insert into dbSO(NOBUKTI, TANGGAL, KODECUST, KodeController) "
                                   "values (:0, :1, 'C0001', 'K001')"),
                    {so, QDate(2007, 3, 2)});
        // The order asks for 10 of BJ-PKT-01 and 5 of BJ-PKT-02.
        f.saleLine("dbSODet", so, 1, "BJ-PKT-01", "Barang Jadi", 10, 2500);
        f.saleLine("dbSODet", so, 2, "BJ-PKT-02", "Barang Jadi", 5, 3000);
        const QString sale = QStringLiteral("0000001/03/RQ/2007");
        f.sale("dbJual", sale, QDate(2007, 3, 5), "C0001", "T", "", "G01", "0000001/03/SO/2007");
        // The sale against the order delivers 4 and 5.
        f.saleLine("dbJualdet", sale, 1, "BJ-PKT-01", "Barang Jadi", 4, 2500);
        f.saleLine("dbJualdet", sale, 2, "BJ-PKT-02", "Barang Jadi", 5, 3000);

        // Kind 304 lists only order lines still open: BJ-PKT-02 is fully delivered and left out,
        // and BJ-PKT-01 has 10 ordered, 4 received and 6 left.
        TFrBrows lines(f.env, 304, {QString(), so});
        QCOMPARE(shownColumn(lines, 0), QStringList{QStringLiteral("BJ-PKT-01")});
        QCOMPARE(lines.chosenRow().fixed(0, u"Qnt"), Fixed4(10));
        QCOMPARE(lines.chosenRow().fixed(0, u"Terima"), Fixed4(4));
        QCOMPARE(lines.chosenRow().fixed(0, u"sisa"), Fixed4(6));
        // Kind 303 lists the customer's orders with something open, and its quantity is the 6
        // still left.
        TFrBrows orders(f.env, 303, {QString(), QStringLiteral("C0001")});
        QCOMPARE(shownColumn(orders, 3), QStringList{QStringLiteral("Paket Instalasi Listrik")});
        QCOMPARE(orders.chosenRow().fixed(0, u"qnt"), Fixed4(6));

        // A return against the order opens the delivered line again.
        const QString ret = QStringLiteral("0000001/03/2007");
        f.sale("dbRJual", ret, QDate(2007, 3, 6), "C0001", "T", "", "G01", "0000001/03/SO/2007");
        // Returning 1 of the 5 delivered leaves 4 received, so 1 of BJ-PKT-02 is open again.
        f.saleLine("dbRJualdet", ret, 1, "BJ-PKT-02", "Barang Jadi", 1, 3000);
        TFrBrows again(f.env, 304, {QString(), so});
        QCOMPARE(shownColumn(again, 0),
                 (QStringList{QStringLiteral("BJ-PKT-01"), QStringLiteral("BJ-PKT-02")}));
        // Column 8 holds the open quantities, 6 and 1.
        QCOMPARE(shownColumn(again, 8), (QStringList{QStringLiteral("6"), QStringLiteral("1")}));
        // C0002 has no order, so the list is empty.
        TFrBrows none(f.env, 303, {QString(), QStringLiteral("C0002")});
        QCOMPARE(shownColumn(none, 0), QStringList{});
    }

    void openOrdersInUnits_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("orderIsi");
        QTest::addColumn<int>("saleQnt");
        QTest::addColumn<int>("saleIsi");
        QTest::addColumn<int>("returnQnt"); // 0: no return
        QTest::addColumn<int>("returnIsi");
        QTest::addColumn<QString>("terima");
        QTest::addColumn<QString>("sisa");
        // Pieces are quantity × isi. Order isi 6 is 60 pieces; 2 × 12 = 24 sold is 4 units, 6
        // left. Returning 6 × 1 pieces gives back 1 unit: 3 and 7. Returning 1 × 12 gives back 2
        // units: 2 and 8. With isi 12 the order is 120 pieces; 30 × 1 = 30 sold is 2.5 units, 7.5
        // left.
        struct Case
        {
            const char *name;
            int orderIsi, saleQnt, saleIsi, returnQnt, returnIsi;
            const char *terima;
            const char *sisa;
        };
        // The order line asks for 10 units of `orderIsi` pieces each.
        static const Case cases[] = {
            {"sold in larger units", 6, 2, 12, 0, 1, "4", "6"},
            {"returned in pieces", 6, 2, 12, 6, 1, "3", "7"},
            {"returned in larger units", 6, 2, 12, 1, 12, "2", "8"},
            {"sold in pieces", 12, 30, 1, 0, 1, "2.5", "7.5"},
        };
        for (const Backend b : TestDatabase::backends()) {
            for (const Case &c : cases) {
                QTest::addRow("%s %s", TestDatabase::name(b), c.name)
                    << b << c.orderIsi << c.saleQnt << c.saleIsi << c.returnQnt << c.returnIsi
                    << QString::fromLatin1(c.terima) << QString::fromLatin1(c.sisa);
            }
        }
    }
    void openOrdersInUnits()
    {
        QFETCH(Backend, backend);
        QFETCH(int, orderIsi);
        QFETCH(int, saleQnt);
        QFETCH(int, saleIsi);
        QFETCH(int, returnQnt);
        QFETCH(int, returnIsi);
        QFETCH(QString, terima);
        QFETCH(QString, sisa);
        Fixture f(backend);
        const QString so = QStringLiteral("0000001/03/SO/2007");
        f.db().exec(QStringLiteral("insert into dbSO(NOBUKTI, TANGGAL, KODECUST, KodeController) "
                                   "values (:0, :1, 'C0001', 'K001')"),
                    {so, QDate(2007, 3, 2)});
        f.saleLine("dbSODet", so, 1, "BJ-PKT-01", "Barang Jadi", 10, 2500, orderIsi);
        const QString sale = QStringLiteral("0000001/03/RQ/2007");
        f.sale("dbJual", sale, QDate(2007, 3, 5), "C0001", "T", "", "G01", "0000001/03/SO/2007");
        f.saleLine("dbJualdet", sale, 1, "BJ-PKT-01", "Barang Jadi", saleQnt, 2500, saleIsi);
        // The return's header carries the order number, as the sale's does.
        if (returnQnt > 0) {
            const QString ret = QStringLiteral("0000001/03/2007");
            f.sale("dbRJual", ret, QDate(2007, 3, 6), "C0001", "T", "", "G01",
                   "0000001/03/SO/2007");
            f.saleLine("dbRJualdet", ret, 1, "BJ-PKT-01", "Barang Jadi", returnQnt, 2500,
                       returnIsi);
        }

        TFrBrows lines(f.env, 304, {QString(), so});
        QCOMPARE(shownColumn(lines, 0), QStringList{QStringLiteral("BJ-PKT-01")});
        QCOMPARE(lines.chosenRow().fixed(0, u"Qnt"), Fixed4(10));
        // Fixed4 keeps the fraction, as in 2.5 and 7.5.
        QCOMPARE(lines.chosenRow().fixed(0, u"Terima"), *Fixed4::parse(terima));
        QCOMPARE(lines.chosenRow().fixed(0, u"sisa"), *Fixed4::parse(sisa));
        TFrBrows orders(f.env, 303, {QString(), QStringLiteral("C0001")});
        QCOMPARE(shownColumn(orders, 0), QStringList{so});
        // The order's open quantity equals the remainder of its only line.
        QCOMPARE(orders.chosenRow().fixed(0, u"qnt"), *Fixed4::parse(sisa));
    }

    // The item's lines on the customer's sales, the newest first: on one day
    // the later document first, within a document the later line; each with
    // its date, document, quantity, price and discount.
    void lastPrices_data() { test::addBackendRows(); }
    void lastPrices()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        // Sales J0, J1 and J2 on 1, 2 and 3 March, with quantities 1, 2, 3 and these prices.
        const int prices[] = {2400, 2500, 2600};
        for (int i = 0; i < 3; ++i) {
            const QString no = QStringLiteral("J%1").arg(i);
            f.sale("dbJual", no, QDate(2007, 3, 1 + i), "C0001", "T", "", "G01");
            f.saleLine("dbJualdet", no, 1, "BJ-PKT-01", "Barang Jadi", 1 + i, prices[i]);
        }
        // A second line of the item on the last day's sale, with a discount.
        f.saleLine("dbJualdet", QStringLiteral("J2"), 2, "BJ-PKT-01", "Barang Jadi", 7, 2650);
        // saleLine always writes DISCRP 0, so the discount is set by an update.
        f.db().exec(QStringLiteral("update dbJualdet set DISCRP=50 where NOBUKTI='J2' and URUT=2"));
        // Another customer's sale is newer and dearer but must not appear.
        f.sale("dbJual", QStringLiteral("X"), QDate(2007, 3, 9), "C0002", "T", "", "G01");
        f.saleLine("dbJualdet", QStringLiteral("X"), 1, "BJ-PKT-01", "Barang Jadi", 1, 9999);
        // Parameters are starting text, customer, item, and the number of lines, given as text.
        TFrBrows d(
            f.env, 670,
            {QString(), QStringLiteral("C0001"), QStringLiteral("BJ-PKT-01"), QStringLiteral("3")});
        QCOMPARE(d.windowTitle(), QStringLiteral("3 Harga Barang Terakhir"));
        QCOMPARE(shownColumn(d, 2), (QStringList{"03/03/2007", "03/03/2007", "02/03/2007"}));
        QCOMPARE(shownColumn(d, 3), (QStringList{"J2", "J2", "J1"}));
        QCOMPARE(shownColumn(d, 4), (QStringList{"7", "3", "2"}));
        QCOMPARE(shownColumn(d, 5), (QStringList{"2,650.00", "2,600.00", "2,500.00"}));
        QCOMPARE(shownColumn(d, 6), (QStringList{"50.00", "0.00", "0.00"}));
        QCOMPARE(label(d), QStringLiteral("Cari Data Berdasarkan [ Kode Barang ]"));
        // The current row is the newest line, priced 2650.
        QCOMPARE(d.chosenRow().fixed(0, u"harga"), Fixed4(2650));
    }

    void goodsKinds_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("goodsKind");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("firstCode");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s dasar", n) << b << "Barang Dasar"
                                         << "KodeBrg"
                                         << "ALT-0101";
            QTest::addRow("%s rakit", n) << b << "Barang Rakit"
                                         << "KodeBrgRakit1"
                                         << "R1-KBL-01";
            QTest::addRow("%s jadi", n) << b << "Barang Jadi"
                                        << "KodeBrgJadi"
                                        << "BJ-PKT-01";
        }
    }
    void goodsKinds()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, goodsKind);
        QFETCH(QString, codeColumn);
        QFETCH(QString, firstCode);
        Fixture f(backend);
        // With kind 502 the goods kind picks the list, and with it the name of its code column.
        TFrBrows d(f.env, 502, {QString(), goodsKind});
        QCOMPARE(d.chosenRow().text(0, codeColumn), firstCode);
    }

    void unknownKinds()
    {
        Fixture f(Backend::SQLite);
        // An unknown kind number throws from the constructor, as does kind 502 with "Barang" as
        // goods kind.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TFrBrows(f.env, 999, {}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 TFrBrows(f.env, 502, {QString(), QStringLiteral("Barang")}));
    }

    // Every kind runs on the backend, shows a column per title and finds its
    // search column.
    void everyKind_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QString>("goodsKind");
        for (const Backend b : TestDatabase::backends()) {
            // One row per kind from data::browseKinds, with its goods kind.
            for (const data::KindAndInputs &k : data::browseKinds())
                QTest::addRow("%s %d %s", TestDatabase::name(b), k.jenisBrows,
                              qPrintable(k.goodsKind))
                    << b << k.jenisBrows << k.goodsKind;
        }
    }
    void everyKind()
    {
        QFETCH(Backend, backend);
        QFETCH(int, jenis);
        QFETCH(QString, goodsKind);
        Fixture f(backend);
        QVariantList params{QString(), goodsKind};
        // Kinds 200 to 211 take the document range parameters, and 670 and 671 take customer, item
        // and count; every other kind gets only a goods kind.
        if (jenis >= 200 && jenis <= 211)
            params = {QString(),         2, 2, 1, QStringLiteral("G01"), QDate(2007, 3, 1),
                      QDate(2007, 3, 31)};
        else if (jenis == 670 || jenis == 671)
            params = {QString(), QStringLiteral("C0001"), QStringLiteral("KBL-0101"),
                      QStringLiteral("5")};
        TFrBrows d(f.env, jenis, params);
        auto *model = qobject_cast<browse::BrowseModel *>(grid(d)->model());
        QVERIFY(model);
        // The model may name more columns than it shows, but never fewer.
        QVERIFY(model->columnNames().size() >= model->columnCount());
        QVERIFY(model->columnIndex(d.searchColumn()) < model->columnCount());
        QVERIFY(label(d).startsWith(QStringLiteral("Cari Data Berdasarkan [ ")));
        // Making the last column the search column and typing runs that column's filter; any
        // recorded message fails the test with its text.
        grid(d)->horizontalHeader()->sectionClicked(model->columnCount() - 1);
        typeText(d, QStringLiteral("a"));
        QVERIFY2(f.messages.entries().isEmpty(), qPrintable(f.messages.last()));
    }

    void windowFitsColumns()
    {
        Fixture f(Backend::SQLite);
        TFrBrows narrow(f.env, 12, {});
        TFrBrows wide(f.env, 701, {});
        // The dialog is 30 wider than its grid, and the grid has no horizontal scroll bar.
        QCOMPARE(narrow.width(), grid(narrow)->width() + 30);
        // Kind 701's list makes a wider window than kind 12's, yet it still stays within the
        // screen's available width less 10.
        QVERIFY(narrow.width() < wide.width());
        QCOMPARE(grid(narrow)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(searchBox(wide)->width(), grid(wide)->width());
        QVERIFY(wide.width() <= wide.screen()->availableGeometry().width() - 10);
    }
};

STOK_TEST_MAIN(TestBrowse)
#include "tst_browse.moc"
