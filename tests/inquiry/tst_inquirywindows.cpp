/*
 * Tests the goods information window TFrInfo, the last price window TFrDaftarHargaTerakhir and the
 * report layouts behind their printouts. Firm logs in as SA for March 2007 with the inquiry
 * fixture's stock and prices and a firm name text. previewTexts runs an action with a DialogRunner
 * hook that copies the texts of every page in the preview it opens. Layouts are also paginated
 * directly from hand-built RowSets. Reports looked up by name in ReportRegistry are compared with
 * checked-in golden CSV files; initTestCase registers those reports once, before any test that
 * looks them up.
 */
#include "database/csv.h"
#include "guitest.h"
#include "inquiry/iteminfowindow.h"
#include "inquiry/lastpricewindow.h"
#include "inquiry/rowsmodel.h"
#include "inquiryfixture.h"
#include "recordingmessages.h"
#include "reports/engine/paginator.h"
#include "reports/engine/registry.h"
#include "reports/layouts/iteminfo.h"
#include "reports/layouts/lastprices.h"
#include "reports/layouts/layouts.h"
#include "reports/preview/tfmpreview.h"
#include "shell/dialogrunner.h"
#include "shell/session.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"
#include "widgets/codefield.h"
#include "widgets/dateedit.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace stok;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;
namespace fixture = stok::test::inquiry;

namespace {

// A firm with the inquiry fixture, logged in for March 2007.
struct Firm : test::Workstation
{
    // The session's month "03" and year "2007" give the footer's "Periode 3-2007" and the
    // printout's "Periode : 03-2007".
    explicit Firm(Backend backend)
        : Workstation(backend, TestDatabase::Content::Firm,
                      Session{QStringLiteral("SA"), QStringLiteral("03"), QStringLiteral("2007")})
    {
        fixture::writeStock(t.db());
        fixture::writePrices(t.db());
        // This text is expected in the printout's heading.
        session.firmTexts[1] = QStringLiteral("PT Uji Coba");
    }
};

QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList values;
    for (int r = 0; r < model.rowCount(); ++r)
        values << model.index(r, column).data().toString();
    return values;
}

// The CSV is written into an in-memory buffer. The flush is needed before the buffer is read, or
// text still held in the QTextStream would be missing from the result.
QByteArray csvOf(const RowSet &rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    writeCsv(rows, out);
    out.flush();
    return buffer.data();
}

