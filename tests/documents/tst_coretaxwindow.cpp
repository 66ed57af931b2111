/*
 * Tests the Coretax window `TFrCetakPPN` on every backend through its keyboard mnemonics. `Desk`
 * fixes the clock in the demo firm's working month and answers each modal dialog through the
 * `DialogRunner` hook: a file dialog gets a file in a temporary folder, and any other dialog runs
 * the next queued script or is rejected. The tests post sales with `test::postTaxSale`, then check
 * the list's columns, the messages shown and the exported XML. That XML is read back by sale
 * number, validated and, in the last test, compared text for text with the worked example in the
 * tax invoice document.
 */
#include "admin/periods.h"
#include "core/clock.h"
#include "core/taxidentity.h"
#include "documents/taxinvoice.h"
#include "documents/taxunits.h"
#include "guitest.h"
#include "master/master.h"
#include "master/masterlistwindow.h"
#include "master/recorddialog.h"
#include "recordingmessages.h"
#include "reports/layouts/taxinvoice.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "taxsales.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"
#include "xmllint.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace stok;
using namespace stok::documents;
using stok::test::key;
using stok::test::mnemonic;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;
using stok::test::type;

namespace {

// The number is padded to 7 digits and the month to 2, so `number(12, 4)` gives
// "0000012/04/RQ/2007".
QString number(int n, int month = 3)
{
    return QStringLiteral("%1/%2/RQ/2007")
        .arg(n, 7, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

// A workstation on the demo firm in March 2007; modal dialogs run the
// scripts given, in order, and a file dialog chooses `file`.
struct Desk : test::Workstation
{
    explicit Desk(Backend backend)
        : Workstation(backend)
    {
        // With the clock fixed, the window's month is always the working month, whatever day the
        // test runs.
        Clock::set([] { return QDateTime(QDate(2007, 3, 28), QTime(10, 0)); });
        // Each dialog's class name is recorded first, so tests can check which dialogs opened and
        // in what order.
        DialogRunner::setHook([this](QDialog &d) {
            opened.append(QString::fromLatin1(d.metaObject()->className()));
            // A file dialog never consumes a script. It is accepted with `file()` already chosen.
            if (auto *files = qobject_cast<QFileDialog *>(&d)) {
                files->selectFile(file());
                return int(QDialog::Accepted);
            }
            // With no script left, any further dialog is rejected. An unexpected dialog therefore
            // cancels instead of blocking the test.
            if (scripts.isEmpty())
                return int(QDialog::Rejected);
            const auto script = scripts.takeFirst();
            test::activate(&d);
            script(d);
            // The script's own accept or reject decides what the caller sees, through the dialog's
            // result.
            return d.result();
        });
    }
    ~Desk()
    {
        // Both hooks are cleared so that a later test on the same process does not inherit this
        // desk's clock or dialog answers.
        DialogRunner::setHook({});
        Clock::set({});
    }

    QString file() const { return dir.filePath(QStringLiteral("faktur-keluaran.xml")); }

    std::unique_ptr<TFrCetakPPN> open()
    {
        auto w = std::make_unique<TFrCetakPPN>(env);
        test::activate(w.get());
        // Focus starts in the search box, so the mnemonics and arrow keys that follow reach the
        // window as they would for a user.
        w->searchBox()->setFocus();
        return w;
    }

    void oneSale(int n, const QDate &date, const char *customer, const char *vat = "+")
    {
        // The number takes the date's month. A sale outside the working month therefore gets a
        // number with that month and stays out of the list. Each sale has one line of 2 at 4375.
        test::postTaxSale(t.db(), number(n, date.month()), date, QString::fromLatin1(customer),
                          QString::fromLatin1(vat), "0",
                          {{"KBL-0101", "Barang Dasar", "2", "4375"}});
    }

    QTemporaryDir dir;
    QStringList opened;
    QList<std::function<void(QDialog &)>> scripts;
};

QStringList column(QTableView *grid, int c)
{
    // Reads the display text of every row in column `c` of whatever model the grid shows.
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out.append(grid->model()->index(r, c).data().toString());
    return out;
}

// The file of the worked example in docs/taxinvoice.md: the block of XML
// after its heading.
QString documentedFile()
{
    // When the document cannot be opened, the empty result makes the caller's `QVERIFY` fail,
    // rather than making the file compare as equal.
    QFile doc(QStringLiteral(STOK_TAXINVOICE_DOC));
    if (!doc.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(doc.readAll());
    // The non-greedy pattern takes the first `xml` code block after the heading, and
    // `DotMatchesEverythingOption` lets `.` cross line ends. With no match, `captured(1)` is
    // empty.
    static const QRegularExpression block(QStringLiteral("## Worked example.*?```xml\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return block.match(text).captured(1);
}

QString fileText(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty text.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestCoretaxWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registering the master windows lets `WindowRegistry` create the customer list used in
    // `monthFromFirmToFile`.
    void initTestCase() { master::registerWindows(); }

    // "&Ekspor Coretax" writes the month's tax invoices to the chosen file.
    void exportsTheMonth_data() { test::addBackendRows(); }
    void exportsTheMonth()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        d.oneSale(1, QDate(2007, 3, 5), "C0001");
        d.oneSale(2, QDate(2007, 3, 9), "C0003", "I");
        d.oneSale(3, QDate(2007, 3, 12), "C0005");
        // An empty VAT mark leaves sale 4 out of the list. The April sale has the same number as
        // sale 1 and is left out by its month.
        d.oneSale(4, QDate(2007, 3, 14), "C0002", "");
        d.oneSale(1, QDate(2007, 4, 2), "C0001");
        auto w = d.open();
        QCOMPARE(column(w->grid(), 1), (QStringList{number(1), number(2), number(3)}));
        mnemonic(Qt::Key_E);
        // Only the file dialog opens. The export asks no confirmation before writing.
        QCOMPARE(d.opened, QStringList{QStringLiteral("QFileDialog")});
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("3 faktur pajak diekspor ke ") +
                                                 QDir::toNativeSeparators(d.file())});
        QCOMPARE(test::readTaxFile(d.file()).sales(),
                 (QStringList{number(1), number(2), number(3)}));
        // The written file must pass validation, and the validator's output becomes the failure
        // message.
        const test::Validation v = test::validateTaxInvoices(d.file());
        QVERIFY2(v.valid, qPrintable(v.output));
    }

    // "&Tandai" marks the current sale; with "Hanya yang ditandai" only the
    // marked go into the file, and none marked asks for one.
    void exportsTheMarked_data() { test::addBackendRows(); }
    void exportsTheMarked()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        for (int n = 1; n <= 3; ++n)
            d.oneSale(n, QDate(2007, 3, n + 4), "C0001");
        auto w = d.open();
        QTest::mouseClick(w->onlyMarked(), Qt::LeftButton, {},
                          QPoint(4, w->onlyMarked()->height() / 2));
        QVERIFY(w->onlyMarked()->isChecked());
        w->searchBox()->setFocus();
        mnemonic(Qt::Key_E);
        // With the check box on and nothing marked, the export stops before any file dialog opens.
        QCOMPARE(d.messages.last(), QStringLiteral("Belum ada penjualan yang ditandai !"));
        QVERIFY(d.opened.isEmpty());

        w->searchBox()->setFocus();
        // Down moves to the second row and T marks it. Down then moves to the third row, where the
        // first T marks it and the second T takes the mark off, leaving only sale 2.
        key(Qt::Key_Down);
        mnemonic(Qt::Key_T);
        key(Qt::Key_Down);
        mnemonic(Qt::Key_T);
        mnemonic(Qt::Key_T); // marked twice: unmarked again
        QCOMPARE(w->markedSales(), QStringList{number(2)});
        // The mark is shown as the check state of column 0 in the marked row.
        QCOMPARE(w->grid()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        mnemonic(Qt::Key_E);
        QCOMPARE(test::readTaxFile(d.file()).sales(), QStringList{number(2)});
        // A mark stays through a new reading of the list.
        w->refresh();
        QCOMPARE(w->markedSales(), QStringList{number(2)});
    }

    // A sale the check refuses is named with the reason; the others are written.
    void refusalsAreListed_data() { test::addBackendRows(); }
    void refusalsAreListed()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        d.oneSale(1, QDate(2007, 3, 5), "C0001");
        d.oneSale(2, QDate(2007, 3, 6), "C0006");
        // Emptying C0006's identity kind and number makes the check refuse sale 2, while sale 1 is
        // still exported.
        d.t->exec(
            QStringLiteral("update dbCustomer set JENISID='', NOID='' where KodeCust='C0006'"));
        auto w = d.open();
        mnemonic(Qt::Key_E);
        // Exactly one message appears: a warning holding both the export result and the list of
        // refused sales.
        QCOMPARE(d.messages.entries().size(), 1);
        QCOMPARE(d.messages.entries().first().icon, Messages::Icon::Warning);
        QCOMPARE(d.messages.last(),
                 QStringLiteral("1 faktur pajak diekspor ke ") +
                     QDir::toNativeSeparators(d.file()) + QStringLiteral("\n\nTidak diekspor:\n") +
                     number(2) + QStringLiteral(": Identitas pajak customer C0006 belum diisi"));
        QCOMPARE(test::readTaxFile(d.file()).sales(), QStringList{number(1)});
    }

    // The number the tax office gave is typed on the sale, shown in the list
    // and printed on the tax invoice; anything but 17 digits is refused.
    void recordsTheTaxOfficeNumber_data() { test::addBackendRows(); }
    void recordsTheTaxOfficeNumber()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        d.oneSale(1, QDate(2007, 3, 5), "C0001");
        d.oneSale(2, QDate(2007, 3, 6), "C0002");
        auto w = d.open();
        key(Qt::Key_Down);
        QCOMPARE(w->currentSale().value_or(QString()), number(2));
        w->invoiceNumberField()->setFocus();
        // The typed text holds 16 digits, one short, so Return shows the invoice-number message
        // and saves nothing.
        type(QStringLiteral("04.025.000.000.000.12"));
        key(Qt::Key_Return);
        QCOMPARE(d.messages.last(), taxid::invoiceNumberMessage());
        // One more digit makes 17. The dots are dropped, and "04025000000000123" is stored.
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        // The only message is still the first refusal, and the current sale did not move when the
        // number was saved.
        QCOMPARE(d.messages.entries().size(), 1);
        QCOMPARE(w->currentSale().value_or(QString()), number(2));
        // Column 9 of the grid holds the tax office's number. Sale 1 has none, so it shows an
        // empty cell.
        const int numberColumn = 9;
        QCOMPARE(column(w->grid(), numberColumn),
                 (QStringList{QString(), QStringLiteral("04025000000000123")}));
        QCOMPARE(w->invoiceNumberField()->text(), QStringLiteral("04025000000000123"));
        // These are the rows the printed tax invoice is made from, read straight from the
        // database.
        const RowSet printed = reports::taxInvoiceRows(d.t.db(), number(2));
        QCOMPARE(printed.text(0, u"nomorppn"), QStringLiteral("04025000000000123"));
        // The buyer known by NPWP shows its 16 digits on the form.
        QCOMPARE(printed.text(0, u"npwppembeli"), QStringLiteral("0732165498615000"));
        // A sale without the tax office's number keeps the firm's own series.
        QCOMPARE(reports::taxInvoiceRows(d.t.db(), number(1)).text(0, u"nomorppn"),
                 QStringLiteral("010.000-00.00000001"));
    }

    // "Satuan &Pajak" keeps the tax office's code of each unit name.
    void unitCodes_data() { test::addBackendRows(); }
    void unitCodes()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        QString before;
        // The script runs inside the units dialog. It records the code of LSN before any change
        // and types a new unit in lower case. It picks the code by item data rather than by row,
        // then saves with S and closes with T.
        d.scripts.append([&](QDialog &dialog) {
            auto &units = static_cast<TFrSatuanPajak &>(dialog);
            before = units.codeOf(QStringLiteral("LSN"));
            QCOMPARE(test::focused(), units.unitField());
            type(QStringLiteral("roll"));
            key(Qt::Key_Tab);
            QCOMPARE(test::focused(), units.codeField());
            units.codeField()->setCurrentIndex(
                units.codeField()->findData(QStringLiteral("UM.0033")));
            mnemonic(Qt::Key_S);
            // The unit typed as "roll" is stored as "ROLL".
            QCOMPARE(units.codeOf(QStringLiteral("ROLL")), QStringLiteral("UM.0033"));
            mnemonic(Qt::Key_T);
        });
        mnemonic(Qt::Key_P);
        // The dialog's class name is recorded with its namespace, unlike Qt's own `QFileDialog`.
        QCOMPARE(d.opened, QStringList{QStringLiteral("stok::documents::TFrSatuanPajak")});
        QCOMPARE(before, QStringLiteral("UM.0017"));
        QCOMPARE(d.t->query(QStringLiteral("select KODESATUAN from dbSatuanPajak where "
                                           "SATUAN='ROLL'"))
                     .text(0, u"KODESATUAN"),
                 QStringLiteral("UM.0033"));
        // No message at all: the saved unit raised neither a warning nor a question.
        QCOMPARE(d.messages.texts(), QStringList());
    }

