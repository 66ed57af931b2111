/*
 * Sends a Document to a printer or a PDF file. Both paths set a zero-margin page layout from the
 * document's paper and orientation, begin a painter, and call paintPages. paintPages scales each
 * page from millimetres to device dots, paints it, and asks `progress` before each page whether to
 * go on.
 */
#include "reports/engine/output.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace stok::reports {

namespace {

QPageLayout pageLayout(const PageSetup &page)
{
    // The margins are zero because the document's own margins are already in the positions of its
    // draw ops.
    return QPageLayout(page.paper, page.orientation, QMarginsF(), QPageLayout::Millimeter);
}

// Paints pages [first, last] on a device whose painter is already active.
bool paintPages(const Document &document, QPagedPaintDevice &device, QPainter &painter, int first,
                int last, const PageProgress &progress = {})
{
    // This converts millimetres to dots: at 300 dpi, one millimetre is about 11.81 dots.
    const qreal scaleX = device.logicalDpiX() / 25.4;
    const qreal scaleY = device.logicalDpiY() / 25.4;
    for (int index = first; index <= last; ++index) {
        if (progress && !progress(index))
            return false;
        // begin() has already opened the first page, so newPage() is called only between pages.
        if (index != first)
            device.newPage();
        painter.save();
        painter.scale(scaleX, scaleY);
        document.paintPage(painter, index);
        painter.restore();
    }
    return true;
}

} // namespace

bool printDocument(const Document &document, QPrinter &printer, const PageProgress &progress)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document.page));
    int first = 0;
    int last = document.pageCount() - 1;
    // A fromPage of 0 means no range was chosen. Printer pages count from 1, so pages 2–4 become
    // indexes 1–3, clipped to the document.
    if (printer.fromPage() > 0) {
        first = qMax(first, printer.fromPage() - 1);
        last = qMin(last, printer.toPage() - 1);
    }
    QPainter painter;
    // An empty document, or a range past its end, leaves first > last and returns false without
    // starting a job.
    if (first > last || !painter.begin(&printer))
        return false;
    const bool done = paintPages(document, printer, painter, first, last, progress);
    if (!done)
        printer.abort();
    painter.end();
    return done;
}

bool writePdf(const Document &document, const QString &fileName, const QString &title,
              QString *error, const PageProgress &progress)
{
    QSaveFile file(fileName);
    bool stopped = false;
    if (file.open(QIODevice::WriteOnly)) {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("stok"));
        writer.setPageLayout(pageLayout(document.page));
        QPainter painter;
        if (painter.begin(&writer)) {
            stopped = !paintPages(document, writer, painter, 0, document.pageCount() - 1, progress);
            // Stopped, the unfinished copy goes with `file`.
            if (painter.end() && !stopped && file.commit())
                return true;
        }
    }
    // A stop by `progress` is not an error, so `error` is written only for a real failure.
    if (error && !stopped)
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString());
    return false;
}

} // namespace stok::reports
