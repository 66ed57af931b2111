#include "reports/engine/output.h"

#include <QFileDevice>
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

QString csvCell(const QVariant &value)
{
    if (value.isNull())
        return {};
    QString text;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        text = when.time() == QTime(0, 0) ? when.date().toString(Qt::ISODate)
                                          : when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // SQLite keeps amounts as REAL: print them as the decimals they stand for.
        text = Fixed4::fromVariant(value).toString();
        break;
    default:
        if (value.userType() == qMetaTypeId<Fixed4>()) {
            text = value.value<Fixed4>().toString();
        } else {
            text = value.toString();
            // A text that a spreadsheet would run as a formula is kept as text.
            static const QString formulaStarts = QStringLiteral("=+-@\t\r");
            if (value.typeId() == QMetaType::QString && text.size() > 1 &&
                formulaStarts.contains(text[0]) && !Fixed4::parse(text))
                text.prepend(u'\'');
        }
        break;
    }
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r')) {
        text.replace(u'"', QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

void writeLine(QIODevice &out, const QStringList &cells)
{
    out.write(cells.join(u',').toUtf8());
    out.write("\r\n");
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
    QStringList header;
    for (const QString &column : rows.columns())
        header.append(csvCell(column));
    writeLine(out, header);
    for (const QVariantList &row : rows.rows()) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant &value : row)
            cells.append(csvCell(value));
        writeLine(out, cells);
    }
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
