#include "reports/engine/output.h"
#include "reports/engine/paginator.h"
#include "reports/engine/tableexport.h"
#include "reports/engine/valueformat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using namespace stok::reports;

namespace {

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of a PDF file ("/Type /Page", not "/Type /Pages").
int pdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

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
    QImage image(400, 160, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(4, 4);
    if (throughPage) {
        Page page;
        page.ops.push_back(op);
        page.paint(painter);
    } else {
        constexpr qreal unitsPerMm = 720.0 / 25.4;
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

} // namespace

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
        QVERIFY(writePdf(doc, file, QStringLiteral("Numbers"), &error));
        const QByteArray pdf = readAll(file);
        QCOMPARE(pdfPageCount(pdf), doc.pageCount());
        QCOMPARE(doc.pageCount(), pages);
        static const QRegularExpression box(QStringLiteral("/MediaBox \\[([^\\]]*)\\]"));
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
        const QImage expected = paintedText(op, false);
        const QImage painted = paintedText(op, true);
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                differing += expected.pixel(x, y) != painted.pixel(x, y);
                inked += expected.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        QVERIFY(inked > 0);
        QCOMPARE(differing, 0);
    }

    void streamToUnwritablePlaceFails()
    {
        PdfStream pdf(QStringLiteral("/nonexistent-dir/x.pdf"), {}, PageSetup::a4());
        QVERIFY(!pdf.isOpen());
        QVERIFY(!pdf.finish());
    }

    void pdfToUnwritablePlaceFails()
    {
        const Document doc = paginate(numberedLayout(PageSetup::a4()), numbers(1));
        QString error;
        QVERIFY(!writePdf(doc, QStringLiteral("/nonexistent-dir/x.pdf"), {}, &error));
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
        printer.setFromTo(2, 3);
        QList<int> painted;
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
        QVERIFY(!printDocument(doc, printer, [&](int index) {
            ++calls;
            return index < 1;
        }));
        QCOMPARE(calls, 2);
        // The PDF engine cannot abort a job: what was painted before the stop stays.
        QCOMPARE(pdfPageCount(readAll(printer.outputFileName())), 1);
    }

    // A layout without a table exports every column of the rows under its
    // own name, as the rows came.
    void csvMatchesReference()
    {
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
        QVERIFY(writeCsv(Report{{}, {}, rows}, out));
        out.flush();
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
        QCOMPARE(text, QStringLiteral("Kode Barang,'@ Harga,Qnt,Plafond,Tanggal,Tidak Ada\r\n"
                                      "RJ01,1234567.80,1.5,-1234.50,2007-03-05,\r\n"
                                      "'=1+1,0.30,2,,2007-03-06,\r\n"));
    }

    void csvToUnwritablePlaceFails()
    {
        QString error;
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
        const QString text = plainNumber(*Fixed4::parse(value), pattern);
        QCOMPARE(text, plain);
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
        QTest::newRow("none") << ""
                              << "dd/mm/yyyy";
        QTest::newRow("minutes") << "dd-mm-yyyy, hh:nn"
                                 << "dd-mm-yyyy, hh:mm";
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
        QTest::newRow("31 at most") << "LAPORAN PENJUALAN PER NO BUKTI (SEMUA)"
                                    << "LAPORAN PENJUALAN PER NO BUKTI ";
        QTest::newRow("forbidden characters") << "JATUH TEMPO / SALDO [A]: *?\\"
                                              << "JATUH TEMPO - SALDO -A-- ---";
        QTest::newRow("apostrophes at the ends") << "'Angka'"
                                                 << "Angka";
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
        const auto stopAtThird = [&](qsizetype index) {
            ++calls;
            return index < 2;
        };
        QString error;
        bool written = true;
        if (format == u"pdf")
            written = writePdf(paginate(report.layout, report.rows), file, report.title, &error,
                               stopAtThird);
        else if (format == u"csv")
            written = writeCsv(report, file, &error, stopAtThird);
        else
            written = writeXlsx(report, file, &error, stopAtThird);
        QVERIFY(!written);
        QCOMPARE(calls, 3);
        QCOMPARE(error, QString());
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
        QVERIFY(readAll(file).startsWith(format == u"pdf"   ? QByteArray("%PDF")
                                         : format == u"csv" ? QByteArray("n\r\n1\r\n")
                                                            : QByteArray("PK")));
    }
};

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
