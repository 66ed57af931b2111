#pragma once

#include "reports/engine/document.h"
#include "reports/engine/report.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPrinter;
class QProgressDialog;
class QScrollArea;
class QStatusBar;
class QToolButton;

namespace stok::reports {

class PageView;

// The window in which every report shows its pages before printing, saving as
// PDF or exporting its rows as CSV or as a spreadsheet.
class TfmPreview final : public QDialog
{
    Q_OBJECT

public:
    enum class ZoomMode { WholePage, PageWidth, Actual, Custom };
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 500;

    explicit TfmPreview(const Report &report, QWidget *parent = nullptr);
    // Pages laid out elsewhere (labels): printed and saved as PDF, without rows to export.
    TfmPreview(const QString &title, Document document, QWidget *parent = nullptr);
    ~TfmPreview() override;

    const Document &document() const { return m_document; }
    int currentPage() const { return m_page + 1; }
    int zoomPercent() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }
    // While a print or an export runs.
    bool isBusy() const { return m_busy; }

    // Clamped to the document's pages.
    void goToPage(int page);
    void setZoomMode(ZoomMode mode);
    // Clamped to MinZoom..MaxZoom; releases the zoom buttons.
    void setZoomPercent(int percent);

    // Each shows its progress page by page or row by row; the progress
    // dialog's "Batal", Escape and Close stop it between two. A stopped
    // export leaves no file, nor changes one that was there.
    void print();
    void saveAsPdf();
    void exportCsv();
    void exportXlsx();
    void cancelRun();

    // Seams for tests: the system print dialog, the file dialog, and the
    // progress dialog of each run as it starts (by default it shows only
    // when the run looks like taking longer than half a second).
    using PrinterSetup = std::function<bool(QPrinter &printer)>;
    using FileChooser = std::function<QString(const QString &caption, const QString &filter,
                                              const QString &suggestedName)>;
    using ProgressWatch = std::function<void(QProgressDialog &progress)>;
    void setPrinterSetup(PrinterSetup setup) { m_printerSetup = std::move(setup); }
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    void setProgressWatch(ProgressWatch watch) { m_progressWatch = std::move(watch); }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TfmPreview(const Report &report, Document document, QWidget *parent);
    QToolButton *addButton(const QString &name, const QString &text, const QString &hint);
    bool handleKey(QKeyEvent *event);
    void scrollBy(int dx, int dy);
    int fittedZoom(ZoomMode mode) const;
    // Until a zoom is chosen: 100 %, or the page width where the view is
    // narrower than the page at 100 %, so every column shows unscrolled.
    void fitOpeningZoom();
    void applyZoom(int percent);
    void setBusy(bool busy);
    // Runs `work` over `steps` pages or rows with a progress dialog whose
    // label is `label` with the step's number and the count; false when it
    // was stopped or failed.
    using Step = std::function<bool(qsizetype index)>;
    bool runSteps(const QString &label, qsizetype steps,
                  const std::function<bool(const Step &)> &work);
    // Asks for a file, writes it step by step and shows how that went.
    void
    exportFile(const QString &caption, const QString &filter, const QString &suffix,
               const QString &label, qsizetype steps,
               const std::function<bool(const QString &file, QString *error, const Step &)> &write);
    void showStatus(const QString &text);
    void showPageStatus();
    void refresh();

    Report m_report;
    Document m_document;
    int m_page = 0;
    int m_zoom = 100;
    ZoomMode m_mode = ZoomMode::Actual;
    bool m_zoomChosen = false;
    bool m_busy = false;
    bool m_cancelRequested = false;
    PrinterSetup m_printerSetup;
    FileChooser m_fileChooser;
    ProgressWatch m_progressWatch;

    QWidget *m_toolbar = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_whole = nullptr;
    QToolButton *m_width = nullptr;
    QToolButton *m_actual = nullptr;
    QToolButton *m_close = nullptr;
    QLineEdit *m_pageField = nullptr;
    QLineEdit *m_percentField = nullptr;
    QScrollArea *m_viewer = nullptr;
    PageView *m_view = nullptr;
    QStatusBar *m_status = nullptr;
};

// Shows the report's pages maximised, at 100 % or as wide as the page fits,
// until the window is closed.
void showPreview(const Report &report, QWidget *parent);
void showPreview(const QString &title, Document document, QWidget *parent);

} // namespace stok::reports
