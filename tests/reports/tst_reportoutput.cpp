/*
 * Checks the report output paths against each other and against outside readers. A paginated
 * Document goes to PDF two ways: through writePdf, and through PdfStream, which writes the file by
 * hand. Streamed files are checked by parsing their cross-reference table and first content
 * stream, and by comparing poppler's extracted words and rendered pixels with the writePdf file of
 * the same page. Other slots compare painted glyph runs with QPainter::drawText, and check
 * printing of a page range and cancellation. The rest cover CSV text, the number, date and
 * sheet-name conversions for spreadsheets, and that a stopped export leaves the target directory
 * as it was.
 */
#include "reports/engine/output.h"
#include "reports/engine/paginator.h"
#include "reports/engine/tableexport.h"
#include "reports/engine/textlayout.h"
#include "reports/engine/valueformat.h"
#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace stok;
using namespace stok::reports;

// Registers Page with the meta-type system so a whole page can be a QTest data column and come
// back through QFETCH in streamedPageDrawsAsQPdfWriter.
Q_DECLARE_METATYPE(stok::reports::Page)

namespace {

// Returns an empty array when the file cannot be opened, so a missing output fails the later
// comparisons instead of aborting the test.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of a PDF file ("/Type /Page", not "/Type /Pages").
int pdfPageCount(const QByteArray &pdf)
{
    // The negative lookahead keeps the page-tree node "/Type /Pages" out of the count, and \s*
    // accepts writers that omit the space.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// A layout of 10 mm detail rows, each showing field "n", under a 5 mm page footer holding the page
// number. Row counts per page in the data tables follow from these heights.
Layout numberedLayout(const PageSetup &page)
{
    Layout layout;
    layout.page = page;
    layout.detail.height = 10;
    layout.detail.field({0, 0, 40, 10}, QStringLiteral("n"));
    layout.pageFooter.height = 5;
    layout.pageFooter.pageNumber({0, 0, 20, 5});
    return layout;
}

// One column "n" holding 1..count, so numbers(3) gives rows 1, 2 and 3; a count of 0 or less gives
// no rows.
RowSet numbers(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantList{i});
    return RowSet({QStringLiteral("n")}, rows);
}

// A text operation painted onto white at 4 pixels a millimetre, either as a
// page or straight through QPainter::drawText in the page's text units.
QImage paintedText(const DrawOp &op, bool throughPage)
{
    // 400 by 160 pixels at the 4 pixels a millimetre set below cover 100 by 40 mm, enough for the
    // widest rect in the data, which reaches x = 95 mm and y = 35 mm.
    QImage image(400, 160, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(4, 4);
    if (throughPage) {
        Page page;
        page.ops.push_back(op);
        page.paint(painter);
    } else {
        // 720 text units an inch over 25.4 mm an inch gives about 28.35 units a millimetre. The
        // painter is shrunk by that factor so the rect and font sizes are given in text units,
        // like the units the page works in.
        constexpr qreal unitsPerMm = 720.0 / 25.4;
        // The same antialiasing hints are set here so both images differ only in how the text is
        // positioned, not in how edges are smoothed.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QPen(Qt::black, op.penWidth));
        painter.scale(1 / unitsPerMm, 1 / unitsPerMm);
        painter.setFont(layoutFont(op.font));
        const QRectF r = op.rect;
        painter.drawText(QRectF(r.x() * unitsPerMm, r.y() * unitsPerMm, r.width() * unitsPerMm,
                                r.height() * unitsPerMm),
                         op.flags, op.text);
    }
    return image;
}

// The number of each object and where its "N 0 obj" starts, from the cross-reference table.
QList<std::pair<int, qint64>> xrefEntries(const QByteArray &pdf)
{
    QList<std::pair<int, qint64>> entries;
    // The number after the last "startxref" is the byte offset of the cross-reference table. The 9
    // skips the keyword itself.
    const qsizetype start = pdf.lastIndexOf("startxref");
    const qint64 xref = pdf.mid(start + 9).trimmed().split('\n').value(0).toLongLong();
    // An offset that does not land on "xref" yields no entries, and the caller's count check then
    // fails.
    if (!pdf.mid(xref).startsWith("xref"))
        return entries;
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    // The second line is the subsection header "0 N"; N counts every object including the free
    // object 0.
    const int count = lines.value(1).split(' ').value(1).toInt();
    for (int i = 1; i < count; ++i)
        entries.append({i, lines.value(2 + i).left(10).toLongLong()});
    return entries;
}

// The defaults give a 9-point regular text, left aligned and centred vertically. Callers override
// only what a case needs.
DrawOp textOp(const QString &text, const QRectF &rect, bool bold = false, qreal points = 9,
              int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    DrawOp op;
    op.text = text;
    op.rect = rect;
    op.font.bold = bold;
    op.font.pointSize = points;
    op.flags = flags;
    return op;
}

DrawOp lineOp(const QPointF &from, const QPointF &to)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    // The two points are kept as the rect's corners: the rect's top-left is the line's start and
    // its bottom-right is the line's end.
    op.rect = QRectF(from, to);
    return op;
}

// Letter paper is whole points, which QPdfWriter keeps as they are.
bool streamPage(const Page &page, const QString &fileName)
{
    // The file's title is always "Texts", the same title the writePdf comparison uses, so the two
    // files differ only in how they were written.
    PdfStream pdf(fileName, QStringLiteral("Texts"), PageSetup::letter());
    if (!pdf.isOpen())
        return false;
    pdf.add(page);
    // The result is finish()'s, so a write or close failure shows up as false after the page was
    // added.
    return pdf.finish();
}

// What a poppler tool writes to its standard output.
QByteArray popplerOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // Returns nothing when the tool runs past 60 seconds or exits with an error. Callers then
    // compare against empty text or a null image.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The first page of a PDF as poppler renders it: grey, 150 dots an inch.
QImage renderedPage(const QString &fileName)
{
    // With -singlefile, pdftoppm writes just the first page to prefix + ".pgm" without a
    // page-number suffix, which is the name read back below.
    const QString prefix = fileName + QStringLiteral("-page");
    popplerOutput(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                   QStringLiteral("-singlefile"), fileName, prefix});
    // A null image results when pdftoppm failed and no file was written.
    return QImage(prefix + QStringLiteral(".pgm"));
}

