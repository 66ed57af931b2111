/*
 * A print-preview dialog that draws one page at a time of a paginated Document at a chosen zoom
 * inside a scroll area, and that prints, saves to PDF or exports the report's rows. The page
 * (m_page, 0-based), the zoom percent and the zoom mode change only through goToPage and
 * applyZoom. Both of these end in refresh, which resizes the page view and rewrites the page
 * field, percent field and status bar. Printing and saving run through runSteps, which shows
 * progress, marks the dialog busy and checks a cancel flag at each step. While a run is busy,
 * Close, Escape and Batal only set that flag.
 */
#include "reports/preview/tfmpreview.h"

#include "shell/dialogrunner.h"

#include "reports/engine/output.h"
#include "reports/engine/paginator.h"
#include "reports/engine/tableexport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace stok::reports {

namespace {

constexpr int kPageGap = 12; // pixels of grey around the page
// A run that looks like taking longer shows its progress dialog.
constexpr int kProgressDelayMs = 500;
// How often in a run the progress dialog counts and events are seen.
constexpr int kProgressUpdates = 200;

} // namespace

// Paints the current page at the current zoom.
class PageView final : public QWidget
{
public:
    // The page view never takes focus, so keys reach the scroll area and the dialog, where
    // handleKey deals with them.
    explicit PageView(const Document &document, QWidget *parent)
        : QWidget(parent)
        , m_document(document)
    {
        setFocusPolicy(Qt::NoFocus);
    }

    // The widget is sized to the paper at the given scale plus the gap on each side. For example,
    // a 210 by 297 page at 4 pixels per unit gives 864 by 1212.
    void show(int page, qreal pixelsPerMm)
    {
        m_page = page;
        m_scale = pixelsPerMm;
        const QSizeF paper = m_document.page.sizeMm() * m_scale;
        resize(qCeil(paper.width()) + 2 * kPageGap, qCeil(paper.height()) + 2 * kPageGap);
        update();
    }

protected:
    // The page is painted in page units through translate and scale, on white paper with a black
    // shadow offset by 3 pixels. A page number past the end leaves the paper blank.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QRectF paper(QPointF(kPageGap, kPageGap), m_document.page.sizeMm() * m_scale);
        painter.fillRect(paper.translated(3, 3), Qt::black);
        painter.fillRect(paper, Qt::white);
        if (m_page < m_document.pageCount()) {
            painter.translate(paper.topLeft());
            painter.scale(m_scale, m_scale);
            m_document.paintPage(painter, m_page);
        }
    }

private:
    // This refers to the dialog's own document, which the dialog holds for the whole life of this
    // child widget.
    const Document &m_document;
    int m_page = 0;
    qreal m_scale = 1;
};

// The report's layout is paginated over its rows before the dialog is built.
TfmPreview::TfmPreview(const Report &report, QWidget *parent)
    : TfmPreview(report, paginate(report.layout, report.rows), parent)
{}

// The CSV and Excel buttons are found by the object names that addButton gives them below, so
// those names must stay the same.
TfmPreview::TfmPreview(const QString &title, Document document, QWidget *parent)
    : TfmPreview(Report{.title = title, .layout = {}, .rows = {}}, std::move(document), parent)
{
    // No rows to export.
    for (const char *name : {"spbExportCsv", "spbExportXlsx"})
        m_toolbar->findChild<QToolButton *>(QLatin1String(name))->hide();
}

