/*
 * Checks the label code without the GUI: the symbology a code gets, how many labels a quantity
 * gives, which items a purchase or goods code yields, sheet and roll layout, saving the label
 * form, and the stokctl labels command. Layouts go to PDF and are read back with pdftotext,
 * pdftoppm and zbarimg. Word positions in millimetres are compared against a golden file, and
 * barcodes are compared by what they decode to. The database tests run once per backend over the
 * shared three-line purchase fixture.
 */
#include "../cli/stokctlrun.h"
#include "core/format.h"
#include "core/usersettings.h"
#include "labelfixture.h"
#include "labels/barcode.h"
#include "labels/labelsheet.h"
#include "reports/engine/output.h"
#include "testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Declared before the data functions first use them (a Release build needs it).
Q_DECLARE_METATYPE(stok::labels::Symbology)
Q_DECLARE_METATYPE(stok::labels::LabelForm)

using namespace stok;
using namespace stok::labels;
using stok::test::TestDatabase;

namespace {

// What a program prints; a test that needs one it cannot find is skipped.
QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A failed or non-zero run only logs its stderr; stdout is returned anyway, possibly empty, so
    // the caller's comparison is what fails.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning() << program << args << p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each word of the PDF with where it starts, in whole millimetres from the
// page's top left corner: "page x y word".
QStringList wordPositions(const QString &pdf)
{
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Splitting at "<page " leaves the text before the first page in element 0, so the loop starts
    // at 1 and n is the page number counted from 1.
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QStringList out;
    const QStringList pages = html.split(page);
    for (qsizetype n = 1; n < pages.size(); ++n) {
        for (const QRegularExpressionMatch &m : word.globalMatch(pages[n])) {
            const auto mm = [&](int group) {
                // pdftotext reports PDF points; times 25.4 / 72 gives millimetres, rounded to
                // whole: an xMin of 204.1 pt is 72.002 mm, written as 72.
                return QString::number(qRound(m.captured(group).toDouble() * 25.4 / 72));
            };
            out.append(QStringLiteral("%1 %2 %3 %4").arg(n).arg(mm(1), mm(2), m.captured(3)));
        }
    }
    return out;
}

// The barcodes zbarimg reads off the PDF's first page at 300 dpi, sorted.
QStringList decodedBarcodes(const QString &pdf, const QString &dir)
{
    const QString prefix = dir + QStringLiteral("/page");
    // Only page 1 (-f 1 -l 1) with -singlefile, so the image is exactly prefix.png with no page
    // number added.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
             QStringLiteral("-png"), pdf, prefix});
    QStringList read =
        runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), prefix + QStringLiteral(".png")})
            .split(u'\n', Qt::SkipEmptyParts);
    read.sort();
    return read;
}