QByteArray golden(const char *name)
{
    // QFINDTESTDATA resolves the golden file relative to the test. An unreadable file yields an
    // empty array, so the comparison fails instead of crashing.
    QFile file(QFINDTESTDATA(QStringLiteral("golden/") + QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList allTexts(const reports::Document &doc)
{
    QStringList texts;
    // Texts are appended page by page, in page order.
    for (const reports::Page &page : doc.pages)
        texts << page.texts();
    return texts;
}

// Runs the preview the action opens and hands back its pages' texts.
template <typename Action> QStringList previewTexts(Action action)
{
    QStringList texts;
    // Every dialog the action opens is cast to TfmPreview, so the action must open only preview
    // dialogs. If it opens several, the last one's texts win. If it opens none, the result stays
    // empty, which lastPricePeriod relies on.
    DialogRunner::setHook([&](QDialog &d) {
        texts = allTexts(static_cast<reports::TfmPreview &>(d).document());
        return int(QDialog::Rejected);
    });
    action();
    // The hook is cleared again, so later dialogs are no longer captured.
    DialogRunner::setHook({});
    return texts;
}

} // namespace

class TestInquiryWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { reports::registerReports(reports::ReportRegistry::instance()); }

    // The footer counts the rows shown; the totals cover every row, filtered or not.
    void zeroFilterCountsShownRows_data() { test::addBackendRows(); }
    void zeroFilterCountsShownRows()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        inquiry::TFrInfo w(f.env);
        w.show();
        // Without the filter, the fixture shows three goods, in code order.
        QCOMPARE(column(w.model(), 0), (QStringList{"B1", "B2", "B4"}));
        // These are the footer totals in the order of the footer lambda's columns: AkhirBeli,
        // Awal, Masuk, Keluar, Akhir.
        const QStringList totals{"1,420", "12", "13", "12", "13"};
        const auto footer = [&] {
            QStringList texts;
            for (const char *c : {"AkhirBeli", "Awal", "Masuk", "Keluar", "Akhir"})
                texts << w.footerText(QString::fromLatin1(c));
            return texts;
        };
        QCOMPARE(w.footerText(QStringLiteral("namabrg")),
                 QStringLiteral("Total Record Barang = 3"));
        QCOMPARE(w.footerText(QStringLiteral("Kodebrg")), QStringLiteral("Periode 3-2007"));
        QCOMPARE(footer(), totals);

        // Ticking CheckBox2 narrows the grid to B1 and the row count to 1, while the totals keep
        // counting all three goods.
        w.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->setChecked(true);
        QCOMPARE(column(w.model(), 0), QStringList{"B1"});
        QCOMPARE(w.footerText(QStringLiteral("namabrg")),
                 QStringLiteral("Total Record Barang = 1"));
        QCOMPARE(footer(), totals);

        // Unticking restores all three rows.
        w.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->setChecked(false);
        QCOMPARE(w.model().rowCount(), 3);
        QVERIFY(f.messages.entries().isEmpty());
    }

    // Each list position asks for its own kind: "Barang Jadi" is kind 4
    // (finished goods), not 3 (level-II goods).
    void kindListRequestsItsKind_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("count");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // List position 1 is expected to give the single Rakit good R1, and position 2 the
            // single Jadi good J1.
            QTest::addRow("%s rakit", n) << b << 1 << "R1"
                                         << "Total Record Barang Rakit = 1";
            QTest::addRow("%s jadi", n) << b << 2 << "J1"
                                        << "Total Record Barang Jadi = 1";
        }
    }
    void kindListRequestsItsKind()
    {
        QFETCH(Backend, backend);
        QFETCH(int, position);
        QFETCH(QString, code);
        QFETCH(QString, count);
        Firm f(backend);
        inquiry::TFrInfo w(f.env);
        w.show();
        w.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(position);
        QCOMPARE(column(w.model(), 0), QStringList{code});
        // The count sits in the footer under the current kind's own name column, which differs per
        // kind.
        QCOMPARE(w.footerText(w.currentKind().nameColumn), count);
        QVERIFY(w.grid()->isVisible());
        // The window holds three grids, and only the one for the chosen kind may be visible.
        QCOMPARE(w.findChildren<QTableView *>().count(), 3);
        int visible = 0;
        for (QTableView *g : w.findChildren<QTableView *>())
            visible += g->isVisible() ? 1 : 0;
        QCOMPARE(visible, 1);
    }

    // A click in "Cek" flips the mark on the goods master; twice leaves it as
    // it was, and the clicked item stays current.
    void cekTickTwice_data() { test::addBackendRows(); }
    void cekTickTwice()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        inquiry::TFrInfo w(f.env);
        // The window is made wide enough that the Cek cell lies inside the viewport, so a click at
        // its centre hits it.
        w.resize(1400, 500);
        w.show();
        QTableView *grid = w.grid();
        const int cek = w.model().columnOf(u"Cek");
        const auto clickCek = [&](int row) {
            const QRect cell = grid->visualRect(w.model().index(row, cek));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        };
        // This reads the mark straight from dbBarang for B4, the third row, to prove the click was
        // written through to the database.
        const auto stored = [&] {
            return f.t->query(QStringLiteral("select CEK from dbBarang where KODEBRG='B4'"))
                .integer(0, u"CEK");
        };
        clickCek(2);
        QCOMPARE(stored(), 1);
        QCOMPARE(grid->currentIndex().row(), 2);
        // The model shows the new mark as a check state, not as text.
        QCOMPARE(w.model().index(2, cek).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        clickCek(2);
        QCOMPARE(stored(), 0);
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(w.model().index(2, 0).data().toString(), QStringLiteral("B4"));
        QVERIFY(f.messages.entries().isEmpty());
    }

    // Typing finds the first row of the search column that starts with the
    // text; a title click sorts on its column and searches it.
    void searchAndSort_data() { test::addBackendRows(); }
    void searchAndSort()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        inquiry::TFrInfo w(f.env);
        w.show();
        auto *search = w.findChild<QLineEdit *>(QStringLiteral("Cari"));
        // Lower-case "b4" finds code B4 on row 2.
        QTest::keyClicks(search, QStringLiteral("b4"));
        QCOMPARE(w.grid()->currentIndex().row(), 2);
        search->clear();
        QCOMPARE(w.grid()->currentIndex().row(), 0);

        const int masuk = w.model().columnOf(u"Masuk");
        // The signal is emitted directly, which stands for a title click without needing the
        // header's geometry.
        w.grid()->horizontalHeader()->sectionClicked(masuk);
        // Sorted on Masuk, the order becomes B2, B4, B1.
        QCOMPARE(column(w.model(), 0), (QStringList{"B2", "B4", "B1"}));
        // The search now runs on Masuk, so "8" lands on the third row, B1.
        QTest::keyClicks(search, QStringLiteral("8"));
        QCOMPARE(w.grid()->currentIndex().row(), 2);
    }

    // The arrows reach the grid from the search box; Escape closes.
    void keys_data() { test::addBackendRows(); }
    void keys()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        inquiry::TFrInfo w(f.env);
        test::activate(&w);
        auto *search = w.findChild<QLineEdit *>(QStringLiteral("Cari"));
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(w.grid()->currentIndex().row(), 1);
        // The third Down starts on the last row; it is consumed and leaves the current row at 2.
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Down); // past the last row: consumed
        QCOMPARE(w.grid()->currentIndex().row(), 2);
        // The arrows move the grid while focus stays in the search box.
        QCOMPARE(test::focused(), search);
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(!w.isVisible());

        inquiry::TFrDaftarHargaTerakhir prices(f.env);
        test::activate(&prices);
        // Activating the last price window must put focus on one of its own child widgets, and
        // Escape from there must hide it.
        QWidget *field = test::focused();
        QVERIFY(field && prices.isAncestorOf(field));
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!prices.isVisible());
    }

    // With prices the printout carries the price columns, the tick boxes and
    // the grand total; without, none of them.
    void printWithAndWithoutPrices_data() { test::addBackendRows(); }
    void printWithAndWithoutPrices()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        inquiry::TFrInfo w(f.env);
        w.show();
        // This is the default print with prices, taken before any checkbox is touched.
        const QStringList with = previewTexts([&] { w.print(); });
        QVERIFY(with.contains(QStringLiteral("PT Uji Coba")));
        QVERIFY(with.contains(QStringLiteral("LAPORAN INFORMASI BARANG DASAR")));
        QVERIFY(with.contains(QStringLiteral("Periode : 03-2007")));
        QVERIFY(with.contains(QStringLiteral("Hrg. Beli (Rerata)")));
        QVERIFY(with.contains(QStringLiteral("TOTAL KESELURUHAN ")));
        QVERIFY(with.contains(QStringLiteral("1,420")));
        // The average 1,420 / 13, with the decimals it is stored with.
        QVERIFY(with.contains(QStringLiteral("109.23")));

        // Ticking CheckBox3 prints without prices: the price column, the Jumlah heading, the grand
        // total and the 1,420 purchase total disappear, while quantities such as 13 remain.
        w.findChild<QCheckBox *>(QStringLiteral("CheckBox3"))->setChecked(true);
        const QStringList without = previewTexts([&] { w.print(); });
        QVERIFY(without.contains(QStringLiteral("LAPORAN INFORMASI BARANG DASAR")));
        QVERIFY(without.contains(QStringLiteral("Group")));
        QVERIFY(!without.contains(QStringLiteral("Hrg. Beli (Rerata)")));
        QVERIFY(!without.contains(QStringLiteral("Jumlah")));
        QVERIFY(!without.contains(QStringLiteral("TOTAL KESELURUHAN ")));
        QVERIFY(!without.contains(QStringLiteral("1,420")));
        QVERIFY(without.contains(QStringLiteral("13")));

        // "Tampilkan Data" puts the fields' period on the printout.
        w.findChild<QCheckBox *>(QStringLiteral("CheckBox3"))->setChecked(false);
        // Before this call the period came from the session's "03"; after it, it is taken from the
        // window's fields and printed as "3-2007".
        w.tampilkanData();
        QVERIFY(previewTexts([&] { w.print(); }).contains(QStringLiteral("Periode : 3-2007")));
    }

    // The six layouts: title, the price columns only with prices, the tick
    // box either way, the page size.
    void sixLayouts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("priceHead");
        for (const bool prices : {true, false}) {
            const char *p = prices ? "with prices" : "without prices";
            QTest::addRow("dasar %s", p) << 1 << prices << "LAPORAN INFORMASI BARANG DASAR"
                                         << "Hrg. Beli (Rerata)";
            QTest::addRow("rakit %s", p) << 2 << prices << "LAPORAN INFORMASI BARANG RAKIT"
                                         << "Harga Beli";
            QTest::addRow("jadi %s", p) << 4 << prices << "LAPORAN INFORMASI BARANG JADI"
                                        << "Hrg. Jual (Rerata)";
        }
    }
    void sixLayouts()
    {
        QFETCH(int, kind);
        QFETCH(bool, prices);
        QFETCH(QString, title);
        QFETCH(QString, priceHead);
        // Kinds 1, 2 and 4 each select a layout; only kind 1 carries a Group column.
        const reports::ItemInfoKind &k = reports::itemInfoKind(kind);
        const reports::Layout layout =
            reports::itemInfoLayout(k, prices, QStringLiteral("PT"), QStringLiteral("Periode : x"));
        // The single row uses the kind's own code and name column names, so the same data fits
        // every layout. Cek is 1 in it.
        const RowSet rows({k.codeColumn, k.nameColumn, "kodegrp", "Awal", "Masuk", "Keluar",
                           "Akhir", "satuan", "HrgBeli_1", "AkhirBeli", "Cek"},
                          {{"K1", "N1", "G1", 0, 5, 0, 5, "PCS", 2, 10, 1}});
        const reports::Document doc = reports::paginate(layout, rows);
        const QStringList texts = allTexts(doc);
        QVERIFY(texts.contains(title));
        QCOMPARE(texts.contains(priceHead), prices);
        QVERIFY(texts.contains(QStringLiteral("[Cek]")));
        QCOMPARE(texts.contains(QStringLiteral("Group")), kind == 1);
        QCOMPARE(layout.page.orientation, QPageLayout::Landscape);
        // The layout with prices gets a 6.35 margin, and the one without gets 40.0.
        QCOMPARE(layout.page.margins.left(), prices ? 6.35 : 40.0);
        int boxes = 0;
        // Only the one row's tick box is counted, and it must be drawn checked.
        for (const reports::DrawOp &op : doc.pages[0].ops)
            boxes += op.kind == reports::DrawOp::Kind::CheckBox && op.checked ? 1 : 0;
        QCOMPARE(boxes, 1);
    }

    // The rows the layouts print, as checked-in CSV, through the reports that
    // render by name (stokctl report).
    void goldenRows_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // informasi-barang takes kind, month, year and an optional "tanpa-harga" that drops
            // prices. harga-terakhir takes kind 0 and a first and last date in ISO form.
            QTest::addRow("%s informasi-barang dasar", n)
                << b << "informasi-barang" << QStringList{"1", "3", "2007"}
                << "informasi-barang-dasar.csv";
            QTest::addRow("%s informasi-barang jadi tanpa harga", n)
                << b << "informasi-barang" << QStringList{"4", "3", "2007", "tanpa-harga"}
                << "informasi-barang-jadi.csv";
            QTest::addRow("%s harga-terakhir dasar", n)
                << b << "harga-terakhir" << QStringList{"0", "2007-03-01", "2007-03-31"}
                << "harga-terakhir-dasar.csv";
        }
    }
    void goldenRows()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, report);
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        Firm f(backend);
        const reports::ReportEntry *entry = reports::ReportRegistry::instance().find(report);
        QVERIFY(entry);
        const reports::Report r = entry->make(f.t.db(), args);
        // The rows are compared byte for byte against the golden CSV.
        QCOMPARE(csvOf(r.rows), golden(file.toLatin1().constData()));
        // The layout must also paginate the same rows into at least one page.
        QVERIFY(reports::paginate(r.layout, r.rows).pageCount() >= 1);
    }

    void reportArgumentsAreChecked_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("args");
        // The cases are: a missing month and year; kind 3 refused; an unknown option "x"; month
        // 13; and kind 2 for harga-terakhir. Each must throw invalid_argument from make.
        QTest::newRow("no month") << "informasi-barang" << QStringList{"1"};
        QTest::newRow("kind 3") << "informasi-barang" << QStringList{"3", "3", "2007"};
        QTest::newRow("bad option") << "informasi-barang" << QStringList{"1", "3", "2007", "x"};
        QTest::newRow("bad date") << "harga-terakhir"
                                  << QStringList{"0", "2007-13-01", "2007-03-31"};
        QTest::newRow("bad kind") << "harga-terakhir"
                                  << QStringList{"2", "2007-03-01", "2007-03-31"};
    }
    void reportArgumentsAreChecked()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, args);
        // Only SQLite is used here, since every case must fail on its arguments.
        Firm f(Backend::SQLite);
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            reports::ReportRegistry::instance().find(report)->make(f.t.db(), args));
    }

    // The item's code, name and box print on its first row of a partner's
    // page run only; the next partner starts a new page and shows them again.
    void lastPriceItemPrintedOnce()
    {
        const QStringList columns{"kodebrg", "namabrg", "tanggal", "harga", "kodesupp", "namasupp"};
        const QDate d(2007, 3, 5);
        // Supplier S1 has three rows (B1 twice, then B2) and S2 has one. S2 is expected to start a
        // second page.
        const RowSet rows(columns, {{"B1", "Baut", d, 120, "S1", "Satu"},
                                    {"B1", "Baut", d, 125, "S1", "Satu"},
                                    {"B2", "Mur", d, 50, "S1", "Satu"},
                                    {"B1", "Baut", d, 130, "S2", "Dua"}});
        const reports::Document doc = reports::paginate(
            reports::lastPriceLayout(false, QStringLiteral("PT"), QStringLiteral("Periode")), rows);
        QCOMPARE(doc.pageCount(), 2);
        const QStringList first = doc.pages[0].texts();
        // B1 has two rows on page one, but its code and name print only on the first of them.
        QCOMPARE(first.count(QStringLiteral("B1")), 1);
        QCOMPARE(first.count(QStringLiteral("Baut")), 1);
        QCOMPARE(first.count(QStringLiteral("B2")), 1);
        QVERIFY(first.contains(QStringLiteral("Supplier :")));
        QVERIFY(first.contains(QStringLiteral("LAPORAN HARGA BARANG DASAR TERAKHIR")));
        QVERIFY(first.contains(QStringLiteral("125.00")));
        // The third row under S1 carries running number 3.
        QVERIFY(first.contains(QStringLiteral("3"))); // the running number in the partner
        const QStringList second = doc.pages[1].texts();
        QCOMPARE(second.count(QStringLiteral("B1")), 1);
        QVERIFY(second.contains(QStringLiteral("Dua")));
        // Numbering restarts for S2's single row, so no 3 appears on its page.
        QVERIFY(!second.contains(QStringLiteral("3")));
    }

    // A range field takes the code as stored and shows the partner's name.
    void rangeLookUp_data() { test::addBackendRows(); }
    void rangeLookUp()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        inquiry::TFrDaftarHargaTerakhir w(f.env);
        test::activate(&w);
        widgets::CodeField *from = w.rangeField(0);
        from->setFocus();
        // Focus after activation may arrive late, so the test waits for it before typing.
        QTRY_COMPARE(test::focused(), from);
        QTest::keyClicks(from, QStringLiteral("s2"));
        // Tab leaves the field, which looks the code up: "s2" becomes "S2", the label shows the
        // supplier's name and focus moves on to the second range field.
        QTest::keyClick(from, Qt::Key_Tab);
        QCOMPARE(from->text(), QStringLiteral("S2"));
        QCOMPARE(w.rangeLabel(0)->text(), QStringLiteral("Pemasok S2"));
        QCOMPARE(test::focused(), w.rangeField(1));
        QVERIFY(f.messages.entries().isEmpty());
    }

    // Switching the kind swaps the range shown; the hidden range keeps its
    // values. "&Tampil Data" lists the partners and opens the first.
    void lastPriceWindow_data() { test::addBackendRows(); }
    void lastPriceWindow()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        inquiry::TFrDaftarHargaTerakhir w(f.env);
        w.resize(900, 600);
        w.show();
        // The period is fixed to March 2007, matching the fixture's price dates.
        w.findChild<widgets::DateEdit *>(QStringLiteral("DateEdit1"))->setDate(QDate(2007, 3, 1));
        w.findChild<widgets::DateEdit *>(QStringLiteral("DateEdit2"))->setDate(QDate(2007, 3, 31));
        // Before any data the grid is headed for the partners of the kind.
        QCOMPARE(w.partnerModel()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Kode Supplier"));
        w.rangeField(0)->setText(QStringLiteral("S1"));
        w.rangeField(1)->setText(QStringLiteral("S2"));
        QVERIFY(w.rangeField(0)->isVisible());
        // At kind 0 the shown first range field is the one named Customer1; the names are used as
        // they stand.
        QCOMPARE(w.rangeField(0)->objectName(), QStringLiteral("Customer1"));

        // Only the partners S1 to S2 within the range are listed. The first partner's item grid
        // exists, and the second's appears only once it is expanded.
        w.tampilData();
        QStandardItemModel *partners = w.partnerModel();
        QCOMPARE(column(*partners, 0), (QStringList{"S1", "S2"}));
        QCOMPARE(column(*partners, 1), (QStringList{"Pemasok S1", "Pemasok S2"}));
        QCOMPARE(partners->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Kode Supplier"));
        QTableView *items = w.itemGrid(0);
        QVERIFY(items);
        QCOMPARE(column(*items->model(), 0), (QStringList{"B1", "B2"}));
        QCOMPARE(column(*items->model(), 2), (QStringList{"05/03/2007", "05/03/2007"}));
        // B1 under S1 shows 120.00.
        QCOMPARE(column(*items->model(), 3), (QStringList{"120.00", "50.00"}));
        QVERIFY(!w.itemGrid(1));
        w.setExpanded(1, true);
        QCOMPARE(column(*w.itemGrid(1)->model(), 3), QStringList{"130.00"});

        const QStringList printed = previewTexts([&] { w.print(); });
        QVERIFY(printed.contains(QStringLiteral("Supplier :")));
        QVERIFY(printed.contains(QStringLiteral("Periode : 01/03/2007 s/d 31/03/2007")));
        QVERIFY(printed.contains(QStringLiteral("Pemasok S2")));

        auto *kind = w.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        // Kind 1 switches to the customer side. The shown range field is now Supplier1, Customer1
        // is hidden, and the headers and report title change accordingly.
        kind->setCurrentIndex(1);
        QCOMPARE(w.rangeField(0)->objectName(), QStringLiteral("Supplier1"));
        QVERIFY(w.rangeField(0)->isVisible());
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Customer1"))->isVisible());
        w.tampilData();
        QCOMPARE(column(*partners, 0), QStringList{"C1"});
        QCOMPARE(partners->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Nama Customer"));
        QCOMPARE(column(*w.itemGrid(0)->model(), 3), QStringList{"310.00"});
        const QStringList sales = previewTexts([&] { w.print(); });
        QVERIFY(sales.contains(QStringLiteral("Customer :")));
        QVERIFY(sales.contains(QStringLiteral("LAPORAN HARGA BARANG JADI TERAKHIR")));

        kind->setCurrentIndex(0);
        // Switching back shows the supplier range again with the S1 it held before.
        QCOMPARE(w.rangeField(0)->text(), QStringLiteral("S1"));
        QVERIFY(f.messages.entries().isEmpty());
    }

    // The period as typed: a date that is no day of the calendar is refused
    // where it was typed, a period that runs backwards is said at its end;
    // either way "&Tampil Data" shows nothing and "&Cetak" prints nothing.
    void lastPricePeriod_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("caret");
        // Each row gives the typed first and last dates, the message expected, and the widget
        // expected to hold focus afterwards. 29/02/2007 is refused because 2007 is not a leap
        // year. An empty last date means the first was refused, so nothing more is typed.
        QTest::newRow("31 February first") << "31/02/2007" << QString() << "Tanggal tidak valid !"
                                           << "DateEdit1";
        QTest::newRow("29 February last") << "01/03/2007"
                                          << "29/02/2007"
                                          << "Tanggal tidak valid !"
                                          << "DateEdit2";
        QTest::newRow("backwards") << "31/03/2007"
                                   << "01/03/2007"
                                   << "Tanggal akhir sebelum tanggal awal !"
                                   << "DateEdit2";
        QTest::newRow("forward") << "01/03/2007"
                                 << "31/03/2007" << QString() << QString();
    }
    void lastPricePeriod()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, said);
        QFETCH(QString, caret);
        Firm f(Backend::SQLite);
        inquiry::TFrDaftarHargaTerakhir w(f.env);
        w.resize(900, 600);
        test::activate(&w);
        // The dates are typed key by key, so the refusal happens on the Tab that leaves each
        // field.
        auto *from = w.findChild<QWidget *>(QStringLiteral("DateEdit1"));
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(from, first);
        QTest::keyClick(from, Qt::Key_Tab);
        if (!last.isEmpty()) {
            QCOMPARE(test::focused()->objectName(), QStringLiteral("DateEdit2"));
            test::type(last);
            test::key(Qt::Key_Tab);
        }
        auto *show = w.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        auto *print = w.findChild<QPushButton *>(QStringLiteral("SpeedButton2"));
        // Alt+T (Tampil Data) and Alt+C (Cetak) are pressed from wherever focus is. Both run in
        // one capture, so printed is empty unless Cetak opens a preview.
        const QStringList printed = previewTexts([&] {
            test::altKey(test::focused(), Qt::Key_T, show);
            test::altKey(test::focused(), Qt::Key_C, print);
        });
        if (said.isEmpty()) {
            QCOMPARE(f.messages.texts(), QStringList());
            // With no range typed, all three suppliers S1 to S3 are listed.
            QCOMPARE(column(*w.partnerModel(), 0), (QStringList{"S1", "S2", "S3"}));
            QVERIFY(printed.contains(QStringLiteral("Periode : 01/03/2007 s/d 31/03/2007")));
            return;
        }
        QVERIFY(!f.messages.texts().isEmpty());
        // The message may be shown more than once, once for each button, but every time it must be
        // the expected text.
        for (const QString &text : f.messages.texts())
            QCOMPARE(text, said);
        // Focus is expected back on the field named by the row: DateEdit1 for a bad first date,
        // otherwise DateEdit2.
        QCOMPARE(test::focused()->objectName(), caret);
        QCOMPARE(w.partnerModel()->rowCount(), 0);
        QCOMPARE(printed, QStringList());
    }
};

STOK_TEST_MAIN(TestInquiryWindows)
#include "tst_inquirywindows.moc"