// The printer setup and the file chooser are kept as replaceable functions, with the standard
// print and save dialogs as their defaults. The print dialog limits the page range to 1 through
// the page count.
TfmPreview::TfmPreview(const Report &report, Document document, QWidget *parent)
    : QDialog(parent)
    , m_report(report)
    , m_document(std::move(document))
{
    setWindowTitle(tr("Pratinjau Cetak"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_printerSetup = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, m_document.pageCount());
        return dialog.exec() == QDialog::Accepted;
    };
    m_fileChooser = [this](const QString &caption, const QString &filter, const QString &name) {
        return QFileDialog::getSaveFileName(this, caption, name, filter);
    };

    m_toolbar = new QWidget(this);
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(4, 4, 4, 4);
    m_print = addButton(QStringLiteral("spbPreviewPrint"), tr("Cetak"), tr("Cetak Laporan"));
    m_whole = addButton(QStringLiteral("spbPreviewWhole"), tr("Penuh"), tr("Satu Halaman"));
    m_width = addButton(QStringLiteral("spbPreviewWidth"), tr("Lebar"), tr("Lebar Halaman"));
    m_actual = addButton(QStringLiteral("spbPreview100Percent"), QStringLiteral("100 %"),
                         QStringLiteral("100 %"));
    for (QToolButton *zoom : {m_whole, m_width, m_actual})
        zoom->setCheckable(true);
    // The page and percent fields hold at most 5 characters and are wide enough for six digits.
    // Their key presses pass through the event filter, so page and zoom keys still work while a
    // field has focus.
    const auto addField = [this, bar](const QString &name) {
        auto *field = new QLineEdit(m_toolbar);
        field->setObjectName(name);
        field->setMaxLength(5);
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        field->setAlignment(Qt::AlignRight);
        field->installEventFilter(this);
        bar->addWidget(field);
        return field;
    };
    // These navigation buttons have no text, so addButton makes them icon-only.
    QToolButton *first = addButton(QStringLiteral("spbPreviewFirst"), {}, tr("Halaman Pertama"));
    QToolButton *prior = addButton(QStringLiteral("spbPreviewPrior"), {}, tr("Halaman Sebelumnya"));
    m_pageField = addField(QStringLiteral("mskPreviewPage"));
    QToolButton *next = addButton(QStringLiteral("spbPreviewNext"), {}, tr("Halaman Berikutnya"));
    QToolButton *last = addButton(QStringLiteral("spbPreviewLast"), {}, tr("Halaman Terakhir"));
    first->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    prior->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    next->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    last->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    m_percentField = addField(QStringLiteral("mskPreviewPercentage"));
    QToolButton *savePdf =
        addButton(QStringLiteral("spbSavePdf"), tr("Simpan PDF"), tr("Simpan sebagai PDF"));
    QToolButton *exportCsv =
        addButton(QStringLiteral("spbExportCsv"), tr("Ekspor CSV"), tr("Ekspor CSV"));
    QToolButton *exportXlsx =
        addButton(QStringLiteral("spbExportXlsx"), tr("Ekspor Excel"), tr("Ekspor Excel"));
    bar->addStretch();
    m_close = addButton(QStringLiteral("spbPreviewClose"), tr("Tutup"), {});
    // The width is fixed from the "Tutup" text. setBusy later swaps the text to "Batal" without
    // changing the width.
    m_close->setFixedWidth(m_close->fontMetrics().horizontalAdvance(m_close->text()) + 30);

    m_viewer = new QScrollArea(this);
    m_viewer->setObjectName(QStringLiteral("ppViewer1"));
    m_viewer->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_viewer->setBackgroundRole(QPalette::Dark);
    m_viewer->installEventFilter(this);
    m_view = new PageView(m_document, m_viewer);
    m_viewer->setWidget(m_view);

    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_viewer, 1);
    layout->addWidget(m_status);

    connect(m_print, &QToolButton::clicked, this, &TfmPreview::print);
    connect(m_whole, &QToolButton::clicked, this, [this] { setZoomMode(ZoomMode::WholePage); });
    connect(m_width, &QToolButton::clicked, this, [this] { setZoomMode(ZoomMode::PageWidth); });
    connect(m_actual, &QToolButton::clicked, this, [this] { setZoomMode(ZoomMode::Actual); });
    connect(first, &QToolButton::clicked, this, [this] { goToPage(1); });
    connect(prior, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { goToPage(m_document.pageCount()); });
    connect(savePdf, &QToolButton::clicked, this, &TfmPreview::saveAsPdf);
    connect(exportCsv, &QToolButton::clicked, this, &TfmPreview::exportCsv);
    connect(exportXlsx, &QToolButton::clicked, this, &TfmPreview::exportXlsx);
    connect(m_close, &QToolButton::clicked, this, &TfmPreview::reject);
    // Text that is not a number restores the current page. Any number is clamped to the document's
    // pages by goToPage.
    connect(m_pageField, &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        const int page = m_pageField->text().trimmed().toInt(&ok);
        goToPage(ok ? page : currentPage());
    });
    // Text that is not a number means 100 percent. applyZoom clamps any number to the range from
    // MinZoom to MaxZoom.
    connect(m_percentField, &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        const int percent = m_percentField->text().trimmed().toInt(&ok);
        setZoomPercent(ok ? percent : 100);
    });

    m_viewer->setFocus();
    // This must come last, because fittedZoom measures the scroll area's viewport and refresh
    // writes to the fields.
    fitOpeningZoom();
}