// The first stream of a PDF written by PdfStream, inflated: the first page's content.
QByteArray firstStream(const QByteArray &pdf)
{
    // The 10 characters of ">>\nstream\n" end the stream dictionary and start the data. The
    // nearest "/Length " before it gives the stream's byte count.
    const qsizetype start = pdf.indexOf(">>\nstream\n");
    const qsizetype length = pdf.lastIndexOf("/Length ", start);
    if (start < 0 || length < 0)
        return {};
    // Skips the 8 characters of "/Length " and reads up to the first space, so "/Length 345 >>"
    // yields 345.
    const int size = pdf.mid(length + 8, start - length - 8).split(' ').value(0).toInt();
    // qUncompress takes the zlib stream after a size it allocates first.
    QByteArray packed(4, '\0');
    // The 4-byte big-endian prefix tells qUncompress to expect up to 1 MiB, which bounds the
    // content of one test page.
    qToBigEndian<quint32>(1 << 20, packed.data());
    return qUncompress(packed + pdf.mid(start + 10, size));
}

// The boxes of the words poppler extracts from the first page, in reading order.
QList<QRectF> wordBoxes(const QString &fileName)
{
    // pdftotext -bbox writes an HTML page with one word element per word. The four captures are
    // its corners in points from the page's top-left.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">"));
    const QString html = QString::fromUtf8(popplerOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")}));
    QList<QRectF> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        boxes.append(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return boxes;
}

// A character drawn by a glyph of DejaVu Sans whose number has `high` as its first byte.
QString letterWithHighByte(char high)
{
    // Uses the default layout font, the font glyphCodes lays text out with, so the glyph found
    // here is the one that text will use.
    const QRawFont raw = QRawFont::fromFont(layoutFont(Font{}));
    // Scans the Basic Multilingual Plane from U+0100 up to the surrogates. Only characters that
    // draw alone, left to right or neutral, qualify, so the glyph lands in the string where the
    // character stands.
    for (char16_t c = 0x100; c < 0xD800; ++c) {
        const QChar ch(c);
        if (!ch.isPrint() || ch.isSpace() || ch.isMark() ||
            (ch.direction() != QChar::DirL && ch.direction() != QChar::DirON))
            continue;
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(ch));
        // A character that maps to one glyph whose high byte is `high` is returned. If none is
        // found the result is empty and the test text loses that character.
        if (glyphs.size() == 1 && char(glyphs[0] >> 8) == high)
            return QString(ch);
    }
    return {};
}

// The bytes of the two-byte glyph codes a text is drawn with in a rect of `size` text units.
QByteArray glyphCodes(const QString &text, const QSizeF &size)
{
    QByteArray codes;
    // Lays the text out as a left-aligned, vertically centred line in a rect of the given size,
    // the way the text op in streamedTextCopiesOut will be laid out.
    for (const QGlyphRun &run :
         laidText(text, Font{}, size, Qt::AlignLeft | Qt::AlignVCenter).runs) {
        for (const quint32 glyph : run.glyphIndexes()) {
            // Each glyph index becomes two bytes, high first; glyph 0x0A29 gives the bytes "\n"
            // and ")".
            codes += char(glyph >> 8);
            codes += char(glyph);
        }
    }
    return codes;
}

} // namespace

