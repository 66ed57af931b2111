/*
 * Drives ReportWindow through its access-code registration, its previews, its status choice, its
 * number and date fields, and its keyboard path. init pins the clock to 15 March 2007 at 08:00, so
 * "today" in a fresh window is known, and cleanup unpins it. Most tests build a Fixture, which
 * fills a firm database with the period rows and opens one period report on March 2007. It
 * installs a DialogRunner hook, so modal dialogs are recorded instead of run. Assertions then read
 * the recorded dialog class names, the texts of each preview's first page, and the messages
 * collected by RecordingMessages.
 */
#include "core/clock.h"
#include "core/fixed4.h"
#include "reports/preview/tfmpreview.h"
#include "reports/window/reportwindow.h"
#include "shell/dialogrunner.h"
#include "shell/session.h"
#include "shell/windowregistry.h"
#include "testmain.h"

#include "guitest.h"
#include "periodfixture.h"
#include "recordingmessages.h"
#include "testdatabase.h"
#include "widgets/dateedit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace stok;
using namespace stok::reports;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// The fixture firm with one report window open on March 2007; the modal
// dialogs it opens (preview, browse) are recorded and answered by `answer`.
struct Fixture
{
    Fixture(Backend backend, QStringView report)
        : t(backend, TestDatabase::Content::Firm)
        , env{t.db(), session, messages}
    {
        test::addPeriodFixture(t.db());
        // In place of running the dialog, the hook records its class name and, for a TfmPreview,
        // the texts of its first page. It returns `answer` as the result, so no test waits on a
        // modal loop.
        DialogRunner::setHook([this](QDialog &dialog) {
            opened.append(QString::fromLatin1(dialog.metaObject()->className()));
            if (auto *preview = qobject_cast<TfmPreview *>(&dialog))
                previewTexts.append(preview->document().pages.front().texts());
            return answer;
        });
        // The report name must match a registered period report, since the lookup result is
        // dereferenced directly.
        window = std::make_unique<ReportWindow>(env, *findPeriodReport(report));
        window->show();
        // The whole of March 2007 replaces the clock's default of 15 March on both dates.
        window->from()->setDate(QDate(2007, 3, 1));
        window->to()->setDate(QDate(2007, 3, 31));
    }
    // The hook captures `this`, so it is cleared before the fixture's members go away.
    ~Fixture() { DialogRunner::setHook({}); }

    TestDatabase t;
    Session session;
    RecordingMessages messages;
    // Env is built from t, session and messages in the initializer list, so those three must stay
    // declared above it.
    Env env;
    std::unique_ptr<ReportWindow> window;
    QStringList opened;
    QList<QStringList> previewTexts;
    // Rejected by default, so a browse window behaves as if cancelled.
    int answer = QDialog::Rejected;
};

} // namespace

class TestReportWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // All dates a window shows by default come from this clock.
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(8, 0)); });
    }
    // An empty function unpins the clock so other tests see real time.
    void cleanup() { Clock::set({}); }

    // Each report window hangs behind its access code as a dialog, captioned
    // as the menu names it, today in both dates and the first page chosen.
    void opensBehindItsAccessCode_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("pages");
        QTest::addRow("31") << 31 << QStringLiteral("Laporan Pembelian")
                            << QStringList{"No Bukti", "Barang", "Supplier", "Tanggal"};
        QTest::addRow("32") << 32 << QStringLiteral("Laporan Penjualan")
                            << QStringList{"No Bukti", "Barang", "Customer", "Tanggal"};
        QTest::addRow("38") << 38 << QStringLiteral("Laporan SO")
                            << QStringList{"No Bukti", "Barang", "Customer", "Tanggal",
                                           "Controller"};
        QTest::addRow("58") << 58 << QStringLiteral("Laporan Koreksi Barang Rakit II")
                            << QStringList{"No Bukti", "Barang", "Tanggal"};
    }
    void opensBehindItsAccessCode()
    {
        QFETCH(int, access);
        QFETCH(QString, caption);
        QFETCH(QStringList, pages);
        // The WindowRegistry singleton has to be filled before any access code can be found.
        registerWindows();
        const WindowRegistry::Entry *entry = WindowRegistry::instance().find(access);
        QVERIFY(entry && entry->create);
        QCOMPARE(entry->kind, WindowRegistry::Kind::Dialog);
        // A schema-only database is enough here, since opening the window reads no rows.
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        Session session;
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        std::unique_ptr<QWidget> widget(entry->create(env, nullptr));
        auto *window = qobject_cast<ReportWindow *>(widget.get());
        QVERIFY(window);
        window->show();
        QCOMPARE(window->windowTitle(), caption);
        // Both dates equal the pinned clock's day, not the fixture's March period.
        QCOMPARE(window->from()->date(), QDate(2007, 3, 15));
        QCOMPARE(window->to()->date(), QDate(2007, 3, 15));
        QCOMPARE(window->pages()->currentIndex(), 0);
        QStringList tabs;
        for (int i = 0; i < window->pages()->count(); ++i)
            tabs.append(window->pages()->tabText(i));
        QCOMPARE(tabs, pages);
    }

    // A second preview shows the same title: the caption in capitals once,
    // then the page's suffix.
    void secondPreviewKeepsTheTitle_data() { test::addBackendRows(); }
    void secondPreviewKeepsTheTitle()
    {
        QFETCH(Backend, backend);
        Fixture f(backend, u"laporan-penjualan");
        // Index 2 is the "Customer" page, as the access-32 row lists, which gives the title its
        // "PER CUSTOMER" suffix.
        f.window->pages()->setCurrentIndex(2);
        f.window->previewButton()->click();
        f.window->previewButton()->click();
        QCOMPARE(f.opened, (QStringList{"stok::reports::TfmPreview", "stok::reports::TfmPreview"}));
        // Both recorded previews are checked, so a title that grew on the second click would fail
        // here.
        for (const QStringList &page : std::as_const(f.previewTexts)) {
            QCOMPARE(page.at(1), QStringLiteral("LAPORAN PENJUALAN PER CUSTOMER"));
            QVERIFY(page.contains(QStringLiteral("Periode = 01/03/2007 - 31/03/2007")));
        }
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // Every window previews every one of its kinds, titled by the kind.
    void previewsEveryKind_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("report");
        // One row per backend for each period report.
        for (const Backend b : TestDatabase::backends()) {
            for (const PeriodReport &r : periodReports())
                QTest::addRow("%s %s", TestDatabase::name(b), qPrintable(r.name)) << b << r.name;
        }
    }
    void previewsEveryKind()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, report);
        Fixture f(backend, report);
        const PeriodReport &r = f.window->report();
        for (int kind = 0; kind < int(r.kinds.size()); ++kind) {
            f.window->pages()->setCurrentIndex(kind);
            f.window->previewButton()->click();
            // previewTexts grows once per click, so this proves each page produced exactly one
            // preview.
            QCOMPARE(f.previewTexts.size(), kind + 1);
            // The expected title comes from periodTitle with the current status rather than a
            // fixed string, so every report and kind is covered by one check.
            QCOMPARE(f.previewTexts.last().at(1), periodTitle(r, kind, f.window->status()));
        }
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // The "Tampil" choice goes to the procedure and into the title.
    void statusChoiceReachesTitleAndRows_data() { test::addBackendRows(); }
    void statusChoiceReachesTitleAndRows()
    {
        QFETCH(Backend, backend);
        Fixture f(backend, u"laporan-so");
        QCOMPARE(f.window->status(), 0);
        // Status 1 must show up in the request the window builds, in the title suffix, and in
        // which fixture documents are listed.
        f.window->setStatus(1);
        QCOMPARE(f.window->request().status, 1);
        f.window->previewButton()->click();
        QCOMPARE(f.previewTexts.size(), 1);
        const QStringList &page = f.previewTexts.first();
        QCOMPARE(page.at(1), QStringLiteral("LAPORAN SO PER NO BUKTI (Sudah terproses)"));
        // The expected texts are fixture document numbers: 0000001 must be listed under status 1
        // and 0000003 must not.
        QVERIFY(page.contains(QStringLiteral("0000001/03/SO/2007")));
        QVERIFY(!page.contains(QStringLiteral("0000003/03/SO/2007")));
    }

    // Enter in a number field accepts a document of the period and moves on;
    // a number outside the period opens the browse window, and cancelling it
    // leaves the caret in the field.
    void numberOutsideThePeriodOpensTheBrowseWindow_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("focus");
        for (const Backend b : TestDatabase::backends()) {
            // With the period ending 31 March the typed number is accepted and the caret moves to
            // NoAkhir. Ending it on 4 March sends the same number to the browse window, and since
            // the fixture answers Rejected the caret stays in NoAwal.
            QTest::addRow("%s inside", TestDatabase::name(b))
                << b << QDate(2007, 3, 31) << QStringList() << QStringLiteral("NoAkhir");
            QTest::addRow("%s outside", TestDatabase::name(b))
                << b << QDate(2007, 3, 4) << QStringList{"stok::browse::TFrBrows"}
                << QStringLiteral("NoAwal");
        }
    }
    void numberOutsideThePeriodOpensTheBrowseWindow()
    {
        QFETCH(Backend, backend);
        QFETCH(QDate, to);
        QFETCH(QStringList, opened);
        QFETCH(QString, focus);
        Fixture f(backend, u"laporan-penjualan");
        test::activate(f.window.get());
        f.window->to()->setDate(to);
        QLineEdit *from = f.window->fromField(0);
        from->setFocus();
        // Lower-case input is expected to come back upper-cased in the field.
        QTest::keyClicks(from, QStringLiteral("0000001/03/rq/2007"));
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(f.opened, opened);
        QCOMPARE(test::focused()->objectName(), focus);
        QCOMPARE(from->text(), QStringLiteral("0000001/03/RQ/2007"));
    }

    // A typed date stays as typed until it is left; one that is no day of
    // the calendar is refused there with the caret kept, and "&Preview"
    // shows nothing while it stands.
    void typedDates_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        // 31/02 and 31/04 are not days of the calendar; 29/02/2028 falls in a leap year and must
        // be taken.
        QTest::newRow("Awal 31/02/2026") << "Awal"
                                         << "31/02/2026" << false;
        QTest::newRow("Akhir 31/02/2026") << "Akhir"
                                          << "31/02/2026" << false;
        QTest::newRow("Akhir 31/04/2007") << "Akhir"
                                          << "31/04/2007" << false;
        QTest::newRow("Awal 29/02/2028") << "Awal"
                                         << "29/02/2028" << true;
        QTest::newRow("Akhir 29/02/2028") << "Akhir"
                                          << "29/02/2028" << true;
    }
    void typedDates()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        Fixture f(Backend::SQLite, u"laporan-penjualan");
        // Ending the period on 31 March 2028 keeps an accepted 29 February 2028 from landing after
        // the end date.
        f.window->to()->setDate(QDate(2028, 3, 31));
        test::activate(f.window.get());
        QWidget *edit = f.window->from();
        if (field == u"Akhir") {
            // The end field is reached by Enter from the start field, as a user would reach it.
            test::key(Qt::Key_Return);
            edit = f.window->to();
        }
        QCOMPARE(test::focused(), edit);
        QTest::keyClicks(edit, typed);
        // The raw text is read through the property, because the typed text must stand unchanged
        // until the field is left.
        QCOMPARE(edit->property("text").toString(), typed);
        QTest::keyClick(edit, Qt::Key_Return);
        if (taken) {
            QCOMPARE(f.messages.texts(), QStringList());
            QVERIFY(test::focused() != edit);
            const QDate date = field == u"Awal" ? f.window->from()->date() : f.window->to()->date();
            QCOMPARE(date, QDate(2028, 2, 29));
            return;
        }
        QCOMPARE(f.messages.texts(), QStringList{"Tanggal tidak valid !"});
        QCOMPARE(test::focused(), edit);
        QCOMPARE(edit->property("text").toString(), typed);
        // Alt+P on a refused date repeats the message instead of previewing, so two messages and
        // no dialog are expected, with the caret still in the field.
        test::altKey(edit, Qt::Key_P, f.window->previewButton());
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(f.messages.texts(),
                 (QStringList{"Tanggal tidak valid !", "Tanggal tidak valid !"}));
        QCOMPARE(test::focused(), edit);
    }

    // A period whose end is before its start is said, with the caret on the
    // end, instead of previewing an empty report; every report, every page.
    void endBeforeStartIsSaid_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("page");
        for (const PeriodReport &r : periodReports()) {
            for (int page = 0; page < int(r.kinds.size()); ++page)
                QTest::addRow("%s %d", qPrintable(r.name), page) << r.name << page;
        }
    }
    void endBeforeStartIsSaid()
    {
        QFETCH(QString, report);
        QFETCH(int, page);
        Fixture f(Backend::SQLite, report);
        test::activate(f.window.get());
        f.window->pages()->setCurrentIndex(page);
        f.window->to()->setFocus();
        // Ctrl+A selects the existing date so that typing replaces it.
        test::key(Qt::Key_A, Qt::ControlModifier);
        test::type(QStringLiteral("28/02/2007"));
        test::altKey(test::focused(), Qt::Key_P, f.window->previewButton());
        // 28/02/2007 is a real day and is taken into the field; the refusal only comes on preview,
        // because it lies before the start.
        QCOMPARE(f.window->to()->date(), QDate(2007, 2, 28));
        QCOMPARE(f.opened, QStringList());
        QCOMPARE(f.messages.texts(), QStringList{"Tanggal akhir sebelum tanggal awal !"});
        QCOMPARE(test::focused(), f.window->to());
        // One day is a period.
        f.window->to()->setDate(QDate(2007, 3, 1));
        test::altKey(test::focused(), Qt::Key_P, f.window->previewButton());
        QCOMPARE(f.opened, QStringList{"stok::reports::TfmPreview"});
    }

    // The report of the orders saved over a credit limit hangs behind entry
    // 47 and asks for the period only: Enter walks the dates to "&Preview",
    // which lists the overrides recorded in the period with their total.
    void creditOverridesAskForThePeriodOnly_data() { test::addBackendRows(); }
    void creditOverridesAskForThePeriodOnly()
    {
        QFETCH(Backend, backend);
        registerWindows();
        const WindowRegistry::Entry *entry =
            WindowRegistry::instance().find(Access::CreditLimitReport);
        QVERIFY(entry && entry->create);
        QCOMPARE(entry->kind, WindowRegistry::Kind::Dialog);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        test::addPeriodFixture(t.db());
        // Each override row points at the same SO document with a limit of 1,000,000 and the given
        // excess, parsed as a Fixed4 so the half unit survives.
        const auto record = [&t](int id, const QDateTime &at, const char *customer,
                                 const char *over) {
            t->exec(QStringLiteral("insert into dbPlafondLewat(ID, Waktu, UserID, KodeCust, "
                                   "NoBukti, Urut, Plafond, Lebih) values (:0, :1, 'SA', :2, "
                                   "'0000001/03/SO/2007', 1, :3, :4)"),
                    {id, at, QLatin1String(customer), Fixed4::parse(u"1000000")->toVariant(),
                     Fixed4::parse(QString::fromLatin1(over))->toVariant()});
        };
        // Rows 1 and 2 sit on the first and last days of March. Row 3, at midnight on 1 April,
        // lies outside the period, so its 777.00 must not be listed. The total is 250,000 +
        // 1,250,000.50 = 1,500,000.50.
        record(1, QDateTime(QDate(2007, 3, 1), QTime(8, 0)), "RC01", "250000");
        record(2, QDateTime(QDate(2007, 3, 31), QTime(17, 45)), "RC02", "1250000.5");
        record(3, QDateTime(QDate(2007, 4, 1), QTime(0, 0)), "RC01", "777");
        Session session;
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        QList<QStringList> previews;
        // This hook captures a local list, so it is cleared below before the list is read and
        // before the test returns.
        DialogRunner::setHook([&previews](QDialog &dialog) {
            if (auto *preview = qobject_cast<TfmPreview *>(&dialog))
                previews.append(preview->document().pages.front().texts());
            return int(QDialog::Rejected);
        });
        std::unique_ptr<QWidget> widget(entry->create(env, nullptr));
        auto *window = qobject_cast<ReportWindow *>(widget.get());
        QVERIFY(window);
        test::activate(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Laporan Melebihi Plafond"));
        // The page control is hidden because this report asks for the period only.
        QVERIFY(window->pages()->isHidden());
        window->from()->setDate(QDate(2007, 3, 1));
        window->to()->setDate(QDate(2007, 3, 31));
        QCOMPARE(test::focused(), window->from());
        test::key(Qt::Key_Return);
        QCOMPARE(test::focused(), window->to());
        test::key(Qt::Key_Return);
        QCOMPARE(test::focused(), window->previewButton());
        // Space presses the focused "&Preview" button.
        test::key(Qt::Key_Space);
        DialogRunner::setHook({});
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(previews.size(), 1);
        const QStringList &page = previews.front();
        // The page opens with three lines: the firm name, the title in capitals, and the period
        // line.
        QCOMPARE(page.mid(0, 3), (QStringList{"PT Contoh Niaga", "LAPORAN MELEBIHI PLAFOND",
                                              "Periode = 01/03/2007 - 31/03/2007"}));
        for (const char *text : {"01/03/2007 08:00", "Toko Satu", "250,000.00", "31/03/2007 17:45",
                                 "Toko Dua", "1,250,000.50", "TOTAL", "1,500,000.50"})
            QVERIFY2(page.contains(QLatin1String(text)), text);
        QVERIFY(!page.contains(QStringLiteral("777.00")));
        // Escape closes the window rather than leaving it open behind a preview.
        test::key(Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Enter walks the period to the page control; a page puts the caret in its
    // first field; the second field leads to "&Preview"; Escape closes.
    void keysMoveThroughTheWindow()
    {
        Fixture f(Backend::SQLite, u"laporan-penjualan");
        test::activate(f.window.get());
        f.window->from()->setFocus();
        test::key(Qt::Key_Return);
        QCOMPARE(test::focused(), f.window->to());
        test::key(Qt::Key_Return);
        QCOMPARE(test::focused(), f.window->pages()->tabBar());
        // Choosing a page moves the caret into that page's first field without another key.
        f.window->pages()->setCurrentIndex(2);
        QCOMPARE(test::focused(), f.window->fromField(2));
        // Lower-case "rc01" must reach the request as "RC01".
        test::type(QStringLiteral("rc01"));
        test::key(Qt::Key_Return);
        QCOMPARE(test::focused(), f.window->toField(2));
        test::type(QStringLiteral("RC02"));
        test::key(Qt::Key_Return);
        QCOMPARE(test::focused(), f.window->previewButton());
        QCOMPARE(f.window->request().code1, QStringLiteral("RC01"));
        QCOMPARE(f.window->request().code2, QStringLiteral("RC02"));
        // Existing codes open no browse window, and Enter on the second field only moves to
        // "&Preview" without previewing.
        QVERIFY(f.opened.isEmpty());
        test::key(Qt::Key_Escape);
        QVERIFY(!f.window->isVisible());
    }
};

STOK_TEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