TfmPreview::~TfmPreview() = default;

// A button with no text is shown as an icon only. The toolbar's layout is the horizontal box
// created above, which is why the cast holds.
QToolButton *TfmPreview::addButton(const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(m_toolbar);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    static_cast<QHBoxLayout *>(m_toolbar->layout())->addWidget(button);
    return button;
}

// Converts a 1-based page number to the 0-based m_page and clamps it. With 5 pages, page 9 shows
// index 4 and page 0 shows index 0.
void TfmPreview::goToPage(int page)
{
    m_page = qBound(1, page, m_document.pageCount()) - 1;
    refresh();
}

// Marking the zoom as chosen stops resizes from resetting it to the opening fit.
void TfmPreview::setZoomMode(ZoomMode mode)
{
    m_zoomChosen = true;
    m_mode = mode;
    applyZoom(fittedZoom(mode));
}

void TfmPreview::setZoomPercent(int percent)
{
    m_zoomChosen = true;
    m_mode = ZoomMode::Custom;
    applyZoom(percent);
}

// The fit to page width is capped at 100 percent, so a wide window never enlarges the page. A fit
// of 85 opens in page-width mode at 85, and a fit of 140 opens at actual size, 100. The zoom is
// not marked as chosen, so later resizes fit it again.
void TfmPreview::fitOpeningZoom()
{
    const int width = fittedZoom(ZoomMode::PageWidth);
    m_mode = width < 100 ? ZoomMode::PageWidth : ZoomMode::Actual;
    applyZoom(qMin(width, 100));
}

// At 100 percent a unit is logical dpi / 25.4 pixels, about 3.78 at 96 dpi, which makes a 210-wide
// page about 794 pixels. With 1000 pixels of room and a 16-pixel scroll bar, page width gives
// int(98400 / 793.7) = 123. Whole page takes the smaller of the width and height ratios. Actual
// gives 100, and Custom keeps the current zoom.
int TfmPreview::fittedZoom(ZoomMode mode) const
{
    const qreal pixelsPerMm100 = logicalDpiX() / 25.4;
    const QSizeF paper = m_document.page.sizeMm() * pixelsPerMm100;
    // Leave room for the grey border and a vertical scroll bar.
    const QSize room = m_viewer->maximumViewportSize() - QSize(2 * kPageGap, 2 * kPageGap);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    switch (mode) {
    case ZoomMode::WholePage:
        return int(100 * qMin(room.width() / paper.width(), room.height() / paper.height()));
    case ZoomMode::PageWidth:
        return int(100 * (room.width() - scrollBar) / paper.width());
    case ZoomMode::Actual:
    case ZoomMode::Custom:
        break;
    }
    return mode == ZoomMode::Actual ? 100 : m_zoom;
}

// Only the button for the current mode is left checked, so Custom leaves all three unchecked.
void TfmPreview::applyZoom(int percent)
{
    m_zoom = qBound(MinZoom, percent, MaxZoom);
    m_whole->setChecked(m_mode == ZoomMode::WholePage);
    m_width->setChecked(m_mode == ZoomMode::PageWidth);
    m_actual->setChecked(m_mode == ZoomMode::Actual);
    refresh();
}

// While a run is busy the status bar keeps the run's progress text and is not replaced by the page
// count.
void TfmPreview::refresh()
{
    m_view->show(m_page, logicalDpiX() / 25.4 * m_zoom / 100.0);
    m_pageField->setText(QString::number(currentPage()));
    m_percentField->setText(QString::number(m_zoom));
    if (!m_busy)
        showPageStatus();
}

void TfmPreview::showStatus(const QString &text)
{
    m_status->showMessage(text);
}

void TfmPreview::showPageStatus()
{
    showStatus(tr("Halaman %1 dari %2").arg(currentPage()).arg(m_document.pageCount()));
}

