/*
 * Checks text printing of a sale's delivery note and invoice from the print dialog, and checks
 * that the report command's --escp output matches the bytes the dialog's text preview printed.
 * Each test builds a workstation with a printing firm and a sale and saves a print choice for the
 * document kind. It then replaces every dialog run with a hook that either drives the text preview
 * or rejects the dialog, and cleanup removes that hook. For the whole test case the clock is fixed
 * to 20 March 2007 and XDG_CONFIG_HOME points into a temporary folder, so dates and stored choices
 * are reproducible.
 */
#include "cli/reportcommand.h"
#include "core/clock.h"
#include "documents/salesprint.h"
#include "dotmatrixsale.h"
#include "reports/engine/registry.h"
#include "reports/layouts/layouts.h"
#include "reports/preview/textpreview.h"
#include "shell/dialogrunner.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace stok;
using namespace stok::reports::escp;
using stok::test::TestDatabase;

namespace {

const QString kSale = QStringLiteral("0000001/03/RQ/2007");

// Returns an empty array when the file cannot be opened, so a missing device file never equals
// non-empty printed bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the text preview showed, and what it was given to print.
struct Shown
{
    QByteArray bytes;
    QString text;
    QString status;
};

} // namespace

class TestDotMatrixPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Configuration resolved through XDG_CONFIG_HOME during the tests lands in the temporary
        // folder rather than the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        // With the clock fixed, the printed place and date can be checked as "Jakarta,
        // 20-03-2007".
        Clock::set([] { return QDateTime(QDate(2007, 3, 20), QTime(9, 30)); });
    }
    void cleanupTestCase() { Clock::set({}); }
    // The hooks capture test locals by reference, so removing the hook after each test keeps it
    // from outliving them.
    void cleanup() { DialogRunner::setHook({}); }

    // "&Cetak" of "Cetak Surat Jalan & Nota" with text printing chosen shows
    // the text preview; its "&Cetak" writes the device file, Escape closes,
    // and stokctl writes the very same bytes.
    void deliveryNote_data() { test::addBackendRows(); }
    void deliveryNote()
    {
        QFETCH(Backend, backend);
        test::Workstation desk(backend, TestDatabase::Content::Firm);
        test::addPrintingFirm(desk.t.db());
        test::addPrintingSale(desk.t.db(), kSale, 3);
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("lp0"));
        // Delivery-note choice: text printing on, output to a device file in the temporary folder,
        // half-letter form.
        savePrintChoice(FormKind::DeliveryNote, {true, device, FormSetup::halfLetter()});

        Shown shown;
        QStringList opened;
        // Records the class name of every dialog shown. Only a TextPreview is driven; any other
        // dialog is rejected at once.
        DialogRunner::setHook([&](QDialog &d) {
            opened += QString::fromLatin1(d.metaObject()->className());
            auto *preview = qobject_cast<reports::TextPreview *>(&d);
            if (!preview)
                return int(QDialog::Rejected);
            // Bytes and text are captured before printing, and the status is read after the print
            // key, when it names where the bytes went.
            shown = {preview->bytes(), preview->view()->toPlainText(), {}};
            QTest::keyClick(preview->printButton(), Qt::Key_Space);
            shown.status = preview->status()->text();
            // Escape closes the preview, and the preview's result becomes the dialog's result.
            QTest::keyClick(preview->view(), Qt::Key_Escape);
            return preview->result();
        });
        documents::TFrCetakJual dialog(desk.env, kSale);
        QTest::keyClick(dialog.printButton(), Qt::Key_Space);

        // The preview must be the only dialog that opened.
        QCOMPARE(opened, QStringList{"stok::reports::TextPreview"});
        QVERIFY(shown.text.contains(QStringLiteral("SURAT JALAN")));
        QVERIFY(shown.text.contains(QStringLiteral("Jakarta, 20-03-2007")));
        QVERIFY(shown.text.contains(QStringLiteral("   3         6.00 PCS      Mur Cafe")));
        QVERIFY2(shown.status.contains(device), qPrintable(shown.status));
        // The device file must hold exactly the bytes the preview held.
        QCOMPARE(readAll(device), shown.bytes);
        QVERIFY(desk.messages.texts().isEmpty());

        reports::ReportRegistry registry;
        reports::registerReports(registry);
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const QString file = dir.filePath(QStringLiteral("sj.escp"));
        // The same sale rendered through the report command with --escp must give byte-identical
        // output, so the desktop and stokctl share one text form.
        QCOMPARE(
            cli::runReportCommand(registry, desk.t.db(),
                                  {QStringLiteral("sales-delivery-note"), kSale,
                                   QStringLiteral("2007-03-20"), QStringLiteral("--escp"), file},
                                  outStream, errStream),
            0);
        QCOMPARE(readAll(file), shown.bytes);
    }

    // Text printing with no printer set says so and sends nothing.
    void noPrinter()
    {
        test::Workstation desk(Backend::SQLite, TestDatabase::Content::Firm);
        test::addPrintingFirm(desk.t.db());
        test::addPrintingSale(desk.t.db(), kSale, 1);
        // Text printing is on but the device name is empty: the case under test.
        savePrintChoice(FormKind::Invoice, {true, QString(), FormSetup::letter()});
        DialogRunner::setHook([&](QDialog &d) {
            if (auto *preview = qobject_cast<reports::TextPreview *>(&d))
                QTest::keyClick(preview->printButton(), Qt::Key_Space);
            return int(QDialog::Rejected);
        });
        documents::TFrCetakJual dialog(desk.env, kSale);
        // Choosing the invoice switches to the form whose saved choice has no printer.
        QTest::keyClick(dialog.nota(), Qt::Key_Space);
        QVERIFY(dialog.nota()->isChecked());
        QTest::keyClick(dialog.printButton(), Qt::Key_Space);
        QCOMPARE(desk.messages.texts(), QStringList{"Printer teks untuk dokumen ini belum diatur"});
    }

    // A document kind without text form and an unknown form length are refused.
    void refusedOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        QTest::addRow("no text form")
            << QStringList{"master-barang", "--escp", "x.escp"} << "has no text form";
        QTest::addRow("form length")
            << QStringList{"sales-invoice", kSale, "--escp", "x.escp", "--form", "7"}
            << "--form takes 5.5 or 11";
        QTest::addRow("form alone")
            << QStringList{"sales-invoice", kSale, "--form", "11"} << "--form takes 5.5 or 11";
    }
    void refusedOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Firm);
        reports::ReportRegistry registry;
        reports::registerReports(registry);
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // Exit code 2 marks a usage refusal. errStream is flushed before err is read because
        // QTextStream buffers its writes.
        QCOMPARE(cli::runReportCommand(registry, t.db(), args, outStream, errStream), 2);
        errStream.flush();
        QVERIFY2(err.contains(said), qPrintable(err));
    }

private:
    QTemporaryDir m_config;
};

STOK_TEST_MAIN(TestDotMatrixPrint)
#include "tst_dotmatrixprint.moc"
