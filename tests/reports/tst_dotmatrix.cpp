/*
 * Tests the dot-matrix path for sales documents. Each test seeds a firm, a sale and an order
 * through the test helpers, builds the report for one form kind, and turns it into printer bytes
 * with printerBytes. The bytes are compared with stored golden files and decoded back to text. The
 * decoded text is checked against the paged layout's figures and the form length, and run through
 * the printable filter. Other tests cover the device-file and CUPS printer ports and the per-kind
 * print choices. initTestCase fixes the clock and the config directory for every test after it.
 */
#include "core/clock.h"
#include "dotmatrixsale.h"
#include "reports/engine/paginator.h"
#include "reports/escp/documentforms.h"
#include "reports/escp/printerport.h"
#include "reports/layouts/packinglist.h"
#include "reports/layouts/salesdocuments.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using namespace stok::reports;
using namespace stok::reports::escp;
using stok::test::TestDatabase;

namespace {

// print() inserts these numbers and reportOf() reads them back, so both name the same documents.
const QString kSale = QStringLiteral("0000001/03/RQ/2007");
const QString kOrder = QStringLiteral("0000001/03/SO/2007");

// The report each kind prints for the fixture's sale or order.
Report reportOf(FormKind kind, Database &db)
{
    // Every kind prints the sale except SalesOrder, which prints the order. The invoice takes its
    // document kind from invoiceOf, no date and a terms text.
    switch (kind) {
    case FormKind::DeliveryNote:
        return salesDocumentReport(SalesDocument::DeliveryNote, db, kSale,
                                   {QDate(2007, 3, 16), QString()});
    case FormKind::Invoice:
        return salesDocumentReport(invoiceOf(db, kSale), db, kSale,
                                   {QDate(), QStringLiteral("30 hari")});
    case FormKind::SalesOrder:
        return salesOrderReport(db, kOrder);
    case FormKind::PackingList:
        return packingListReport(db, kSale, QDate(2007, 3, 16));
    }
    // Reached only for a value outside the enumerators, giving an empty Report.
    return {};
}

// Keeps the report beside its bytes, so sameFigures can paginate exactly what was printed.
struct Printed
{
    Report report;
    QByteArray bytes;
};

// A firm with a sale of `lines` lines (VAT mode `ppn`) and an order as long.
Printed print(TestDatabase &t, FormKind kind, int lines, const FormSetup &setup,
              const QString &ppn = {})
{
    // Each call inserts the firm, sale and order again. Every test here builds its own
    // TestDatabase and calls this once on it.
    test::addPrintingFirm(t.db());
    test::addPrintingSale(t.db(), kSale, lines, ppn);
    test::addPrintingOrder(t.db(), kOrder, lines);
    Report report = reportOf(kind, t.db());
    QByteArray bytes = printerBytes(kind, report, firmDetails(t.db()), setup);
    return {std::move(report), std::move(bytes)};
}

QString goldenPath(const QString &name)
{
    // STOK_GOLDEN_DIR is a string literal joined at compile time, so the name "nota" becomes
    // <dir>/nota.escp.
    return QStringLiteral(STOK_GOLDEN_DIR "/") + name + QStringLiteral(".escp");
}

QString plainText(const TextDocument &document)
{
    // Flattens all forms into one newline-separated text with no form break, which is enough for
    // substring and count checks.
    QStringList lines;
    for (const Form &form : document.forms)
        for (const TextLine &line : form)
            lines += line.text();
    return lines.join(u'\n');
}

} // namespace