void TfmPreview::scrollBy(int dx, int dy)
{
    QScrollBar *h = m_viewer->horizontalScrollBar();
    QScrollBar *v = m_viewer->verticalScrollBar();
    h->setValue(h->value() + dx);
    v->setValue(v->value() + dy);
}

// Ctrl with Page Up or Page Down changes page, and Page Up or Page Down alone scrolls by one
// viewport. Home and End act only with Ctrl, so without it they reach the line edits. The arrow
// keys scroll by a whole viewport even inside the fields. Plus and minus act only on the keypad,
// stepping the zoom by 5 percent in custom mode.
bool TfmPreview::handleKey(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const QSize visible = m_viewer->viewport()->size();
    switch (event->key()) {
    case Qt::Key_PageUp:
        ctrl ? goToPage(currentPage() - 1) : scrollBy(0, -visible.height());
        return true;
    case Qt::Key_PageDown:
        ctrl ? goToPage(currentPage() + 1) : scrollBy(0, visible.height());
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!ctrl)
            return false;
        goToPage(event->key() == Qt::Key_Home ? 1 : m_document.pageCount());
        return true;
    case Qt::Key_Up:
        scrollBy(0, -visible.height());
        return true;
    case Qt::Key_Down:
        scrollBy(0, visible.height());
        return true;
    case Qt::Key_Left:
        scrollBy(-visible.width(), 0);
        return true;
    case Qt::Key_Right:
        scrollBy(visible.width(), 0);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (!keypad)
            return false;
        setZoomPercent(m_zoom + (event->key() == Qt::Key_Plus ? 5 : -5));
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

// Only key presses on the filtered fields and the scroll area are taken here. Keys that handleKey
// does not use go on as usual.
bool TfmPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfmPreview::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

// Until the user picks a zoom, every resize fits the opening zoom again. After that, only the
// whole-page and page-width modes are fitted again, while actual and custom keep their percent.
void TfmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_zoomChosen)
        fitOpeningZoom();
    else if (m_mode == ZoomMode::WholePage || m_mode == ZoomMode::PageWidth)
        applyZoom(fittedZoom(m_mode));
}

// While a run is busy, closing the window only asks the run to stop. The window stays open until
// the run sees the flag at a later step.
void TfmPreview::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        cancelRun();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfmPreview::reject()
{
    if (m_busy)
        cancelRun();
    else
        QDialog::reject();
}

// This only sets the flag. The step callback in runSteps reads it and returns false, which ends
// the run.
void TfmPreview::cancelRun()
{
    m_cancelRequested = true;
}

// Every tool button except Close is disabled while busy. Close becomes Batal with an arrow cursor,
// so it is the only control left for stopping a run.
void TfmPreview::setBusy(bool busy)
{
    m_busy = busy;
    m_pageField->setEnabled(!busy);
    m_percentField->setEnabled(!busy);
    for (QToolButton *button : m_toolbar->findChildren<QToolButton *>()) {
        if (button != m_close)
            button->setEnabled(!busy);
    }
    for (QWidget *w : {static_cast<QWidget *>(m_toolbar), static_cast<QWidget *>(m_viewer),
                       static_cast<QWidget *>(m_status)}) {
        if (busy)
            w->setCursor(Qt::WaitCursor);
        else
            w->unsetCursor();
    }
    m_close->setCursor(Qt::ArrowCursor);
    m_close->setText(busy ? tr("Batal") : tr("Tutup"));
    // Moving the pointer onto itself makes its new shape show at once.
    QCursor::setPos(QCursor::pos());
}

