/*
 * Drives the print preview window `TfmPreview` through its widgets and keys, using a 324-row
 * report that the tests expect to fill twelve pages. Before each test, `init` builds a fresh
 * preview sized 900×700 and waits until it is exposed. `cleanup` destroys it, so every test starts
 * on page 1 in 100 % mode. The helpers find children by object name, and `target` turns a data-row
 * name into the widget that receives the keys, so one test body covers the viewer and both line
 * edits. Printing, file choice and progress go through `setPrinterSetup`, `setFileChooser` and
 * `setProgressWatch` callbacks, so no real dialog opens and output lands in a `QTemporaryDir`.
 */
#include "reports/preview/tfmpreview.h"
#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace stok;
using namespace stok::reports;

namespace {

// Twelve pages of numbered rows.
Report numberedReport()
{
    // Each of the 12 × 27 rows gets a 10 mm detail band on A4. `opensOnTheFirstPageAt100Percent`
    // expects exactly 12 pages from this, so changing the page, band height or row count changes
    // every page-number check in the file.
    Report report;
    report.title = QStringLiteral("Angka");
    report.layout.page = PageSetup::a4();
    report.layout.detail.height = 10;
    report.layout.detail.field({0, 0, 40, 10}, QStringLiteral("n"));
    QList<QVariantList> rows;
    for (int i = 1; i <= 12 * 27; ++i)
        rows.append(QVariantList{i});
    report.rows = RowSet({QStringLiteral("n")}, rows);
    return report;
}

// Counts the raw occurrences of "/Type /Page" followed by a newline, so the "/Type /Pages" tree
// node is not counted because its next byte is 's'. A file that cannot be opened returns -1, which
// fails any comparison with a real page count.
int pdfPageCount(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(file.readAll().count("/Type /Page\n"));
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private:
    // Owned here so that `cleanup` and `showPreviewOpensMaximised` can destroy the window with
    // `reset()` before the next window is made.
    std::unique_ptr<TfmPreview> m_preview;

    // `qFatal` aborts the whole test run, not just the current test, when a widget with that
    // object name is missing.
    template <typename T> T *child(const char *name) const
    {
        T *w = m_preview->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QLineEdit *pageEdit() const { return child<QLineEdit>("mskPreviewPage"); }
    QLineEdit *percentEdit() const { return child<QLineEdit>("mskPreviewPercentage"); }
    QScrollArea *viewer() const { return child<QScrollArea>("ppViewer1"); }
    // Takes the first `QStatusBar` found and uses it without a null check; the preview is expected
    // to have exactly one.
    QString status() const { return m_preview->findChild<QStatusBar *>()->currentMessage(); }
    // The order is whole page, page width, 100 %; for example {false, false, true} means the 100 %
    // mode is chosen, and all false means a typed or keypad zoom.
    QList<bool> zoomButtons() const
    {
        return {child<QToolButton>("spbPreviewWhole")->isChecked(),
                child<QToolButton>("spbPreviewWidth")->isChecked(),
                child<QToolButton>("spbPreview100Percent")->isChecked()};
    }
    // Any name other than "window" or "page field" falls through to the percentage field, which is
    // how the "percent field" rows reach it.
    QWidget *target(const QString &name) const
    {
        if (name == u"window")
            return viewer();
        return name == u"page field" ? pageEdit() : percentEdit();
    }

private Q_SLOTS:
    void init()
    {
        m_preview = std::make_unique<TfmPreview>(numberedReport());
        m_preview->resize(900, 700);
        m_preview->show();
        // The viewer's geometry and scroll bars are only meaningful once the window is exposed,
        // and several tests read them straight away.
        QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    }
    void cleanup() { m_preview.reset(); }

    void opensOnTheFirstPageAt100Percent()
    {
        QCOMPARE(m_preview->windowTitle(), QStringLiteral("Pratinjau Cetak"));
        QCOMPARE(m_preview->document().pageCount(), 12);
        QCOMPARE(pageEdit()->text(), QStringLiteral("1"));
        QCOMPARE(percentEdit()->text(), QStringLiteral("100"));
        QCOMPARE(pageEdit()->maxLength(), 5);
        QCOMPARE(percentEdit()->maxLength(), 5);
        QCOMPARE(zoomButtons(), (QList<bool>{false, false, true}));
        QCOMPARE(status(), QStringLiteral("Halaman 1 dari 12"));
        QCOMPARE(child<QToolButton>("spbPreviewPrint")->toolTip(), QStringLiteral("Cetak Laporan"));
        QCOMPARE(child<QToolButton>("spbPreviewNext")->toolTip(),
                 QStringLiteral("Halaman Berikutnya"));
        QCOMPARE(child<QToolButton>("spbPreviewClose")->text(), QStringLiteral("Tutup"));
    }

    void viewerPaintsTheCurrentPage()
    {
        // Grabs the widget inside the scroll area, which is the painted page, not the viewport;
        // both grabs must have the same size because every page of this report has the same paper
        // size.
        const QImage first = viewer()->widget()->grab().toImage();
        m_preview->goToPage(2);
        const QImage second = viewer()->widget()->grab().toImage();
        QCOMPARE(first.size(), second.size());
        QVERIFY(first != second);
        // Inside the white paper, past the grey border around it.
        const QRect paper = first.rect().adjusted(12, 12, -12, -12);
        // Counts pixels whose grey level is below 64. More than 100 of them on white paper means
        // glyphs were painted, not just a blank sheet.
        int dark = 0;
        for (int y = paper.top(); y <= paper.bottom(); ++y) {
            for (int x = paper.left(); x <= paper.right(); ++x)
                dark += qGray(first.pixel(x, y)) < 64;
        }
        QVERIFY2(dark > 100, "the page's text is drawn");
    }

    // Maximised on the first page, as large as still shows the page's full
    // width: 100 % where it fits, else the page width. Offscreen there is no
    // window manager, and the screen is narrower than A4 at 100 %.
    void showPreviewOpensMaximised()
    {
        // Drops the window made by `init` so that the only modal widget is the one `showPreview`
        // opens.
        m_preview.reset();
        bool checked = false;
        // `showPreview` blocks in a modal loop, so the checks run from a zero-delay timer that
        // fires inside that loop. `reject()` then ends the loop so the call returns and `checked`
        // can be verified.
        QTimer::singleShot(0, this, [&] {
            auto *preview = qobject_cast<TfmPreview *>(QApplication::activeModalWidget());
            QVERIFY(preview);
            auto *viewer = preview->findChild<QScrollArea *>(QStringLiteral("ppViewer1"));
            // The frame may fall short of the available width by up to 8 pixels and still count as
            // maximised.
            const int room = preview->screen()->availableGeometry().width();
            checked = preview->isMaximized() && preview->currentPage() == 1 &&
                      preview->frameGeometry().width() >= room - 8 &&
                      viewer->horizontalScrollBar()->maximum() == 0 &&
                      viewer->widget()->width() > viewer->viewport()->width() * 9 / 10 &&
                      preview->zoomPercent() <= 100;
            preview->reject();
        });
        showPreview(numberedReport(), nullptr);
        QVERIFY(checked);
    }

    // Until a zoom is chosen the page shows at 100 %, or at its width where
    // the window is narrower; a zoom chosen stays whatever the window does.
    void opensAsWideAsThePageFits_data()
    {
        // `full` says whether the 1123-pixel landscape page fits at 100 % in that window width:
        // 1000 is too narrow, 1300 is wide enough.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("full");
        // The toolbar keeps the window 900 pixels wide at least: the page is
        // A4 landscape, 1123 pixels wide at 100 %.
        QTest::newRow("narrow") << 1000 << false;
        QTest::newRow("wide") << 1300 << true;
    }
    void opensAsWideAsThePageFits()
    {
        QFETCH(int, width);
        QFETCH(bool, full);
        Report landscape = numberedReport();
        landscape.layout.page = PageSetup::a4(QPageLayout::Landscape);
        m_preview = std::make_unique<TfmPreview>(landscape);
        m_preview->resize(900, 700);
        m_preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
        // The window is first shown at 900 and then resized. `qWaitFor` polls because the new
        // width can arrive after `resize` returns.
        m_preview->resize(width, 700);
        QVERIFY(QTest::qWaitFor([&] { return m_preview->width() == width; }));
        QCOMPARE(viewer()->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(m_preview->zoomPercent() == 100, full);
        QVERIFY(m_preview->zoomPercent() <= 100);
        // A narrow window falls back to the width mode ({false, true, false}); a wide one keeps
        // 100 % ({false, false, true}).
        QCOMPARE(zoomButtons(), (QList<bool>{false, !full, full}));
        QCOMPARE(percentEdit()->text(), QString::number(m_preview->zoomPercent()));
        // Once 100 % is chosen explicitly, shrinking the window back to the narrow width must not
        // switch to the width mode again.
        QTest::mouseClick(child<QToolButton>("spbPreview100Percent"), Qt::LeftButton);
        m_preview->resize(1000, 700);
        QVERIFY(QTest::qWaitFor([&] { return m_preview->width() == 1000; }));
        QCOMPARE(m_preview->zoomPercent(), 100);
        QCOMPARE(zoomButtons(), (QList<bool>{false, false, true}));
    }

    void pageKeys_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // Six key cases for each of the three targets gives 18 rows; starts at page 12 or 1 check
        // that the page is clamped instead of running past either end.
        for (const char *where : {"window", "page field", "percent field"}) {
            const QString w = QString::fromLatin1(where);
            QTest::addRow("%s: ctrl+page down", where) << w << 5 << int(Qt::Key_PageDown) << 6;
            QTest::addRow("%s: ctrl+page up", where) << w << 5 << int(Qt::Key_PageUp) << 4;
            QTest::addRow("%s: ctrl+home", where) << w << 5 << int(Qt::Key_Home) << 1;
            QTest::addRow("%s: ctrl+end", where) << w << 5 << int(Qt::Key_End) << 12;
            QTest::addRow("%s: past the last", where) << w << 12 << int(Qt::Key_PageDown) << 12;
            QTest::addRow("%s: before the first", where) << w << 1 << int(Qt::Key_PageUp) << 1;
        }
    }
    void pageKeys()
    {
        QFETCH(QString, where);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        m_preview->goToPage(start);
        // Only Ctrl with these keys turns pages; without Ctrl the same keys scroll the viewer, as
        // `scrollKeys` checks.
        QTest::keyClick(target(where), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(m_preview->currentPage(), expected);
        QCOMPARE(pageEdit()->text(), QString::number(expected));
        QCOMPARE(status(), QStringLiteral("Halaman %1 dari 12").arg(expected));
    }

    void scrollKeys_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addRow("window") << "window";
        QTest::addRow("page field") << "page field";
        QTest::addRow("percent field") << "percent field";
    }
    void scrollKeys()
    {
        QFETCH(QString, where);
        // At 300 % the A4 page overflows the viewport both ways, so each scroll step has room to
        // move.
        m_preview->setZoomPercent(300);
        QWidget *w = target(where);
        QScrollBar *v = viewer()->verticalScrollBar();
        QScrollBar *h = viewer()->horizontalScrollBar();
        const int height = viewer()->viewport()->height();
        const int width = viewer()->viewport()->width();
        // More than three viewport heights of range leaves room for two full steps down without
        // reaching the end.
        QVERIFY(v->maximum() > 3 * height);
        QVERIFY(h->maximum() > width);

        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(v->value(), height);
        // A Down arrow moves one whole viewport height, the same as PageDown, so the value goes
        // from one height to two.
        QTest::keyClick(w, Qt::Key_Down);
        QCOMPARE(v->value(), 2 * height);
        QTest::keyClick(w, Qt::Key_Up);
        QCOMPARE(v->value(), height);
        QTest::keyClick(w, Qt::Key_PageUp);
        QCOMPARE(v->value(), 0);
        // A Right arrow moves one viewport width, capped at the scroll bar's maximum when the page
        // is narrower than that.
        QTest::keyClick(w, Qt::Key_Right);
        QCOMPARE(h->value(), qMin(width, h->maximum()));
        QTest::keyClick(w, Qt::Key_Left);
        QCOMPARE(h->value(), 0);
        // None of the plain keys may turn a page.
        QCOMPARE(m_preview->currentPage(), 1);
    }

    void keypadZoomsByFive()
    {
        // The keypad plus steps the zoom by 5 (100 to 105), and the mode buttons all clear because
        // 105 is neither fit mode nor 100 %.
        QTest::keyClick(viewer(), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(m_preview->zoomPercent(), 105);
        QCOMPARE(percentEdit()->text(), QStringLiteral("105"));
        QCOMPARE(zoomButtons(), (QList<bool>{false, false, false}));
        // Keypad minus pressed in either line edit zooms (105 to 100 to 95) instead of typing into
        // it; the page field keeps "1".
        QTest::keyClick(pageEdit(), Qt::Key_Minus, Qt::KeypadModifier);
        QTest::keyClick(percentEdit(), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(m_preview->zoomPercent(), 95);
        QCOMPARE(pageEdit()->text(), QStringLiteral("1"));

        // The plus key of the main keyboard is only typed.
        percentEdit()->setFocus();
        // This key goes into the text and takes effect only on Return, so the zoom stays at 95.
        QTest::keyClick(percentEdit(), Qt::Key_Plus);
        QCOMPARE(m_preview->zoomPercent(), 95);
        QCOMPARE(percentEdit()->text(), QStringLiteral("95+"));
    }

    void percentageField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << "250" << 250;
        // Text that is not a number, and an empty field, fall back to 100. Below `MinZoom` or
        // above `MaxZoom` the value is clamped, and "99999" still fits the field's five-character
        // limit.
        QTest::newRow("letters") << "abc" << 100;
        QTest::newRow("empty") << "" << 100;
        QTest::newRow("too small") << "5" << TfmPreview::MinZoom;
        QTest::newRow("too large") << "99999" << TfmPreview::MaxZoom;
    }
    void percentageField()
    {
        QFETCH(QString, typed);
        QFETCH(int, expected);
        // Starting in whole-page mode, which is under 100 % for this page, shows that the fallback
        // value 100 comes from the field's rule and not from the zoom already in use.
        m_preview->setZoomMode(TfmPreview::ZoomMode::WholePage);
        QLineEdit *field = percentEdit();
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(m_preview->zoomPercent(), expected);
        QCOMPARE(field->text(), QString::number(expected));
        QCOMPARE(zoomButtons(), (QList<bool>{false, false, false}));
        // Return in the field must apply the value and not act as the dialog's default button and
        // close the window.
        QVERIFY(m_preview->isVisible());
    }

    void pageField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("page") << "7" << 7;
        // Numbers past either end are clamped to 1 or 12. Text that is not a number leaves the
        // page at 3 and puts "3" back in the field.
        QTest::newRow("past the end") << "99" << 12;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("letters stay") << "x" << 3;
    }
    void pageField()
    {
        QFETCH(QString, typed);
        QFETCH(int, expected);
        m_preview->goToPage(3);
        QLineEdit *field = pageEdit();
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(m_preview->currentPage(), expected);
        QCOMPARE(field->text(), QString::number(expected));
    }

    void zoomButtonsFitThePage()
    {
        // The viewport size is taken before any zoom change, so the size checks after each click
        // compare against the same space.
        const QSize room = viewer()->viewport()->size();
        QTest::mouseClick(child<QToolButton>("spbPreviewWhole"), Qt::LeftButton);
        QCOMPARE(zoomButtons(), (QList<bool>{true, false, false}));
        QVERIFY(m_preview->zoomPercent() < 100);
        QCOMPARE(percentEdit()->text(), QString::number(m_preview->zoomPercent()));
        // In whole-page mode no vertical scroll range is left; the height check below also covers
        // a page shorter than the viewport.
        QCOMPARE(viewer()->verticalScrollBar()->maximum(), 0);
        QVERIFY(viewer()->widget()->height() <= room.height());

        QTest::mouseClick(child<QToolButton>("spbPreviewWidth"), Qt::LeftButton);
        QCOMPARE(zoomButtons(), (QList<bool>{false, true, false}));
        QCOMPARE(viewer()->horizontalScrollBar()->maximum(), 0);
        QVERIFY(viewer()->widget()->width() > room.width() * 9 / 10);

        QTest::mouseClick(child<QToolButton>("spbPreview100Percent"), Qt::LeftButton);
        QCOMPARE(zoomButtons(), (QList<bool>{false, false, true}));
        QCOMPARE(m_preview->zoomPercent(), 100);
    }

    void navigationButtons()
    {
        QTest::mouseClick(child<QToolButton>("spbPreviewLast"), Qt::LeftButton);
        QCOMPARE(m_preview->currentPage(), 12);
        QTest::mouseClick(child<QToolButton>("spbPreviewPrior"), Qt::LeftButton);
        QCOMPARE(m_preview->currentPage(), 11);
        QTest::mouseClick(child<QToolButton>("spbPreviewFirst"), Qt::LeftButton);
        QCOMPARE(m_preview->currentPage(), 1);
        QTest::mouseClick(child<QToolButton>("spbPreviewNext"), Qt::LeftButton);
        QCOMPARE(m_preview->currentPage(), 2);
    }

    // Runs Escape from each of the same three targets as `scrollKeys`.
    void escapeCloses_data() { scrollKeys_data(); }
    void escapeCloses()
    {
        QFETCH(QString, where);
        QTest::keyClick(target(where), Qt::Key_Escape);
        QVERIFY(!m_preview->isVisible());
        // Escape goes through `reject()`, so the dialog result is `Rejected`, not just hidden.
        QCOMPARE(m_preview->result(), int(QDialog::Rejected));
    }

    void printsEveryPage()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("printed.pdf"));
        // Returning true lets the print go ahead with a printer redirected to a PDF file, so the
        // pages printed can be counted afterwards.
        m_preview->setPrinterSetup([&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        QTest::mouseClick(child<QToolButton>("spbPreviewPrint"), Qt::LeftButton);
        QCOMPARE(pdfPageCount(file), 12);
        // After printing, the status goes back to the page position.
        QCOMPARE(status(), QStringLiteral("Halaman 1 dari 12"));
    }

    void escapeWhilePrintingCancelsAndStaysOpen()
    {
        QTemporaryDir dir;
        QString closeText;
        bool fieldsEnabled = true;
        m_preview->setPrinterSetup([&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("cancelled.pdf")));
            // This timer is armed from within the printer setup, so it fires from events processed
            // while pages are being printed. It records the busy state and then presses Escape
            // during the run.
            QTimer::singleShot(0, this, [&] {
                closeText = child<QToolButton>("spbPreviewClose")->text();
                fieldsEnabled = pageEdit()->isEnabled() || percentEdit()->isEnabled();
                QTest::keyClick(viewer(), Qt::Key_Escape);
            });
            return true;
        });
        m_preview->print();
        // While busy, the close button reads "Batal" and both line edits are disabled; once
        // printing stops, the window stays open, the caption goes back to "Tutup" and the fields
        // come back.
        QCOMPARE(closeText, QStringLiteral("Batal"));
        QVERIFY(!fieldsEnabled);
        QVERIFY(m_preview->isVisible());
        QVERIFY(!m_preview->isBusy());
        QCOMPARE(status(), QStringLiteral("Pencetakan dibatalkan"));
        QCOMPARE(child<QToolButton>("spbPreviewClose")->text(), QStringLiteral("Tutup"));
        QVERIFY(pageEdit()->isEnabled() && percentEdit()->isEnabled());
    }