    // A clerk of the demo firm sets the firm's NPWP and NITKU and two
    // customers' identities, enters three sales and exports the month: the
    // file is valid and reads, tag by tag, as the worked example of
    // docs/taxinvoice.md.
    void monthFromFirmToFile_data() { test::addBackendRows(); }
    void monthFromFirmToFile()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // As a firm before this version: no NPWP of its own, two customers unknown.
        d.t->exec(QStringLiteral("update dbkoneksi set NITKU='', NPWP=''"));
        d.t->exec(QStringLiteral("update dbCustomer set JENISID='', NOID='', NITKU='' where "
                                 "KodeCust in ('C0001', 'C0003')"));

        admin::TfrSetUpPerusahaan firm(d.env);
        test::activate(&firm);
        // Five Tab presses lead from the firm dialog's first field to the NPWP field.
        for (int i = 0; i < 5; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(test::focused(), firm.npwp());
        type(QStringLiteral("01.345.678.9-012.000"));
        key(Qt::Key_Tab);
        // The 15 digits typed lose their punctuation and gain a leading zero to make 16. NITKU is
        // those 16 digits followed by six zeros, 22 in all.
        QCOMPARE(firm.npwp()->text(), QStringLiteral("0013456789012000"));
        QCOMPARE(firm.nitku()->text(), QStringLiteral("0013456789012000000000"));
        // Past the open orders' check box to "Ok".
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Return);
        QVERIFY(!firm.isVisible());