// The progress dialog appears only if the run lasts past the delay. The watch hook receives the
// dialog before the run starts. Progress and events are handled at every `every`-th step, which is
// steps / 200 and at least 1. For 1000 rows that is steps 0, 5, 10 and so on, and each label shows
// index + 1.
bool TfmPreview::runSteps(const QString &label, qsizetype steps,
                          const std::function<bool(const Step &)> &work)
{
    QProgressDialog progress(this);
    progress.setObjectName(QStringLiteral("progress"));
    progress.setWindowTitle(windowTitle());
    progress.setCancelButtonText(tr("Batal"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setRange(0, int(steps));
    if (m_progressWatch)
        m_progressWatch(progress);
    m_cancelRequested = false;
    setBusy(true);
    const qsizetype every = qMax<qsizetype>(1, steps / kProgressUpdates);
    // Each step returns false once a cancel has been requested either here or in the progress
    // dialog, and work returns that result as done.
    const bool done = work([&](qsizetype index) {
        if (index % every == 0) {
            const QString text = label.arg(index + 1).arg(steps);
            progress.setLabelText(text);
            progress.setValue(int(index));
            showStatus(text);
            // The only wait of the program: it keeps Batal, Escape and Close alive.
            QApplication::processEvents();
        }
        return !m_cancelRequested && !progress.wasCanceled();
    });
    // A cancel from the progress dialog is copied into the flag, so callers can tell a cancel from
    // a failure.
    if (progress.wasCanceled())
        m_cancelRequested = true;
    setBusy(false);
    return done;
}

// The suggested file name is the report title plus the suffix. An empty choice, as when the
// chooser is dismissed, does nothing. Failures show the writer's error text, and cancels show a
// fixed message.
void TfmPreview::exportFile(
    const QString &caption, const QString &filter, const QString &suffix, const QString &label,
    qsizetype steps, const std::function<bool(const QString &, QString *, const Step &)> &write)
{
    const QString file = m_fileChooser(caption, filter, m_report.title + suffix);
    if (file.isEmpty())
        return;
    QString error;
    const bool done =
        runSteps(label, steps, [&](const Step &step) { return write(file, &error, step); });
    if (done)
        showStatus(tr("Tersimpan di %1").arg(file));
    else
        showStatus(m_cancelRequested ? tr("Ekspor dibatalkan") : error);
}

// Nothing happens while a run is busy or when the print dialog is declined. Each page index is
// passed through the run's step, so printing can be cancelled between pages.
void TfmPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.title);
    if (m_busy || !m_printerSetup(printer))
        return;
    const bool done =
        runSteps(tr("Mencetak halaman %1 dari %2"), m_document.pageCount(), [&](const Step &step) {
            return printDocument(m_document, printer, [&](int index) { return step(index); });
        });
    if (done)
        showPageStatus();
    else
        showStatus(m_cancelRequested ? tr("Pencetakan dibatalkan") : tr("Pencetakan gagal"));
}

// PDF progress counts pages, while the CSV and Excel exports below count report rows.
void TfmPreview::saveAsPdf()
{
    exportFile(tr("Simpan sebagai PDF"), QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"),
               tr("Menyimpan halaman %1 dari %2"), m_document.pageCount(),
               [this](const QString &file, QString *error, const Step &step) {
                   return writePdf(m_document, file, m_report.title, error,
                                   [&](int index) { return step(index); });
               });
}

void TfmPreview::exportCsv()
{
    exportFile(tr("Ekspor CSV"), QStringLiteral("CSV (*.csv)"), QStringLiteral(".csv"),
               tr("Mengekspor baris %1 dari %2"), m_report.rows.size(),
               [this](const QString &file, QString *error, const Step &step) {
                   return writeCsv(m_report, file, error, step);
               });
}

void TfmPreview::exportXlsx()
{
    exportFile(tr("Ekspor Excel"), QStringLiteral("Excel (*.xlsx)"), QStringLiteral(".xlsx"),
               tr("Mengekspor baris %1 dari %2"), m_report.rows.size(),
               [this](const QString &file, QString *error, const Step &step) {
                   return writeXlsx(m_report, file, error, step);
               });
}

namespace {

// The preview is a local of the caller and is run through DialogRunner here.
void showMaximised(TfmPreview &preview, QWidget *parent)
{
    // Without a window manager nothing maximises a window: it is given the
    // screen's room itself, which a window manager then maximises.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        preview.setGeometry(screen->availableGeometry());
    preview.setWindowState(Qt::WindowMaximized);
    DialogRunner::exec(preview);
}

} // namespace

// Paginates the report and shows it maximised.
void showPreview(const Report &report, QWidget *parent)
{
    TfmPreview preview(report, parent);
    showMaximised(preview, parent);
}

// Shows a ready document under a title. With no rows to export, the CSV and Excel buttons are
// hidden.
void showPreview(const QString &title, Document document, QWidget *parent)
{
    TfmPreview preview(title, std::move(document), parent);
    showMaximised(preview, parent);
}

} // namespace stok::reports