// Slots ending in _data build the QTest tables that the slot of the same name runs once a row.
// Each slot writes into its own QTemporaryDir, which is removed when the slot returns.
class TestReportOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pdfHasEveryPageOnItsPaper_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("mediaBox");
        QTest::addColumn<int>("pages");
        // 10 mm rows: 27 fit on A4 portrait, 18 on landscape (margins 10 mm, footer 5 mm).
        QTest::newRow("one page") << 3 << false << "0 0 595.000000 842.000000" << 1;
        QTest::newRow("portrait") << 100 << false << "0 0 595.000000 842.000000" << 4;
        QTest::newRow("landscape") << 100 << true << "0 0 842.000000 595.000000" << 6;
    }
    void pdfHasEveryPageOnItsPaper()
    {
        QFETCH(int, rows);
        QFETCH(bool, landscape);
        QFETCH(QString, mediaBox);
        QFETCH(int, pages);
        const Document doc =
            paginate(numberedLayout(
                         PageSetup::a4(landscape ? QPageLayout::Landscape : QPageLayout::Portrait)),
                     numbers(rows));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        QString error;
        // The error text is collected so a failed write can be reported, but the check stands on
        // the returned flag.
        QVERIFY(writePdf(doc, file, QStringLiteral("Numbers"), &error));
        const QByteArray pdf = readAll(file);
        // Compares the page objects actually written with the document's own count, then checks
        // that count against the row arithmetic in the table.
        QCOMPARE(pdfPageCount(pdf), doc.pageCount());
        QCOMPARE(doc.pageCount(), pages);
        static const QRegularExpression box(QStringLiteral("/MediaBox \\[([^\\]]*)\\]"));
        // Only the first media box is matched. The data expects A4 in whole points, 595 by 842 or
        // turned for landscape.
        QCOMPARE(box.match(QString::fromLatin1(pdf)).captured(1).simplified(), mediaBox);
    }

    // Page::paint draws cached glyph runs; they must land where drawText puts the text.
    void textPaintsAsDrawTextDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("bold");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        QTest::newRow("left") << "Pelanggan nomor 120" << left << QRectF(5, 5, 60, 5) << false;
        QTest::newRow("right") << "1,234,567.50" << right << QRectF(5, 5, 60, 5) << false;
        QTest::newRow("centre bold")
            << "LAPORAN PENJUALAN" << int(Qt::AlignHCenter | Qt::AlignVCenter)
            << QRectF(5, 5, 90, 8) << true;
        QTest::newRow("bottom") << "Halaman" << int(Qt::AlignRight | Qt::AlignBottom)
                                << QRectF(5, 5, 40, 12) << false;
        QTest::newRow("trailing spaces") << "Qnt   " << right << QRectF(5, 5, 30, 5) << false;
        QTest::newRow("kerning") << "AVAWAY Tahun" << left << QRectF(5, 5, 60, 5) << false;
        // One-line texts are laid out from their characters' steps, kerning included.
        QTest::newRow("kerned left")
            << "PT. AVA Toyo, Yogya 7/7" << left << QRectF(5, 5, 70, 5) << false;
        QTest::newRow("kerned right") << "Toyo, Yogya" << right << QRectF(5, 5, 70, 5) << false;
        QTest::newRow("kerned centre bold")
            << "LAPORAN PER BARANG (Tahun 2007) \u00c5V" << int(Qt::AlignHCenter | Qt::AlignVCenter)
            << QRectF(5, 5, 90, 8) << true;
        QTest::newRow("code and date")
            << "D001-1234 17/07/2007 Rp.1.000,50" << left << QRectF(5, 5, 90, 5) << false;
        QTest::newRow("ligature") << "fine office" << left << QRectF(5, 5, 60, 5) << false;
        QTest::newRow("near the edge") << "1,234,567.50" << right << QRectF(5, 5, 19, 5) << false;
        QTest::newRow("wrapped") << "Barang jadi dengan nama yang panjang sekali untuk satu baris"
                                 << int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
                                 << QRectF(5, 5, 40, 30) << false;
        QTest::newRow("clipped") << "Nama yang tidak muat di kolom ini" << left
                                 << QRectF(5, 5, 20, 3) << false;
        QTest::newRow("line break") << "Baris satu\nBaris dua" << int(Qt::AlignLeft | Qt::AlignTop)
                                    << QRectF(5, 5, 60, 15) << false;
    }
    void textPaintsAsDrawTextDoes()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(QRectF, rect);
        QFETCH(bool, bold);
        DrawOp op;
        op.text = text;
        op.flags = flags;
        op.rect = rect;
        op.font.bold = bold;
        // The reference image draws the text directly with drawText; the other draws it as a page
        // through its cached glyph runs.
        const QImage expected = paintedText(op, false);
        const QImage painted = paintedText(op, true);
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                // Each pixel is compared exactly, so any offset of a glyph by one pixel at 4
                // pixels a millimetre fails the case.
                differing += expected.pixel(x, y) != painted.pixel(x, y);
                inked += expected.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        // Rules out a pass where both images are blank, for instance when the text falls outside
        // the painted area.
        QVERIFY(inked > 0);
        QCOMPARE(differing, 0);
    }

    // The streamed PDF is written by hand: its cross-references must find every object.
    void streamedPdfIsWhole_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QByteArray>("mediaBox");
        QTest::addColumn<int>("pages");
        // 595.276 by 841.89 are 210 by 297 mm at 72 points an inch, kept unrounded here, unlike
        // the whole points expected from writePdf above.
        QTest::newRow("one page") << 3 << false << QByteArray("0 0 595.276 841.89") << 1;
        QTest::newRow("landscape") << 100 << true << QByteArray("0 0 841.89 595.276") << 6;
        // More pages than wait for the writer thread at once.
        QTest::newRow("many pages") << 300 << false << QByteArray("0 0 595.276 841.89") << 12;
    }
    void streamedPdfIsWhole()
    {
        QFETCH(int, rows);
        QFETCH(bool, landscape);
        QFETCH(QByteArray, mediaBox);
        QFETCH(int, pages);
        const Layout layout = numberedLayout(
            PageSetup::a4(landscape ? QPageLayout::Landscape : QPageLayout::Portrait));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("stream.pdf"));
        {
            PdfStream pdf(file, QStringLiteral("Numbers"), layout.page);
            QVERIFY(pdf.isOpen());
            const RowSet rowSet = numbers(rows);
            const Document doc = paginate(layout, rowSet);
            for (const Page &page : doc.pages)
                pdf.add(page);
            QCOMPARE(doc.pageCount(), pages);
            QVERIFY(pdf.finish());
        }
        const QByteArray pdf = readAll(file);
        // Header and trailer markers show the file was finished, not cut off mid-write.
        QVERIFY(pdf.startsWith("%PDF-1.4"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(pdfPageCount(pdf), pages);
        QVERIFY(pdf.contains("/Count " + QByteArray::number(pages)));
        QVERIFY(pdf.contains("/MediaBox [" + mediaBox + "]"));
        const QList<std::pair<int, qint64>> entries = xrefEntries(pdf);
        // Each page needs at least a page object and a content stream, so fewer than two entries a
        // page means objects are missing from the table.
        QVERIFY(entries.size() > 2 * pages);
        // Each offset must land exactly on its own "N 0 obj" line; one byte off in the count of
        // what came before shifts every later object.
        for (const auto &[object, offset] : entries)
            QVERIFY2(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj"),
                     qPrintable(QStringLiteral("object %1").arg(object)));
        // The font is embedded, with the map from its glyphs back to text.
        QVERIFY(pdf.contains("/FontFile2"));
        QVERIFY(pdf.contains("/ToUnicode"));
    }

    // The streamed PDF writes glyph codes as literal strings; codes holding
    // the string's delimiters or ends of line must come out as the same text.
    void streamedTextCopiesOut_data()
    {
        QTest::addColumn<QString>("text");
        // Each expected byte must appear among the text's glyph codes, so the case really writes
        // the byte that needs escaping or special handling in a literal string.
        QTest::addColumn<QByteArray>("bytes"); // the glyph codes hold each of them
        // In DejaVu Sans "E", "F" and "y" are glyphs 0x28, 0x29 and 0x5C, "'" and "*" 0x0A and
        // 0x0D.
        QTest::newRow("open parenthesis") << "Ende" << QByteArray("(");
        QTest::newRow("close before open") << "FEE" << QByteArray("()");
        QTest::newRow("backslash") << "yy Fy" << QByteArray("\\)");
        QTest::newRow("ends of line") << "*' '*" << QByteArray("\r\n");
        QTest::newRow("all of them") << "E'y*F(x)" << QByteArray("()\\\r\n");
        QTest::newRow("carriage return, high byte")
            << "a" + letterWithHighByte('\r') + "b" << QByteArray("\r");
        QTest::newRow("line feed, high byte")
            << "a" + letterWithHighByte('\n') + "E" << QByteArray("\n(");
        // A bare CR LF in a string reads as one line feed.
        QTest::newRow("carriage return, line feed")
            << "*" + letterWithHighByte('\n') + "*" << QByteArray("\r\n");
        QTest::newRow("kerned") << "AVAWAY Tahun Fy" << QByteArray(")\\");
    }
    void streamedTextCopiesOut()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Skips, rather than fails, where poppler's tools are not installed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QRectF rect(20, 20, 150, 8);
        // The glyph codes are worked out for the rect converted to text units, the same size the
        // page op gets below.
        const QByteArray codes = glyphCodes(text, rect.size() * kTextUnitsPerMm);
        for (const char byte : bytes)
            QVERIFY2(codes.contains(byte), qPrintable(QStringLiteral("byte %1").arg(int(byte))));
        Page page;
        page.ops.push_back(textOp(text, rect));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("text.pdf"));
        QVERIFY(streamPage(page, file));
        // -raw keeps the words in content-stream order, so the extracted text can be compared with
        // the input as one string.
        const QByteArray out = popplerOutput(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-raw"), file, QStringLiteral("-")});
        QCOMPARE(QString::fromUtf8(out).trimmed(), text);
        // Other readers than poppler take a bare carriage return in a string as a line feed.
        const QByteArray content = firstStream(readAll(file));
        // Tj or TJ shows the text went out as a text-showing operator; TJ is what carries kerning
        // adjustments.
        QVERIFY(content.contains("Tj") || content.contains("TJ"));
        // No raw carriage return may remain in the decompressed content. Each CR in a glyph code
        // has to be written some other way.
        QVERIFY(!content.contains('\r'));
    }

    // The streamed page draws what QPdfWriter draws: the same glyphs at the
    // same places, clips, lines and fonts, as poppler renders both.
    void streamedPageDrawsAsQPdfWriter_data()
    {
        QTest::addColumn<Page>("page");
        Page delimiters;
        // The first text holds the letters whose glyph codes contain the string delimiters and
        // line ends; the second is bold and kerned; the third is right aligned.
        delimiters.ops = {textOp(QStringLiteral("Ende (FEE) yy*'"), {20, 20, 150, 8}),
                          textOp(QStringLiteral("AVAWAY Tahun"), {20, 30, 150, 8}, true),
                          textOp(QStringLiteral("1,234,567.50"), {20, 40, 60, 8}, false, 9,
                                 Qt::AlignRight | Qt::AlignVCenter)};
        QTest::newRow("delimiter bytes and kerning") << delimiters;
        // A clip ends the text object and Q drops the font set inside it.
        Page clips;
        // Each text is wider than its rect, so clips sit between texts in the content stream. Bold
        // and regular alternate so each text after a clip must set its font again.
        clips.ops = {textOp(QStringLiteral("Nama yang tidak muat di kolom ini"), {20, 20, 20, 4}),
                     textOp(QStringLiteral("Baris sesudah klip"), {45, 20, 60, 4}),
                     textOp(QStringLiteral("Tebal yang terpotong sekali"), {110, 20, 15, 4}, true),
                     textOp(QStringLiteral("Biasa lagi"), {130, 20, 40, 4}),
                     textOp(QStringLiteral("Tebal lagi"), {20, 30, 40, 4}, true)};
        QTest::newRow("clips between texts") << clips;
        Page mixed;
        // A 14-point bold title, two rules, texts of 7 and 9 points, and texts running over
        // several lines by a line break and by word wrap.
        mixed.ops = {textOp(QStringLiteral("LAPORAN PENJUALAN"), {20, 15, 170, 8}, true, 14,
                            Qt::AlignHCenter | Qt::AlignVCenter),
                     lineOp({20, 24}, {190, 24}),
                     textOp(QStringLiteral("Kode"), {20, 26, 30, 5}),
                     textOp(QStringLiteral("Nama"), {50, 26, 60, 5}, false, 7),
                     textOp(QStringLiteral("Jumlah"), {110, 26, 40, 5}, true),
                     lineOp({20, 32}, {190, 32}),
                     textOp(QStringLiteral("Baris satu\nBaris dua"), {20, 34, 60, 12}, false, 9,
                            Qt::AlignLeft | Qt::AlignTop),
                     textOp(QStringLiteral("Barang jadi dengan nama yang panjang sekali"),
                            {90, 34, 40, 20}, false, 9,
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap),
                     textOp(QStringLiteral("Rp.1.000,50"), {140, 34, 50, 5}, false, 9,
                            Qt::AlignRight | Qt::AlignVCenter)};
        QTest::newRow("lines, sizes and several lines a text") << mixed;
    }
    void streamedPageDrawsAsQPdfWriter()
    {
        QFETCH(Page, page);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
        QTemporaryDir dir;
        const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
        const QString written = dir.filePath(QStringLiteral("written.pdf"));
        QVERIFY(streamPage(page, streamed));
        Document doc;
        // The reference document uses letter paper, matching what streamPage writes.
        doc.page = PageSetup::letter();
        doc.pages = {page};
        QVERIFY(writePdf(doc, written, QStringLiteral("Texts")));
        // The words where poppler finds them, to a twentieth of a point: QPdfWriter
        // writes its glyph positions up to some 0.02 pt off the layout's.
        const QList<QRectF> expectedWords = wordBoxes(written);
        const QList<QRectF> words = wordBoxes(streamed);
        QVERIFY(!expectedWords.isEmpty());
        // The same number of words in the same reading order lets the boxes be paired by index.
        QCOMPARE(words.size(), expectedWords.size());
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QRectF a = words[i];
            const QRectF b = expectedWords[i];
            // 0.05 pt allows the roughly 0.02 pt the comment above puts down to QPdfWriter, while
            // a glyph moved by a kerning step or a space would exceed it.
            QVERIFY2(qAbs(a.left() - b.left()) < 0.05 && qAbs(a.right() - b.right()) < 0.05 &&
                         qAbs(a.top() - b.top()) < 0.05 && qAbs(a.bottom() - b.bottom()) < 0.05,
                     qPrintable(QStringLiteral("word %1").arg(i)));
        }
        // The pixels at 150 dpi: the embedded font programs are hinted apart and
        // the positions differ as above, which moves the grey of an edge pixel
        // (up to 66 of 255 seen); a glyph, clip or line elsewhere or missing
        // changes some pixel by its full ink.
        const QImage expected = renderedPage(written);
        const QImage drawn = renderedPage(streamed);
        QVERIFY(!expected.isNull());
        // QPdfWriter rounds the paper to whole points: a pixel more or less at the edges.
        QVERIFY(qAbs(drawn.width() - expected.width()) <= 1);
        QVERIFY(qAbs(drawn.height() - expected.height()) <= 1);
        int inked = 0;
        int maxDifference = 0;
        for (int y = 0; y < qMin(drawn.height(), expected.height()); ++y) {
            for (int x = 0; x < qMin(drawn.width(), expected.width()); ++x) {
                const int a = qGray(expected.pixel(x, y));
                // Dark pixels of the reference are counted so a page that rendered blank in both
                // files cannot pass.
                inked += a < 128;
                maxDifference = qMax(maxDifference, qAbs(a - qGray(drawn.pixel(x, y))));
            }
        }
        QVERIFY(inked > 0);
        // 128 lies above the edge shifts seen (up to 66) and below the change a glyph, clip or
        // line drawn fully elsewhere or left out would make.
        QVERIFY2(maxDifference < 128, qPrintable(QString::number(maxDifference)));
        QVERIFY(inked > 0);
    }

    void streamToUnwritablePlaceFails()
    {
        // The directory does not exist, so the stream never opens, and finish() reports failure
        // instead of writing a file.
        PdfStream pdf(QStringLiteral("/nonexistent-dir/x.pdf"), {}, PageSetup::a4());
        QVERIFY(!pdf.isOpen());
        QVERIFY(!pdf.finish());
    }

    void pdfToUnwritablePlaceFails()
    {
        const Document doc = paginate(numberedLayout(PageSetup::a4()), numbers(1));
        QString error;
        QVERIFY(!writePdf(doc, QStringLiteral("/nonexistent-dir/x.pdf"), {}, &error));
        // The error text names the path that could not be written.
        QVERIFY(error.contains(QStringLiteral("/nonexistent-dir/x.pdf")));
    }

    void printerGetsTheChosenPages()
    {
        const Document doc = paginate(numberedLayout(PageSetup::letter()), numbers(100));
        QVERIFY(doc.pageCount() >= 4);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
        // setFromTo is 1-based: pages 2 to 3 of the document.
        printer.setFromTo(2, 3);
        QList<int> painted;
        // The callback receives 0-based page indexes, so pages 2 and 3 arrive as 1 and 2;
        // returning true lets printing go on.
        QVERIFY(printDocument(doc, printer, [&](int index) {
            painted.append(index);
            return true;
        }));
        QCOMPARE(painted, (QList<int>{1, 2}));
        QCOMPARE(pdfPageCount(readAll(printer.outputFileName())), 2);
    }

    void printingStopsWhenCancelled()
    {
        const Document doc = paginate(numberedLayout(PageSetup::a4()), numbers(100));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("cancelled.pdf")));
        int calls = 0;
        // Returns true for index 0 and false for index 1, so page 0 prints, the call for page 1
        // stops the job, and printDocument reports false.
        QVERIFY(!printDocument(doc, printer, [&](int index) {
            ++calls;
            return index < 1;
        }));
        // Two calls show the stop is checked before page 1 is painted and no further page is asked
        // about.
        QCOMPARE(calls, 2);
        // The PDF engine cannot abort a job: what was painted before the stop stays.
        QCOMPARE(pdfPageCount(readAll(printer.outputFileName())), 1);
    }

    // A layout without a table exports every column of the rows under its
    // own name, as the rows came.
    void csvMatchesReference()
    {
        // The rows mix a text with a quote and a comma, a double that is not exact, a date, an
        // integer, a null, a text starting with "=", a Fixed4, a date-time, a text with a line
        // break, and texts starting with "-" or "+". The golden file holds the expected output for
        // all of them.
        const RowSet rows(
            {QStringLiteral("KODEBRG"), QStringLiteral("NAMABRG"), QStringLiteral("HRGBELI_1"),
             QStringLiteral("tanggal"), QStringLiteral("isi"), QStringLiteral("ket")},
            {{QStringLiteral("A-01"), QStringLiteral("Baut 10\" , panjang"), 0.1 + 0.2,
              QDate(2007, 3, 4), 12, QVariant()},
             {QStringLiteral("B-02"), QStringLiteral("=HYPERLINK(\"x\")"),
              QVariant::fromValue(Fixed4::fromRaw(-15000)),
              QDateTime(QDate(2007, 3, 5), QTime(13, 45, 0)), QStringLiteral("-"),
              QStringLiteral("baris 1\nbaris 2")},
             {QStringLiteral("C-03"), QStringLiteral("-5 mm"), QStringLiteral("-2.50"),
              QDateTime(QDate(2007, 3, 6), QTime(0, 0)), 0, QStringLiteral("+62 21")}});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QTextStream out(&buffer);
        // The title and layout are empty, so writeCsv has no table to follow and writes every row
        // column.
        QVERIFY(writeCsv(Report{{}, {}, rows}, out));
        out.flush();
        // Compared byte for byte with the reference file found through QFINDTESTDATA, so line
        // endings and quoting must match exactly.
        QCOMPARE(buffer.data(), readAll(QFINDTESTDATA("golden/rows.csv")));
    }

    // A layout's table: its captions, its columns in its order, numbers at
    // the column's decimals (a pattern without any shows the fraction there
    // is), dates as dates; a column the rows lack stays empty. A caption a
    // spreadsheet would run ("@ Harga") is guarded as any text is.
    void csvWritesTheTable()
    {
        Report report;
        report.layout.table = {
            {QStringLiteral("kode"), QStringLiteral("Kode Barang"), {}, 20},
            {QStringLiteral("harga"), QStringLiteral("@ Harga"), QStringLiteral(",0.00"), 20},
            {QStringLiteral("qnt"), QStringLiteral("Qnt"), QStringLiteral(",0"), 20},
            {QStringLiteral("plafond"), QStringLiteral("Plafond"), QStringLiteral("Rp ,0.00"), 20},
            {QStringLiteral("tanggal"), QStringLiteral("Tanggal"), QStringLiteral("dd/mm/yyyy"),
             20},
            {QStringLiteral("gone"), QStringLiteral("Tidak Ada"), {}, 20}};
        // Row names differ in case from the table's keys ("KODE" against "kode") and still fill
        // those columns, while "raw", which has no table column, is left out.
        report.rows =
            RowSet({QStringLiteral("TANGGAL"), QStringLiteral("KODE"), QStringLiteral("raw"),
                    QStringLiteral("HARGA"), QStringLiteral("QNT"), QStringLiteral("PLAFOND")},
                   {{QDateTime(QDate(2007, 3, 5), QTime(0, 0)), QStringLiteral("RJ01"), 1,
                     QStringLiteral("1234567.8"), 1.5, QStringLiteral("-1234.5")},
                    {QDate(2007, 3, 6), QStringLiteral("=1+1"), 2, 0.1 + 0.2, 2, QVariant()}});
        QString text;
        QTextStream out(&text);
        QVERIFY(writeCsv(report, out));
        out.flush();
        // Traced: "1234567.8" at ",0.00" gives 1234567.80 without grouping; 1.5 at ",0" keeps its
        // fraction; "-1234.5" at "Rp ,0.00" gives -1234.50 without the fixed text; the date-time
        // goes out as 2007-03-05 whatever the pattern; 0.1 + 0.2 gives 0.30; the null and the
        // missing "gone" column stay empty; "=1+1" and the "@ Harga" caption gain a leading
        // apostrophe.
        QCOMPARE(text, QStringLiteral("Kode Barang,'@ Harga,Qnt,Plafond,Tanggal,Tidak Ada\r\n"
                                      "RJ01,1234567.80,1.5,-1234.50,2007-03-05,\r\n"
                                      "'=1+1,0.30,2,,2007-03-06,\r\n"));
    }

    void csvToUnwritablePlaceFails()
    {
        QString error;
        // The default title and layout export the two rows of numbers(2) to a directory that does
        // not exist.
        QVERIFY(!writeCsv(Report{{}, {}, numbers(2)}, QStringLiteral("/nonexistent-dir/x.csv"),
                          &error));
        QVERIFY(!error.isEmpty());
    }

    void plainNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("spreadsheet");
        QTest::newRow("two decimals") << "1234567.89"
                                      << ",0.00"
                                      << "1234567.89"
                                      << "#,##0.00";
        QTest::newRow("padded") << "-1234567.8"
                                << ",0.00"
                                << "-1234567.80"
                                << "#,##0.00";
        QTest::newRow("rounded half to even") << "2.125"
                                              << ",0.00"
                                              << "2.12"
                                              << "#,##0.00";
        QTest::newRow("whole") << "1500000"
                               << ",0"
                               << "1500000"
                               << "#,##0";
        QTest::newRow("a fraction shows") << "1.5"
                                          << ",0"
                                          << "1.5"
                                          << "#,##0.0";
        QTest::newRow("at most two") << "1.2345"
                                     << ",0."
                                     << "1.23"
                                     << "#,##0.00";
        QTest::newRow("ungrouped") << "12.5"
                                   << "0.00"
                                   << "12.50"
                                   << "0.00";
        QTest::newRow("fixed text") << "250"
                                    << "Rp ,0.00"
                                    << "250.00"
                                    << "\"Rp \"#,##0.00";
    }
    void plainNumbers()
    {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(QString, plain);
        QFETCH(QString, spreadsheet);
        // The value is parsed as Fixed4 and dereferenced, so each row's value must be a decimal
        // the parser accepts.
        const QString text = plainNumber(*Fixed4::parse(value), pattern);
        QCOMPARE(text, plain);
        // The spreadsheet format gets as many decimals as the plain text shows. "1.5" has one
        // digit after the point and gives "#,##0.0"; "1500000" has no point and gives 0.
        const qsizetype point = text.indexOf(u'.');
        QCOMPARE(spreadsheetNumberFormat(pattern, point < 0 ? 0 : int(text.size() - point - 1)),
                 spreadsheet);
    }

    void spreadsheetDates_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("format");
        QTest::newRow("day") << "dd/mm/yyyy"
                             << "dd/mm/yyyy";
        // An empty pattern falls back to the day/month/year format.
        QTest::newRow("none") << ""
                              << "dd/mm/yyyy";
        // In the pattern "nn" is minutes; the spreadsheet format writes minutes as "mm" after
        // hours.
        QTest::newRow("minutes") << "dd-mm-yyyy, hh:nn"
                                 << "dd-mm-yyyy, hh:mm";
        // A pattern with a month name gains the locale tag shown in front of the format.
        QTest::newRow("month name") << "dd mmm yyyy"
                                    << "[$-421]dd mmm yyyy";
    }
    void spreadsheetDates()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, format);
        QCOMPARE(spreadsheetDateFormat(pattern), format);
    }

    void sheetNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << "LAPORAN PENJUALAN"
                               << "LAPORAN PENJUALAN";
        // Names are cut to 31 characters; here the cut falls right after "BUKTI" and keeps the
        // trailing space.
        QTest::newRow("31 at most") << "LAPORAN PENJUALAN PER NO BUKTI (SEMUA)"
                                    << "LAPORAN PENJUALAN PER NO BUKTI ";
        // Each of / [ ] : * ? and backslash becomes a hyphen, while spaces and letters stay.
        QTest::newRow("forbidden characters") << "JATUH TEMPO / SALDO [A]: *?\\"
                                              << "JATUH TEMPO - SALDO -A-- ---";
        QTest::newRow("apostrophes at the ends") << "'Angka'"
                                                 << "Angka";
        // An empty title and the reserved name "history" both become "Laporan".
        QTest::newRow("empty") << ""
                               << "Laporan";
        QTest::newRow("kept by Excel") << "history"
                                       << "Laporan";
    }
    void sheetNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(sheetName(title), name);
    }

    // A stopped export leaves no file and no temporary one, and a file that
    // was there as it was.
    void stoppedExportLeavesNothing_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("existing");
        for (const char *format : {"pdf", "csv", "xlsx"}) {
            // Each format runs twice: into an empty directory and over a file already holding
            // "sebelumnya".
            QTest::addRow("%s", format) << QString::fromLatin1(format) << false;
            QTest::addRow("%s over a file", format) << QString::fromLatin1(format) << true;
        }
    }
    void stoppedExportLeavesNothing()
    {
        QFETCH(QString, format);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("angka.") + format);
        if (existing) {
            QFile before(file);
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("sebelumnya");
        }
        const Report report{QStringLiteral("Angka"), numberedLayout(PageSetup::a4()), numbers(300)};
        int calls = 0;
        // True for indexes 0 and 1, false at index 2, so the export stops on its third call.
        const auto stopAtThird = [&](qsizetype index) {
            ++calls;
            return index < 2;
        };
        QString error;
        bool written = true;
        // The PDF path paginates first and reports progress through writePdf; csv and xlsx take
        // the report itself.
        if (format == u"pdf")
            written = writePdf(paginate(report.layout, report.rows), file, report.title, &error,
                               stopAtThird);
        else if (format == u"csv")
            written = writeCsv(report, file, &error, stopAtThird);
        else
            written = writeXlsx(report, file, &error, stopAtThird);
        QVERIFY(!written);
        // Three calls show the stop was honoured at the first false answer.
        QCOMPARE(calls, 3);
        // A stop leaves the error empty, which sets it apart from a write failure.
        QCOMPARE(error, QString());
        // Only the file that existed before may be in the directory, and nothing at all otherwise,
        // so no temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 existing ? QStringList{file.section(u'/', -1)} : QStringList());
        if (existing)
            QCOMPARE(readAll(file), QByteArray("sebelumnya"));

        // Unstopped, the same export replaces the file.
        if (format == u"pdf")
            written = writePdf(paginate(report.layout, report.rows), file, report.title, &error);
        else if (format == u"csv")
            written = writeCsv(report, file, &error);
        else
            written = writeXlsx(report, file, &error);
        QVERIFY2(written, qPrintable(error));
        // A replaced file starts with the format's own signature: "%PDF" for PDF, the "n" header
        // and the first row with CRLF endings for CSV, and "PK" for the zip container of xlsx.
        QVERIFY(readAll(file).startsWith(format == u"pdf"   ? QByteArray("%PDF")
                                         : format == u"csv" ? QByteArray("n\r\n1\r\n")
                                                            : QByteArray("PK")));
    }
};

// Runs the TestReportOutput slots through the project's test entry point.
STOK_TEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