        // The script is queued before the list opens. Return on the located customer then opens
        // the record dialog, which runs it. The list is deleted when the lambda ends.
        const auto identity = [&](const char *customer, const char *kind, const char *typed) {
            d.scripts.append([kind, typed](QDialog &dialog) {
                auto &record = static_cast<master::RecordDialog &>(dialog);
                record.choice(QStringLiteral("JENISID"))->setFocus();
                type(QString::fromLatin1(kind));
                key(Qt::Key_Tab);
                QCOMPARE(test::focused(), record.field(QStringLiteral("NOID")));
                type(QString::fromLatin1(typed));
                key(Qt::Key_Tab);
                mnemonic(Qt::Key_S);
            });
            std::unique_ptr<QWidget> list(
                WindowRegistry::instance().find(Access::Customers)->create(d.env, nullptr));
            auto *customers = qobject_cast<master::MasterListWindow *>(list.get());
            QVERIFY(customers);
            test::activate(customers);
            customers->locate(QString::fromLatin1(customer));
            key(Qt::Key_Return);
        };
        identity("C0001", "NPWP", "02.143.658.7-091.000");
        identity("C0003", "NIK", "3273012503780004");
        // Both scripts were consumed, so both record dialogs opened and saved.
        QVERIFY(d.scripts.isEmpty());
        QCOMPARE(d.messages.texts(), QStringList());