// The golden lines of `name`; STOK_UPDATE_GOLDEN writes `actual` there instead.
QStringList golden(const QString &name, const QStringList &actual)
{
    QFile file(QStringLiteral(STOK_GOLDEN_DIR "/") + name);
    // With STOK_UPDATE_GOLDEN set and the file writable, the actual lines are written and
    // returned, so the comparison passes and the file is regenerated. Without the variable, a
    // missing file gives an empty list, which fails against any non-empty actual list.
    if (qEnvironmentVariableIsSet("STOK_UPDATE_GOLDEN") && file.open(QIODevice::WriteOnly)) {
        file.write((actual.join(u'\n') + u'\n').toUtf8());
        return actual;
    }
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the trailing newline written above, so a regenerated file reads back as
    // the same list.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString itemText(const LabelItem &i)
{
    // Price with two decimals and count last, e.g. "SKL-0101 Saklar Tunggal PCS SKL-0101 11125.00
    // 1"; the int count needs its own arg call.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(i.code, i.name, i.unit, i.barcode, i.price.toString(2))
        .arg(i.count);
}

} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        userSettings()->clear();
        format::setNumberLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        // A QSKIP here skips every test of the class when any of the three tools is missing.
        for (const char *tool : {"pdftotext", "pdftoppm", "zbarimg"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
        }
    }
    void cleanup() { userSettings()->clear(); }

    // All-digit codes of the retail lengths take their symbology; a wrong
    // check digit or any other code is Code 128, so it still scans as typed.
    void symbology_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Symbology>("drawn");
        QTest::newRow("EAN-13") << "4006381333931" << Symbology::Ean13;
        QTest::newRow("EAN-8") << "96385074" << Symbology::Ean8;
        QTest::newRow("UPC-A") << "036000291452" << Symbology::UpcA;
        // Differs from the valid EAN-13 above only in its last digit, so the check fails and it
        // becomes Code 128; nine digits match no retail length.
        QTest::newRow("EAN-13 wrong check") << "4006381333932" << Symbology::Code128;
        QTest::newRow("item code") << "KBL-0101" << Symbology::Code128;
        QTest::newRow("nine digits") << "123456789" << Symbology::Code128;
    }
    void symbology()
    {
        QFETCH(QString, code);
        QFETCH(Symbology, drawn);
        const Barcode barcode = encodeBarcode(code);
        QCOMPARE(barcode.symbology, drawn);
        QCOMPARE(barcode.text, code);
        // At least one bar, and every bar inside the rectangle from the origin to the barcode's
        // reported size.
        QVERIFY(!barcode.bars.empty());
        for (const QRectF &bar : barcode.bars)
            QVERIFY(QRectF(QPointF(), barcode.size).contains(bar));
    }

    void labelCounts_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("count");
        QTest::newRow("whole") << "2" << 2;
        // A positive quantity rounds up: 1.5 gives 2, 0.25 gives 1; zero and negatives give none.
        QTest::newRow("fraction") << "1.5" << 2;
        QTest::newRow("small fraction") << "0.25" << 1;
        QTest::newRow("none") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
    }
    void labelCounts()
    {
        QFETCH(QString, quantity);
        QFETCH(int, count);
        QCOMPARE(labelCount(*Fixed4::parse(quantity)), count);
    }

    // One label per unit received; the barcode of the line's unit, else the
    // item's code; the sell price of the line's unit.
    void purchaseItems_data() { test::addBackendRows(); }
    void purchaseItems()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        test::postLabelPurchase(t.db());
        QStringList texts;
        // The lamp's LSN line takes the LSN barcode, not the PCS one, and 1.5 gives 2 labels; the
        // switch has no barcode, so its item code is printed in its place.
        for (const LabelItem &item : purchaseLabelItems(t.db(), test::kPurchase))
            texts.append(itemText(item));
        QCOMPARE(texts, (QStringList{
                            "KBL-0101 Kabel NYA 1.5 mm Merah PCS 4006381333931 4375.00 2",
                            "LMP-0101 Lampu LED 5 Watt LSN LMP-0101-LSN 217500.00 2",
                            "SKL-0101 Saklar Tunggal PCS SKL-0101 11125.00 1",
                        }));
        // The goods path keeps the count given (3); its item has unit PCS, so the PCS barcode
        // 96385074 is used.
        const std::optional<LabelItem> goods =
            goodsLabelItem(t.db(), GoodsKind::Dasar, QStringLiteral("LMP-0101"), 3);
        QVERIFY(goods);
        QCOMPARE(itemText(*goods), "LMP-0101 Lampu LED 5 Watt PCS 96385074 18125.00 3");
        // An unknown goods code gives an empty optional, while an unknown purchase number throws
        // DatabaseError.
        QVERIFY(!goodsLabelItem(t.db(), GoodsKind::Dasar, QStringLiteral("TIDAK-ADA"), 1));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 purchaseLabelItems(t.db(), QStringLiteral("0000099/03/2007")));
    }

    // One A4 sheet of 3 x 10: the texts where the labels put them, and the
    // barcodes read back off the printed page as what they encode.
    void goldenSheet_data() { test::addBackendRows(); }
    void goldenSheet()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        test::postLabelPurchase(t.db());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
        // Preset 0 is the A4 3 x 10 form; the purchase's 5 labels fit on one page.
        const reports::Document document =
            layoutLabels(purchaseLabelItems(t.db(), test::kPurchase), labelPresets()[0].form);
        QCOMPARE(document.pageCount(), 1);
        QVERIFY(reports::writePdf(document, pdf, QStringLiteral("Label")));
        const QStringList words = wordPositions(pdf);
        QCOMPARE(words, golden(QStringLiteral("sheet.txt"), words));
        // EAN-13 for the cable, and Code 128 for the lamp's LSN barcode and for the switch's item
        // code.
        QCOMPARE(
            decodedBarcodes(pdf, dir.path()),
            (QStringList{"CODE-128:LMP-0101-LSN", "CODE-128:SKL-0101", "EAN-13:4006381333931"}));
    }

    // Sheets fill across, then down, then a new page; a roll has one label a page.
    void pages_data()
    {
        QTest::addColumn<LabelForm>("form");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<QRectF>("fifthName");
        const QSizeF a4(210, 297);
        // Five labels are laid out (four of A1, one of B2); fifthName is where B2's name lands.
        QTest::newRow("3 x 10") << labelPresets()[0].form << 1 << a4 << QRectF(72, 31.7, 66, 3.5);
        QTest::newRow("4 x 11") << labelPresets()[1].form << 1 << a4
                                << QRectF(9.5, 35.5, 45.5, 3.5);
        // Four labels a page, so the fifth starts page 2 in the first slot.
        QTest::newRow("2 x 2") << LabelForm{.columns = 2, .rows = 2, .marginX = 5, .marginY = 10}
                               << 2 << a4 << QRectF(7, 12, 96, 3.5);
        // One label a page on paper the roll's size, so five labels make five pages.
        QTest::newRow("roll") << LabelForm{.kind = LabelForm::Kind::Roll,
                                           .rollWidth = 60,
                                           .rollHeight = 40}
                              << 5 << QSizeF(60, 40) << QRectF(2, 2, 56, 3.5);
    }
    void pages()
    {
        QFETCH(LabelForm, form);
        QFETCH(int, pages);
        QFETCH(QSizeF, paper);
        QFETCH(QRectF, fifthName);
        const std::vector<LabelItem> items{
            {.kindText = QStringLiteral("Barang Dasar"),
             .code = QStringLiteral("A1"),
             .name = QStringLiteral("Satu"),
             .unit = QStringLiteral("PCS"),
             .price = Fixed4(1500),
             .barcode = QStringLiteral("A1"),
             .count = 4},
            {.kindText = QStringLiteral("Barang Dasar"),
             .code = QStringLiteral("B2"),
             .name = QStringLiteral("Dua"),
             .unit = QStringLiteral("PCS"),
             .price = Fixed4(2500),
             .barcode = QStringLiteral("4006381333931"),
             .count = 1},
        };
        const reports::Document document = layoutLabels(items, form);
        QCOMPARE(document.pageCount(), pages);
        QCOMPARE(document.page.sizeMm(), paper);
        QStringList names;
        QRectF fifth;
        for (const reports::Page &page : document.pages) {
            for (const reports::DrawOp &op : page.ops) {
                if (op.kind == reports::DrawOp::Kind::Text && op.font.bold) {
                    names.append(op.text);
                    // Left holding the rect of the last bold text, which is the fifth label's
                    // name.
                    fifth = op.rect;
                }
            }
        }
        QCOMPARE(names, (QStringList{"Satu", "Satu", "Satu", "Satu", "Dua"}));
        // Position is compared after rounding to whole units, width to a tenth of a unit.
        QCOMPARE(fifth.topLeft().toPoint(), fifthName.topLeft().toPoint());
        QCOMPARE(qRound(fifth.width() * 10), qRound(fifthName.width() * 10));
    }

    // The form is the workstation's; one out of bounds gives the first preset.
    void settings_data()
    {
        QTest::addColumn<LabelForm>("saved");
        QTest::addColumn<LabelForm>("loaded");
        const LabelForm first = labelPresets()[0].form;
        const LabelForm roll{.kind = LabelForm::Kind::Roll, .rollWidth = 58, .rollHeight = 38};
        const LabelForm custom{.columns = 5, .rows = 13, .marginX = 4.5, .marginY = 7};
        QTest::newRow("preset") << labelPresets()[1].form << labelPresets()[1].form;
        QTest::newRow("roll") << roll << roll;
        QTest::newRow("custom sheet") << custom << custom;
        // The first three rows load back unchanged; a sheet with no columns and a roll 5 wide are
        // refused on load in favour of preset 0.
        QTest::newRow("no columns") << LabelForm{.columns = 0} << first;
        QTest::newRow("roll too narrow")
            << LabelForm{.kind = LabelForm::Kind::Roll, .rollWidth = 5} << first;
    }
    void settings()
    {
        QFETCH(LabelForm, saved);
        QFETCH(LabelForm, loaded);
        saveLabelForm(*userSettings(), saved);
        QVERIFY(loadLabelForm(*userSettings()) == loaded);
    }

    // stokctl prints the purchase's labels, one per unit received.
    void command_data() { test::addBackendRows(); }
    void command()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        test::postLabelPurchase(t.db());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("beli.pdf"));
        // The URL points the separate stokctl run at this test's database.
        const QString url = t.url().toString();
        const test::StokctlResult r = test::runStokctl(
            {QStringLiteral("--database"), url, QStringLiteral("labels"),
             QStringLiteral("--purchase"), test::kPurchase, QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.err, QString());
        // 2 + 2 + 1 = 5 labels, as in purchaseItems.
        QCOMPARE(r.out, QStringLiteral("wrote 5 labels on 1 pages to %1\n").arg(pdf));
        QCOMPARE(r.code, 0);
        const QStringList words = wordPositions(pdf);
        // Each of the three names ends in Merah, Watt or Tunggal, so five such words means five
        // names printed.
        QCOMPARE(words.filter(QRegularExpression(QStringLiteral(" (Merah|Watt|Tunggal)$"))).size(),
                 5);
        QCOMPARE(
            decodedBarcodes(pdf, dir.path()),
            (QStringList{"CODE-128:LMP-0101-LSN", "CODE-128:SKL-0101", "EAN-13:4006381333931"}));
    }

    void commandRefuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("no purchase")
            << QStringList{"--purchase", "0000099/03/2007", "--pdf", "x.pdf"}
            << "error: no purchase 0000099/03/2007\n";
        QTest::newRow("no file") << QStringList{"--purchase", test::kPurchase}
                                 << "error: labels needs --purchase NUMBER --pdf FILE\n";
        QTest::newRow("more") << QStringList{"--purchase", test::kPurchase, "--pdf", "x.pdf", "x"}
                              << "error: unexpected arguments: x\n";
    }
    void commandRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        TestDatabase t(Backend::SQLite);
        test::postLabelPurchase(t.db());
        QTemporaryDir dir;
        // The relative x.pdf would be created in this temporary directory, so the last check shows
        // that a refusal writes no file.
        QDir::setCurrent(dir.path());
        const test::StokctlResult r =
            test::runStokctl(QStringList{QStringLiteral("--database"), t.url().toString(),
                                         QStringLiteral("labels")} +
                             args);
        QCOMPARE(r.err, error);
        // Every refusal exits with 1 and its message on stderr alone.
        QCOMPARE(r.code, 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
    }
};

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