    void printDialogCancelledPrintsNothing()
    {
        bool asked = false;
        // Returning false stands for cancelling the print dialog: nothing is printed and the
        // status is left unchanged.
        m_preview->setPrinterSetup([&](QPrinter &) {
            asked = true;
            return false;
        });
        m_preview->print();
        QVERIFY(asked);
        QCOMPARE(status(), QStringLiteral("Halaman 1 dari 12"));
    }

    void savesPdfCsvAndExcel()
    {
        QTemporaryDir dir;
        QString file;
        QStringList asked;
        // The chooser records caption, filter and suggested name joined by '|', and returns
        // whatever `file` holds at that moment, so each export below sets `file` before its click.
        m_preview->setFileChooser(
            [&](const QString &caption, const QString &filter, const QString &name) {
                asked.append(caption + u'|' + filter + u'|' + name);
                return file;
            });
        file = dir.filePath(QStringLiteral("angka.pdf"));
        QTest::mouseClick(child<QToolButton>("spbSavePdf"), Qt::LeftButton);
        QCOMPARE(pdfPageCount(file), 12);
        QCOMPARE(status(), QStringLiteral("Tersimpan di %1").arg(file));

        file = dir.filePath(QStringLiteral("angka.csv"));
        QTest::mouseClick(child<QToolButton>("spbExportCsv"), Qt::LeftButton);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The CSV has one CRLF-terminated line per row plus one more, 325 in all.
        QCOMPARE(csv.readAll().count("\r\n"), 12 * 27 + 1);

        file = dir.filePath(QStringLiteral("angka.xlsx"));
        QToolButton *excel = child<QToolButton>("spbExportXlsx");
        QCOMPARE(excel->text(), QStringLiteral("Ekspor Excel"));
        QTest::mouseClick(excel, Qt::LeftButton);
        QFile xlsx(file);
        QVERIFY(xlsx.open(QIODevice::ReadOnly));
        // An xlsx file is a zip package, so it must begin with the zip local-header signature.
        QVERIFY(xlsx.readAll().startsWith("PK\x03\x04"));
        QCOMPARE(status(), QStringLiteral("Tersimpan di %1").arg(file));
        // Each suggested name is the report title followed by the format's suffix.
        QCOMPARE(asked, (QStringList{"Simpan sebagai PDF|PDF (*.pdf)|Angka.pdf",
                                     "Ekspor CSV|CSV (*.csv)|Angka.csv",
                                     "Ekspor Excel|Excel (*.xlsx)|Angka.xlsx"}));

        file.clear(); // the dialog was cancelled
        QTest::mouseClick(excel, Qt::LeftButton);
        // With an empty path nothing is written, and the status still shows the earlier Excel
        // save.
        QCOMPARE(status(),
                 QStringLiteral("Tersimpan di %1").arg(dir.filePath(QStringLiteral("angka.xlsx"))));
    }