        Database &db = d.t.db();
        test::postTaxSale(db, number(1), QDate(2007, 3, 5), QStringLiteral("C0001"),
                          QStringLiteral("+"), "0",
                          {{"KBL-0101", "Barang Dasar", "10", "4375"},
                           {"LMP-0101", "Barang Dasar", "5", "18125", "125"}});
        test::postTaxSale(db, number(2), QDate(2007, 3, 12), QStringLiteral("C0003"),
                          QStringLiteral("I"), "0",
                          {{"SKL-0101", "Barang Dasar", "12", "11125"},
                           {"PRT-0103", "Barang Dasar", "1", "27500"}});
        test::postTaxSale(db, number(3), QDate(2007, 3, 20), QStringLiteral("C0001"),
                          QStringLiteral("+"), "2.5",
                          {{"BJ-PKT-01", "Barang Jadi", "1", "250000"},
                           {"R1-SKL-01", "Barang Rakit", "4", "45000"}});

        auto w = d.open();
        mnemonic(Qt::Key_E);
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("3 faktur pajak diekspor ke ") +
                                                 QDir::toNativeSeparators(d.file())});
        const test::Validation v = test::validateTaxInvoices(d.file());
        QVERIFY2(v.valid, qPrintable(v.output));
        const QString documented = documentedFile();
        QVERIFY(!documented.isEmpty());
        // The exported file must equal the documented block character for character, including
        // whitespace and line ends.
        QCOMPARE(fileText(d.file()), documented);
    }
};

STOK_TEST_MAIN(TestCoretaxWindow)
#include "tst_coretaxwindow.moc"
