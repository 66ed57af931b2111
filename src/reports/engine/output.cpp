#include "reports/engine/output.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace stok::reports {

namespace {

QPageLayout pageLayout(const PageSetup &page)
{
    return QPageLayout(page.paper, page.orientation, QMarginsF(), QPageLayout::Millimeter);
}

// Paints one page on a device whose painter is already active; every page
// but the first starts a new one.
void paintPage(const Page &page, QPagedPaintDevice &device, QPainter &painter, bool first)
{
    if (!first)
        device.newPage();
    painter.save();
    painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    page.paint(painter);
    painter.restore();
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
    for (int index = first; index <= last; ++index) {
        if (progress && !progress(index)) {
            printer.abort();
            painter.end();
            return false;
        }
        paintPage(document.pages.at(index), printer, painter, index == first);
    }
    painter.end();
    return true;
}

bool writePdf(const Document &document, const QString &fileName, const QString &title,
              QString *error, const PageProgress &progress)
{
    PdfStream pdf(fileName, title, document.page);
    for (int index = 0; pdf.isOpen() && index < document.pageCount(); ++index) {
        // Stopped, the unfinished copy goes with `pdf`.
        if (progress && !progress(index))
            return false;
        pdf.add(document.pages.at(index));
    }
    return pdf.finish(error);
}

struct PdfStream::Private
{
    QString fileName;
    QSaveFile file;
    QPdfWriter writer;
    QPainter painter;
    bool first = true;

    explicit Private(const QString &name)
        : fileName(name)
        , file(name)
        , writer(&file)
    {}
};

PdfStream::PdfStream(const QString &fileName, const QString &title, const PageSetup &page)
    : d(std::make_unique<Private>(fileName))
{
    if (!d->file.open(QIODevice::WriteOnly))
        return;
    d->writer.setTitle(title);
    d->writer.setCreator(QStringLiteral("stok"));
    d->writer.setPageLayout(pageLayout(page));
    d->painter.begin(&d->writer);
}

PdfStream::~PdfStream() = default;

bool PdfStream::isOpen() const
{
    return d->painter.isActive();
}

void PdfStream::add(const Page &page)
{
    if (!isOpen())
        return;
    paintPage(page, d->writer, d->painter, d->first);
    d->first = false;
}

bool PdfStream::finish(QString *error)
{
    if (isOpen() && d->painter.end() && d->file.commit())
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(d->fileName, d->file.errorString());
    return false;
}

} // namespace stok::reports