    // A long export shows its progress; "Batal" in the progress dialog, or
    // Escape in the window, stops it between two pages or rows, and no file
    // is left, not even a part of one.
    void cancelledExportLeavesNoFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("escape");
        // Three export buttons times two ways to cancel gives six rows.
        for (const bool escape : {false, true}) {
            const char *how = escape ? "escape" : "batal";
            QTest::addRow("pdf, %s", how) << "spbSavePdf"
                                          << ".pdf" << escape;
            QTest::addRow("csv, %s", how) << "spbExportCsv"
                                          << ".csv" << escape;
            QTest::addRow("excel, %s", how) << "spbExportXlsx"
                                            << ".xlsx" << escape;
        }
    }
    void cancelledExportLeavesNoFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, suffix);
        QFETCH(bool, escape);
        QTemporaryDir dir;
        m_preview->setFileChooser([&](const QString &, const QString &, const QString &) {
            return dir.filePath(QStringLiteral("angka") + suffix);
        });
        int stoppedAt = -1;
        bool shown = false;
        QString closeText;
        m_preview->setProgressWatch([&](QProgressDialog &progress) {
            // A zero minimum duration makes the dialog show at once, so `shown` can be true even
            // for a short run.
            progress.setMinimumDuration(0);
            auto *bar = progress.findChild<QProgressBar *>();
            connect(bar, &QProgressBar::valueChanged, &progress, [&](int value) {
                // Acts only once, at the first value of 2 or more; `stoppedAt` blocks any further
                // triggers.
                if (value < 2 || stoppedAt >= 0)
                    return;
                stoppedAt = value;
                // Pressed once the run looks at its events again.
                QMetaObject::invokeMethod(
                    &progress,
                    [&] {
                        shown = progress.isVisible();
                        closeText = child<QToolButton>("spbPreviewClose")->text();
                        if (escape)
                            QTest::keyClick(viewer(), Qt::Key_Escape);
                        else
                            QTest::mouseClick(progress.findChild<QPushButton *>(), Qt::LeftButton);
                    },
                    Qt::QueuedConnection);
            });
        });
        QTest::mouseClick(child<QToolButton>(qPrintable(button)), Qt::LeftButton);
        // Stopping at exactly 2 means the bar went through 2 rather than jumping past it.
        QCOMPARE(stoppedAt, 2);
        QVERIFY(shown);
        QCOMPARE(closeText, QStringLiteral("Batal"));
        // Hidden files are listed too, so a partial or hidden temporary file left by the cancelled
        // export would fail this check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(status(), QStringLiteral("Ekspor dibatalkan"));
        QVERIFY(m_preview->isVisible());
        QVERIFY(!m_preview->isBusy());
        // After cancelling, the button that started the export is enabled again and the preview is
        // no longer busy.
        QVERIFY(child<QToolButton>(qPrintable(button))->isEnabled());
        QCOMPARE(child<QToolButton>("spbPreviewClose")->text(), QStringLiteral("Tutup"));
    }
};

STOK_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