class TestDotMatrix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // XDG_CONFIG_HOME points at a fresh temporary directory, so settings looked up under it
        // start empty and go away with the test object.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        // Every time read through Clock is 20 March 2007, 09:30, for every test until
        // cleanupTestCase clears it.
        Clock::set([] { return QDateTime(QDate(2007, 3, 20), QTime(9, 30)); });
    }
    void cleanupTestCase() { Clock::set({}); }

    // The exact bytes of one delivery note and one invoice on half-letter forms.
    void golden_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s delivery note", n)
                << b << int(FormKind::DeliveryNote) << QStringLiteral("surat-jalan");
            QTest::addRow("%s invoice", n) << b << int(FormKind::Invoice) << QStringLiteral("nota");
        }
    }
    void golden()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        QFETCH(QString, name);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        const QByteArray bytes = print(t, FormKind(kind), 3, FormSetup::halfLetter()).bytes;
        QFile file(goldenPath(name));
        // With STOK_UPDATE_GOLDEN set, only the SQLite run rewrites the file. The read below then
        // matches trivially for SQLite, while every other backend must still produce the same
        // bytes.
        if (qEnvironmentVariableIsSet("STOK_UPDATE_GOLDEN") && backend == Backend::SQLite) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
        }
        // The failure message carries the path, so a missing golden file is easy to locate.
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(goldenPath(name)));
        QCOMPARE(bytes, file.readAll());
    }

    // Every figure the page layout prints, the text form prints too.
    void sameFigures_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("ppn");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s delivery note", n) << b << int(FormKind::DeliveryNote) << "";
            QTest::addRow("%s invoice", n) << b << int(FormKind::Invoice) << "";
            QTest::addRow("%s vat invoice", n) << b << int(FormKind::Invoice) << "+";
            QTest::addRow("%s sales order", n) << b << int(FormKind::SalesOrder) << "";
            QTest::addRow("%s packing list", n) << b << int(FormKind::PackingList) << "";
        }
    }
    void sameFigures()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        QFETCH(QString, ppn);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        const Printed p = print(t, FormKind(kind), 3, FormSetup::letter(), ppn);
        const QString text = plainText(decode(p.bytes));
        // A text counts only when it is wholly a number: "1,500,000", "-3" and "2,500.50" match,
        // but "Rp 5" and "12 PCS" do not.
        static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
        QStringList figures;
        // Paginates the same report as the page layout prints it. Every figure shown there must
        // occur somewhere in the decoded dot-matrix text.
        for (const Page &page : paginate(p.report.layout, p.report.rows).pages)
            for (const QString &shown : page.texts())
                if (figure.match(shown).hasMatch())
                    figures += shown;
        // Fails the row if no figure was found, so it cannot pass with nothing checked.
        QVERIFY(!figures.isEmpty());
        for (const QString &shown : std::as_const(figures))
            QVERIFY2(text.contains(shown), qPrintable(shown));
    }

    // A document two forms long: every form exactly the form's length, the
    // header on each, no line wider than its pitch allows.
    void formLength_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rows");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            for (const FormSetup setup : {FormSetup::halfLetter(), FormSetup::letter()}) {
                // One row per form line is more than a form holds once its header lines are
                // counted, so at least two forms result.
                const int rows = setup.lines; // more rows than one form holds
                QTest::addRow("%s delivery note %d", n, setup.lines)
                    << b << int(FormKind::DeliveryNote) << setup.lines << rows;
                QTest::addRow("%s invoice %d", n, setup.lines)
                    << b << int(FormKind::Invoice) << setup.lines << rows;
                QTest::addRow("%s sales order %d", n, setup.lines)
                    << b << int(FormKind::SalesOrder) << setup.lines << rows;
                QTest::addRow("%s packing list %d", n, setup.lines)
                    << b << int(FormKind::PackingList) << setup.lines << rows;
            }
        }
    }
    void formLength()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        QFETCH(int, lines);
        QFETCH(int, rows);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        const QByteArray bytes = print(t, FormKind(kind), rows, FormSetup{lines}).bytes;
        // Each form ends in CR and form feed. Dropping the final form feed before splitting keeps
        // out an empty last piece: "a\r\fb\r\f" splits into "a\r" and "b\r".
        QVERIFY(bytes.endsWith("\r\f"));
        const QList<QByteArray> forms = bytes.chopped(1).split('\f');
        QVERIFY(forms.size() >= 2);
        // A form of N lines has N-1 line feeds, because its last line ends with CR and the form
        // feed; 33 lines give 32.
        for (const QByteArray &form : forms)
            QCOMPARE(form.count('\n'), lines - 1);
        // Decoding must give back the form length and the same number of forms. With Baut on every
        // other line, 33 rows give (33 + 1) / 2 = 17 matches.
        const TextDocument document = decode(bytes);
        QCOMPARE(document.setup.lines, lines);
        QCOMPARE(document.forms.size(), size_t(forms.size()));
        for (const Form &form : document.forms) {
            QCOMPARE(form.size(), size_t(lines));
            // Each form's first line equals the first form's first line, which shows the header
            // repeats on every form.
            QCOMPARE(form.front(), document.forms.front().front());
            for (const TextLine &line : form)
                QVERIFY2(line.text().size() <= FormSetup::width(line.pitch),
                         qPrintable(line.text()));
        }
        // Every row printed once: every other line names the item Baut.
        QCOMPARE(plainText(document).count(QStringLiteral("Baut")), (rows + 1) / 2);
    }

    // A 12-line form cannot hold an invoice, so printing must throw std::invalid_argument instead
    // of producing bytes.
    void tooShortForm()
    {
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Firm);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 print(t, FormKind::Invoice, 1, FormSetup{12}));
    }

    // Only printable ASCII reaches the printer: a control code in a name
    // must not become a printer command.
    void printable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::addRow("ascii") << "Toko Maju 12,5%"
                               << "Toko Maju 12,5%";
        QTest::addRow("accent") << "Mur Café Ñ"
                                << "Mur Cafe N";
        QTest::addRow("escape") << "A\x1b"
                                   "E\x0f"
                                << "A?E?";
        QTest::addRow("line feed") << "A\nB\fC"
                                   << "A?B?C";
        QTest::addRow("other") << "Rp€ ½"
                               << "Rp? ?";
    }
    void printable()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        // Checks the filter alone, then the same text after an encode and decode round trip, so
        // encoding must apply it too.
        QCOMPARE(escp::printable(text), printed);
        // A two-line form: one pica line holding the text as one span, and one empty line.
        const TextDocument one{FormSetup{2}, {{TextLine{Pitch::Pica, {{text, true}}}, {}}}};
        const TextDocument back = decode(encode(one));
        QCOMPARE(back.forms.front().front().text(), printed);
    }

    // The device file gets the bytes; one that cannot be written says why.
    void deviceFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lp0"));
        const QByteArray bytes("\x1b@A\r\f");
        QString error;
        // A plain path gives a DeviceFilePort, and the file must receive the bytes unchanged.
        const std::unique_ptr<PrinterPort> port = printerPort(path);
        QVERIFY(dynamic_cast<DeviceFilePort *>(port.get()));
        QVERIFY(port->send(bytes, QStringLiteral("Nota"), &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);

        const QString missing = dir.filePath(QStringLiteral("no/such/lp0"));
        // A path under missing directories cannot be written, so send returns false and its error
        // names the path.
        QVERIFY(!DeviceFilePort(missing).send(bytes, QStringLiteral("Nota"), &error));
        QVERIFY2(error.contains(missing), qPrintable(error));
        // A blank printer name yields no port.
        QVERIFY(!printerPort(QStringLiteral("  ")));
    }

    // A queue CUPS cannot reach fails with its reason, never as sent.
    void cupsQueue()
    {
        QTemporaryDir dir;
        // CUPS_SERVER points at a socket path in an empty directory, so no server answers.
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath(QStringLiteral("cups.sock"))));
        // The cups: prefix selects a CupsQueuePort for the queue named after it.
        const std::unique_ptr<PrinterPort> port = printerPort(QStringLiteral("cups:stok-lx300"));
        QVERIFY(dynamic_cast<CupsQueuePort *>(port.get()));
        QString error;
        QVERIFY(!port->send(QByteArray("\x1b@"), QStringLiteral("Nota"), &error));
        QVERIFY2(error.contains(QStringLiteral("stok-lx300")), qPrintable(error));
        qunsetenv("CUPS_SERVER");
    }

    // The workstation's choice per document kind, kept in its settings file.
    void printChoices()
    {
        // Nothing has been saved in the fresh config directory, so PackingList has text printing
        // off.
        QCOMPARE(printChoice(FormKind::PackingList).text, false);
        savePrintChoice(FormKind::Invoice,
                        {true, QStringLiteral("cups:lx300"), FormSetup::halfLetter()});
        const PrintChoice invoice = printChoice(FormKind::Invoice);
        QVERIFY(invoice.text);
        QCOMPARE(invoice.printer, QStringLiteral("cups:lx300"));
        // halfLetter holds 33 lines. Saving a choice for Invoice leaves DeliveryNote with text off
        // and 66 lines.
        QCOMPARE(invoice.form.lines, 33);
        QVERIFY(!printChoice(FormKind::DeliveryNote).text);
        QCOMPARE(printChoice(FormKind::DeliveryNote).form.lines, 66);
    }

private:
    QTemporaryDir m_config;
};

STOK_TEST_MAIN(TestDotMatrix)
#include "tst_dotmatrix.moc"
