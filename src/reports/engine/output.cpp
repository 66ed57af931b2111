#include "reports/engine/output.h"

#include "database/csv.h"

#include <QFileDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextStream>

namespace stok::reports {

namespace {

QPageLayout pageLayout(const PageSetup &page)
{
    return QPageLayout(page.paper, page.orientation, QMarginsF(), QPageLayout::Millimeter);
}

// Paints pages [first, last] on a device whose painter is already active.
bool paintPages(const Document &document, QPagedPaintDevice &device, QPainter &painter, int first,
                int last, const PageProgress &progress = {})
{
    const qreal scaleX = device.logicalDpiX() / 25.4;
    const qreal scaleY = device.logicalDpiY() / 25.4;
    for (int index = first; index <= last; ++index) {
        if (progress && !progress(index))
            return false;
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
    if (printer.fromPage() > 0) {
        first = qMax(first, printer.fromPage() - 1);
        last = qMin(last, printer.toPage() - 1);
    }
    QPainter painter;
    if (first > last || !painter.begin(&printer))
        return false;
    const bool done = paintPages(document, printer, painter, first, last, progress);
    if (!done)
        printer.abort();
    painter.end();
    return done;
}

bool writePdf(const Document &document, const QString &fileName, const QString &title,
              QString *error)
{
    QPdfWriter writer(fileName);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("stok"));
    writer.setPageLayout(pageLayout(document.page));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(fileName);
        return false;
    }
    paintPages(document, writer, painter, 0, document.pageCount() - 1);
    return painter.end();
}

void writeCsv(const RowSet &rows, QIODevice &out)
{
    QTextStream stream(&out);
    stok::writeCsv(rows, stream);
}

bool writeCsv(const RowSet &rows, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        writeCsv(rows, file);
        if (file.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString());
    return false;
}

} // namespace stok::reports
