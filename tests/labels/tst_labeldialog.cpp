/*
 * Drives the label dialog as a clerk would, from an open purchase and from the goods list, and
 * checks what it lists, prints and keeps. The hook that onDialogs installs on DialogRunner catches
 * each modal dialog. The label dialog gets a script of keys and clicks sent to the focused widget.
 * The print preview it opens gets a second script and is then rejected. User settings are cleared
 * before each test and the hook after it.
 */
#include "core/format.h"
#include "core/usersettings.h"
#include "documents/documents.h"
#include "documents/documentwindow.h"
#include "guitest.h"
#include "labelfixture.h"
#include "labels/labeldialog.h"
#include "master/goods.h"
#include "reports/preview/tfmpreview.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "testmain.h"
#include "workstation.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using labels::LabelDialog;

namespace {

void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Goes to whichever widget has focus, so the window must be activated or the intended field
    // focused first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
}

void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// The counts of the dialog's grid, row by row: "code count".
QStringList counts(const LabelDialog &dialog)
{
    // One entry per grid item in the dialog's order, e.g. "LMP-0101 2" for two lamp labels.
    QStringList out;
    for (const labels::LabelItem &item : dialog.items())
        out.append(QStringLiteral("%1 %2").arg(item.code).arg(item.count));
    return out;
}

// The item names of the labels on the preview's pages.
QStringList labelNames(const reports::Document &document)
{
    QStringList names;
    for (const reports::Page &page : document.pages) {
        for (const reports::DrawOp &op : page.ops) {
            // Only bold text ops are taken, page by page in drawing order; the tests expect one
            // such name per printed label.
            if (op.kind == reports::DrawOp::Kind::Text && op.font.bold)
                names.append(op.text);
        }
    }
    return names;
}

// Runs `script` on the label dialog, shown and active, and `preview` on the
// preview it opens.
void onDialogs(const std::function<void(LabelDialog &)> &script,
               const std::function<void(reports::TfmPreview &)> &preview)
{
    // Replaces any earlier hook and stays until cleanup clears it. A preview is recognised by its
    // type, given to `preview` and rejected so control returns to the label dialog; any other
    // dialog is taken to be the LabelDialog.
    DialogRunner::setHook([script, preview](QDialog &d) {
        if (auto *p = qobject_cast<reports::TfmPreview *>(&d)) {
            preview(*p);
            return int(QDialog::Rejected);
        }
        // Shown and activated before the script so its key clicks reach the focused widget;
        // afterwards the dialog's own result becomes the exec result.
        d.show();
        test::activate(&d);
        script(static_cast<LabelDialog &>(d));
        d.hide();
        return d.result();
    });
}

} // namespace

class TestLabelDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        format::setNumberLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        // Registers the document windows so WindowRegistry can create the purchases window below.
        documents::registerWindows();
    }
    // Clearing keeps a label form saved by one test from becoming the next test's starting form.
    void init() { userSettings()->clear(); }
    void cleanup() { DialogRunner::setHook({}); }

    // Alt+L on an open purchase lists its lines with one label per unit
    // received; a count typed over prints that many, on the form chosen,
    // which the workstation keeps.
    void fromPurchase_data() { test::addBackendRows(); }
    void fromPurchase()
    {
        QFETCH(Backend, backend);
        test::Workstation w(backend);
        test::postLabelPurchase(w.t.db());
        std::unique_ptr<QWidget> window(
            WindowRegistry::instance().find(Access::Purchases)->create(w.env, nullptr));
        test::activate(window.get());
        // Ctrl+A, the first seven characters of the fixture's purchase number and Return bring up
        // that purchase before the labels are asked for.
        key(Qt::Key_A, Qt::ControlModifier);
        type(test::kPurchase.left(7));
        key(Qt::Key_Return);
        QStringList shown;
        QStringList printed;
        int pages = 0;
        onDialogs(
            [&](LabelDialog &dialog) {
                shown = counts(dialog);
                // The lamp's count: 3 instead of 2.
                dialog.grid()->setCurrentCell(1, LabelDialog::Jumlah);
                // F2 opens the lamp's count cell for editing and Ctrl+A selects the old 2, so the
                // typed 3 replaces it instead of being appended.
                key(Qt::Key_F2);
                key(Qt::Key_A, Qt::ControlModifier);
                type(QStringLiteral("3"));
                key(Qt::Key_Return);
                auto *form = dialog.findChild<QComboBox *>(QStringLiteral("form"));
                form->setCurrentIndex(1); // A4 4 x 11
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("preview")),
                                  Qt::LeftButton);
            },
            [&](reports::TfmPreview &preview) {
                printed = labelNames(preview.document());
                pages = preview.document().pageCount();
            });
        // The QTRY checks below wait for both scripts to have run, since the dialogs may run after
        // this key returns.
        key(Qt::Key_L, Qt::AltModifier);
        QTRY_COMPARE(w.messages.texts(), QStringList());
        QTRY_COMPARE(pages, 1);
        // Cables 2 PCS give 2; lamps 1.5 LSN round up to 2; the switch gives 1.
        QCOMPARE(shown, (QStringList{"KBL-0101 2", "LMP-0101 2", "SKL-0101 1"}));
        // After the edit there are 2 + 3 + 1 = 6 labels, all on the one page of the 44-label 4 x
        // 11 form.
        QCOMPARE(printed, (QStringList{"Kabel NYA 1.5 mm Merah", "Kabel NYA 1.5 mm Merah",
                                       "Lampu LED 5 Watt", "Lampu LED 5 Watt", "Lampu LED 5 Watt",
                                       "Saklar Tunggal"}));
        QCOMPARE(pages, 1);
        // The form picked in the dialog was saved to user settings, so loading gives preset 1
        // back.
        QVERIFY(labels::loadLabelForm(*userSettings()) == labels::labelPresets()[1].form);
    }

    // A clerk gives three goods barcodes and prints a sheet of their labels
    // to PDF from the goods list: the current item, and two more by code.
    void fromGoodsList()
    {
        test::Workstation w(Backend::SQLite);
        w.t->exec(QStringLiteral("insert into dbBarcode(Barcode, JenisBrg, KodeBrg, Satuan) values "
                                 "('4006381333931', 'Barang Dasar', 'ALT-0101', 'PCS'), "
                                 "('96385074', 'Barang Dasar', 'KBL-0102', 'PCS'), "
                                 "('KBL0201PCS', 'Barang Dasar', 'KBL-0201', 'PCS')"));
        // The list's current item becomes the dialog's first row (ALT-0101 in `shown`) before any
        // code is typed.
        master::GoodsListWindow list(w.env);
        test::activate(&list);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
        QStringList shown;
        onDialogs(
            [&](LabelDialog &dialog) {
                auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("KodeBrg"));
                code->setFocus();
                // TIDAK-ADA has no goods record, so it adds no row and raises the single message
                // checked below; the other two codes each add a row.
                for (const char *item : {"KBL-0102", "TIDAK-ADA", "KBL-0201"}) {
                    type(QString::fromLatin1(item));
                    key(Qt::Key_Return);
                }
                shown = counts(dialog);
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("preview")),
                                  Qt::LeftButton);
            },
            [&](reports::TfmPreview &preview) {
                // The file chooser is replaced so saveAsPdf writes straight to `pdf` without
                // asking.
                preview.setFileChooser(
                    [&](const QString &, const QString &, const QString &) { return pdf; });
                preview.saveAsPdf();
            });
        key(Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(QFile::exists(pdf));
        QCOMPARE(w.messages.texts(), QStringList{"Kode Barang tidak ada !"});
        QCOMPARE(shown, (QStringList{"ALT-0101 1", "KBL-0102 1", "KBL-0201 1"}));
        // Only the barcode read-back needs zbarimg; the rows and the message are checked before
        // this skip.
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg is not installed");
        QProcess raster;
        // The PDF is rasterised at 300 dpi into one page.png (-singlefile drops the page suffix),
        // which zbarimg then scans.
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                      QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))});
        QVERIFY(raster.waitForFinished(-1));
        QProcess scan;
        scan.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("-q"), dir.filePath(QStringLiteral("page.png"))});
        QVERIFY(scan.waitForFinished(-1));
        QStringList read =
            QString::fromUtf8(scan.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        read.sort();
        // 4006381333931 and 96385074 are valid all-digit retail codes, drawn as EAN-13 and EAN-8;
        // KBL0201PCS has letters, so it is Code 128.
        QCOMPARE(read,
                 (QStringList{"CODE-128:KBL0201PCS", "EAN-13:4006381333931", "EAN-8:96385074"}));
    }
};

STOK_TEST_MAIN(TestLabelDialog)
#include "tst_labeldialog.moc"
