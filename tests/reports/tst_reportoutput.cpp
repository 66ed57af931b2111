#include "reports/engine/output.h"
#include "reports/engine/paginator.h"

#include <QBuffer>
#include <QFile>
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

    void pdfToUnwritablePlaceFails()
    {
        const Document doc = paginate(numberedLayout(PageSetup::a4()), numbers(1));
        QString error;
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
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
        writeCsv(rows, buffer);
        QCOMPARE(buffer.data(), readAll(QFINDTESTDATA("golden/rows.csv")));
    }

    void csvToUnwritablePlaceFails()
    {
        QString error;
        QVERIFY(!writeCsv(numbers(2), QStringLiteral("/nonexistent-dir/x.csv"), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
