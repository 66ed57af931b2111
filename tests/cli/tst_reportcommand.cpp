/*
 * Tests stokctl's report command in this process: listing reports, checking arguments against each
 * registry entry, and rendering to PDF, CSV, XLSX and standard output. run() hands a registry,
 * database and arguments to cli::runReportCommand and returns the exit code with the captured
 * output and errors; the shorter overload fills the registry with registerReports, as the program
 * does. The helpers count CSV lines, PDF pages and qualifying goods, so the results can be checked
 * against the database and against reports built directly with masterBarangReport and paginate. In
 * wrongUsage, usage errors exit with 2 and failures while writing or building a report exit with
 * 1, and in both cases standard output stays empty.
 */
#include "cli/reportcommand.h"
#include "reports/engine/paginator.h"
#include "reports/engine/registry.h"
#include "reports/engine/tableexport.h"
#include "reports/engine/valueformat.h"
#include "reports/layouts/layouts.h"
#include "reports/layouts/masterbarang.h"
#include "testmain.h"

#include "receivablemonth.h"
#include "testdatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using namespace stok::reports;
using stok::test::TestDatabase;

namespace {

struct Run
{
    int code = 0;
    QString out;
    QString err;
};

// Both streams are flushed before returning; QTextStream buffers, so the strings could otherwise
// miss their tail.
Run run(const ReportRegistry &registry, Database &db, const QStringList &args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = cli::runReportCommand(registry, db, args, out, err);
    out.flush();
    err.flush();
    return r;
}

// What stokctl renders: the registry as the program fills it.
Run run(Database &db, const QStringList &args)
{
    ReportRegistry registry;
    registerReports(registry);
    return run(registry, db, args);
}

// Splits on CRLF, the line ending the CSV output uses. The empty piece after the final CRLF is
// dropped, so a header and three rows give four lines. An unopenable file gives an empty list.
QStringList csvLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Counts page objects in the raw PDF. The lookahead excludes /Type /Pages, the page-tree node, so
// only /Type /Page entries are counted. Reading as Latin-1 maps each byte to one character. An
// unreadable file gives -1.
int pdfPageCount(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// Counts goods with Aktif equal to 0 whose group and subgroup both exist, returned as text. The
// tests use it as the expected number of master-barang rows.
QString activeGoodsCount(Database &db)
{
    return db
        .query(QStringLiteral("select count(*) as n from dbBarang a, dbgroup b, dbsubgroup c "
                              "where a.kodegrp=b.kodegrp and a.kodesubgrp=c.kodesubgrp and "
                              "a.Aktif=0"))
        .text(0, u"n");
}

} // namespace

class TestReportCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each report's name, title and the arguments its registry entry declares.
    void listNamesTheReportsAndTheirArguments_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("no arguments") << "master-group\tLAPORAN MASTER GROUP\n";
        // After the tab-separated name and title, each declared argument is printed: places as
        // NAME:values, choices joined by |, options with their value form, and optional ones in
        // brackets.
        QTest::newRow("a choice")
            << "master-barang\tLaporan Master Barang\t"
               "[SORT:KodeBrg|namaBrg|namagrp|namasubgrp|hrgbeli_1|hrgjual_1]\n";
        QTest::newRow("options") << "laporan-penjualan\tLaporan Penjualan\t--from YYYY-MM-DD --to "
                                    "YYYY-MM-DD [--kind 0..3] [--code1 CODE] [--code2 CODE]\n";
        QTest::newRow("sales orders")
            << "laporan-so\tLaporan SO\t--from YYYY-MM-DD --to YYYY-MM-DD "
               "[--kind 0..4] [--code1 CODE] [--code2 CODE] "
               "[--status 0..2]\n";
        QTest::newRow("places") << "informasi-barang\tInformasi Barang\tKIND:1|2|4 MONTH:1..12 "
                                   "YEAR:1900..9999 [tanpa-harga]\n";
        QTest::newRow("ageing") << "ageing\tLaporan Umur Piutang\t--as-of YYYY-MM-DD "
                                   "[--customer CODE] [--last-customer CODE]\n";
        QTest::newRow("statement")
            << "statement\tRekening Piutang Customer\t--customer CODE --from YYYY-MM-DD "
               "--to YYYY-MM-DD [--last-customer CODE]\n";
        QTest::newRow("optional places")
            << "saldo-piutang\tLaporan Saldo Piutang Customer\tFROM:YYYY-MM-DD TO:YYYY-MM-DD "
               "[FIRST-CUSTOMER] [LAST-CUSTOMER]\n";
    }
    void listNamesTheReportsAndTheirArguments()
    {
        QFETCH(QString, line);
        // An empty schema is enough, since each listed line is expected whatever the data.
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        const Run r = run(t.db(), {QStringLiteral("--list")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(line), qPrintable(r.out));
    }

    void rendersTheRegisteredEntry()
    {
        ReportRegistry registry;
        // Each factory yields an empty report titled as given, so the output shows which entry
        // ran.
        const auto make = [](const QString &title) {
            return [title](Database &, const QStringList &) { return Report{title, {}, {}}; };
        };
        registry.add({QStringLiteral("b"), QStringLiteral("B"), make(QStringLiteral("B"))});
        // Both entries are named b, and the command must run the later one, B2; an empty report
        // still counts as one page.
        registry.add({QStringLiteral("b"), QStringLiteral("B2"), make(QStringLiteral("B2"))});
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        const Run r = run(registry, t.db(), {QStringLiteral("b")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("B2: 0 rows, 1 pages\n"));
    }

    void masterBarangRendersPdfAndCsv_data() { test::addBackendRows(); }
    void masterBarangRendersPdfAndCsv()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("barang.pdf"));
        const QString csv = dir.filePath(QStringLiteral("barang.csv"));
        const Run r = run(t.db(), {QStringLiteral("master-barang"), QStringLiteral("--pdf"), pdf,
                                   QStringLiteral("--csv"), csv});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);

        const QStringList lines = csvLines(csv);
        // The CSV must hold one header line plus one line per counted goods row.
        const int goods = activeGoodsCount(t.db()).toInt();
        QVERIFY(goods > 0);
        QCOMPARE(lines.size(), goods + 1);
        QCOMPARE(lines.first(), QStringLiteral("Kode,Nama Barang,Group,Sub Group,Harga Beli,"
                                               "Harga Jual,Satuan,Isi"));
        QStringList codes;
        // The first comma-separated field of each data line is the code, and without a SORT
        // argument the codes must come out in case-insensitive order.
        for (qsizetype i = 1; i < lines.size(); ++i)
            codes.append(lines[i].section(u',', 0, 0));
        QStringList sorted = codes;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(codes, sorted);

        // The report built and paginated directly gives the expected page count for both the PDF
        // file and the summary line.
        const Report report = masterBarangReport(t.db(), {});
        const Document doc = paginate(report.layout, report.rows);
        QCOMPARE(pdfPageCount(pdf), doc.pageCount());
        QVERIFY(
            r.out.contains(QStringLiteral("%1 rows, %2 pages").arg(goods).arg(doc.pageCount())));
        const QStringList first = doc.pages[0].texts();
        QCOMPARE(first.mid(0, 4),
                 (QStringList{"PT Uji Coba", "Laporan Master Barang", "Kode", "Nama Barang"}));
        // The first detail cell follows the last header cell, Isi. The purchase price sits four
        // cells further along in that row and is formatted with ,0.00.
        const qsizetype firstDetail = first.indexOf(QStringLiteral("Isi")) + 1;
        QCOMPARE(first.at(firstDetail), report.rows.text(0, u"kodebrg"));
        QCOMPARE(first.at(firstDetail + 4),
                 formatNumber(report.rows.fixed(0, u"hrgbeli_1"), u",0.00"));
    }

    // A month of credit sales, returns and payments: the ageing's rows and
    // grand totals, and the statements, one customer a page, their closing
    // balances the ageing's totals.
    void ageingAndStatements_data() { test::addBackendRows(); }
    void ageingAndStatements()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        // Posts a month of credit sales, returns and payments for customers C1 to C3.
        test::receivablemonth::post(t.db());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ageing.pdf"));
        const Run aged = run(t.db(), {QStringLiteral("ageing"), QStringLiteral("--as-of"),
                                      QStringLiteral("2007-03-31"), QStringLiteral("--pdf"), pdf,
                                      QStringLiteral("--csv"), QStringLiteral("-")});
        QCOMPARE(aged.err, QString());
        QCOMPARE(aged.code, 0);
        QCOMPARE(pdfPageCount(pdf), 1);
        QStringList lines = aged.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Header plus three customers in order, C1 to C3, checked by the C%1, prefix. The last
        // field of each row is that customer's total, kept for the statement check.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Kode,Nama Customer,Belum Jatuh Tempo,1 - 30 Hari,"
                                          "31 - 60 Hari,61 - 90 Hari,> 90 Hari,Total"));
        QStringList totals;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QVERIFY2(lines[i].startsWith(QStringLiteral("C%1,").arg(i)), qPrintable(lines[i]));
            totals << lines[i].section(u',', -1);
        }

        const QString statements = dir.filePath(QStringLiteral("statements.pdf"));
        const QStringList month{QStringLiteral("--from"), QStringLiteral("2007-03-01"),
                                QStringLiteral("--to"), QStringLiteral("2007-03-31")};
        Run r = run(t.db(), QStringList{QStringLiteral("statement"), QStringLiteral("--customer"),
                                        QStringLiteral("C1"), QStringLiteral("--last-customer"),
                                        QStringLiteral("C3"), QStringLiteral("--pdf"), statements} +
                                month);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        // The range C1 to C3 must give one statement page per customer, three pages.
        QCOMPARE(pdfPageCount(statements), 3);
        for (int i = 0; i < 3; ++i) {
            const QString code = QStringLiteral("C%1").arg(i + 1);
            r = run(t.db(), QStringList{QStringLiteral("statement"), QStringLiteral("--customer"),
                                        code, QStringLiteral("--csv"), QStringLiteral("-")} +
                                month);
            QCOMPARE(r.code, 0);
            // The rows are the statement's; its closing balance is their `sisa`.
            ReportRegistry registry;
            registerReports(registry);
            // The statement is built directly from the registry so its sisa values can be summed.
            // For customer i + 1, that sum must equal totals[i] from the ageing; for example,
            // totals[0] is C1's.
            const Report statement =
                registry.find(u"statement")
                    ->make(t.db(), QStringList{QStringLiteral("--customer"), code} + month);
            Fixed4 closing;
            for (qsizetype row = 0; row < statement.rows.size(); ++row) {
                QCOMPARE(statement.rows.text(row, u"kodecust"), code);
                closing += statement.rows.fixed(row, u"sisa");
            }
            QCOMPARE(Fixed4::parse(totals[i]), closing);
            // The run above only has to produce the statement's CSV, which starts with its own
            // header.
            QVERIFY(r.out.startsWith(QStringLiteral("Kode Customer,Nama Customer,Tanggal,")));
        }
    }

    // "--csv -" writes the rows to standard output and nothing else there;
    // --xlsx writes the spreadsheet beside.
    void csvToStandardOutputAndXlsx()
    {
        TestDatabase t(Backend::SQLite);
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("barang.xlsx"));
        const Run r = run(t.db(), {QStringLiteral("master-barang"), QStringLiteral("--csv"),
                                   QStringLiteral("-"), QStringLiteral("--xlsx"), xlsx});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const Report report = masterBarangReport(t.db(), {});
        QString csv;
        QTextStream out(&csv);
        // The expected output is the report's CSV written directly, so standard output must hold
        // that and nothing more.
        QVERIFY(writeCsv(report, out));
        out.flush();
        QCOMPARE(r.out, csv);
        // Each line, header included, ends with CRLF, so the CRLF count is the row count plus one.
        QCOMPARE(r.out.count(QStringLiteral("\r\n")), activeGoodsCount(t.db()).toInt() + 1);
        QFile file(xlsx);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An xlsx file is a ZIP archive, so it must begin with ZIP's local-file header.
        QVERIFY(file.readAll().startsWith("PK\x03\x04"));
    }

    void sortColumnComesFromAList()
    {
        TestDatabase t(Backend::SQLite);
        // Given as NAMABRG, which differs in case from the listed namaBrg, the sort still orders
        // the rows by name case-insensitively.
        const Report byName = masterBarangReport(t.db(), {QStringLiteral("NAMABRG")});
        QStringList names;
        for (qsizetype r = 0; r < byName.rows.size(); ++r)
            names.append(byName.rows.text(r, u"namabrg"));
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);

        const QString goods = activeGoodsCount(t.db());
        // A SORT value not in the list is refused with code 2. The unchanged goods count shows the
        // appended delete never ran.
        const Run r = run(t.db(), {QStringLiteral("master-barang"),
                                   QStringLiteral("KodeBrg; delete from dbBarang")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("SORT must be one of KodeBrg, namaBrg")),
                 qPrintable(r.err));
        QCOMPARE(activeGoodsCount(t.db()), goods);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{} << 2 << "usage: report --list";
        QTest::newRow("unknown") << QStringList{"laporan-x"} << 2 << "unknown report: laporan-x";
        QTest::newRow("pdf without file")
            << QStringList{"master-barang", "--pdf"} << 2 << "--pdf needs a file name";
        // Unwritable output files are failures while running, with code 1, unlike the usage errors
        // with code 2.
        QTest::newRow("unwritable pdf")
            << QStringList{"master-barang", "--pdf", "/nonexistent-dir/x.pdf"} << 1
            << "cannot write /nonexistent-dir/x.pdf";
        QTest::newRow("unwritable csv")
            << QStringList{"master-barang", "--csv", "/nonexistent-dir/x.csv"} << 1
            << "cannot write /nonexistent-dir/x.csv";
        QTest::newRow("unwritable xlsx")
            << QStringList{"master-barang", "--xlsx", "/nonexistent-dir/x.xlsx"} << 1
            << "cannot write /nonexistent-dir/x.xlsx";
        QTest::newRow("xlsx without file")
            << QStringList{"master-barang", "--xlsx"} << 2 << "--xlsx needs a file name";
        // Only CSV may use - for standard output; --xlsx - is a usage error.
        QTest::newRow("xlsx to standard output") << QStringList{"master-barang", "--xlsx", "-"} << 2
                                                 << "only --csv writes to standard output";
        // The report's own arguments are checked against the registry's.
        QTest::newRow("unknown option")
            << QStringList{"laporan-penjualan", "--from",   "2007-03-01", "--to",
                           "2007-03-31",        "--gudang", "G1"}
            << 2 << "unknown option --gudang (laporan-penjualan takes --from YYYY-MM-DD";
        QTest::newRow("option missing") << QStringList{"laporan-penjualan", "--from", "2007-03-01"}
                                        << 2 << "--to is needed (laporan-penjualan takes";
        // 2007-02-30 has the YYYY-MM-DD shape but is no real date, so it is refused.
        QTest::newRow("not a date")
            << QStringList{"laporan-penjualan", "--from", "2007-02-30", "--to", "2007-03-31"} << 2
            << "--from must be a date YYYY-MM-DD, not \"2007-02-30\"";
        QTest::newRow("kind out of range")
            << QStringList{"laporan-penjualan", "--from", "2007-03-01", "--to",
                           "2007-03-31",        "--kind", "4"}
            << 2 << "--kind must be a number from 0 to 3, not \"4\"";
        QTest::newRow("option without value")
            << QStringList{"laporan-penjualan", "--from", "2007-03-01", "--to"} << 2
            << "--to needs a value (--to YYYY-MM-DD)";
        QTest::newRow("no arguments taken")
            << QStringList{"master-group", "x"} << 2
            << "too many arguments: x (master-group takes no arguments)";
        // Values outside the declared choices are refused, even a number inside the range 1 to 4.
        QTest::newRow("not a choice") << QStringList{"informasi-barang", "3", "3", "2007"} << 2
                                      << "KIND must be one of 1, 2, 4, not \"3\"";
        QTest::newRow("place missing") << QStringList{"jatuh-tempo"} << 2 << "UNTIL is needed";
        QTest::newRow("statement without customer")
            << QStringList{"statement", "--from", "2007-03-01", "--to", "2007-03-31"} << 2
            << "--customer is needed";
        QTest::newRow("ageing without day") << QStringList{"ageing"} << 2 << "--as-of is needed";
        // A period that runs backwards is refused, not printed empty.
        const QString backwards = QStringLiteral("Tanggal akhir sebelum tanggal awal !");
        // Backward periods pass the argument checks, but building the report refuses them, so the
        // exit code is 1 and the report's own message is shown.
        QTest::newRow("report period backwards")
            << QStringList{"laporan-penjualan", "--from", "2007-03-31", "--to", "2007-03-01"} << 1
            << backwards;
        QTest::newRow("ledger period backwards")
            << QStringList{"saldo-piutang", "2007-03-31", "2007-03-01"} << 1 << backwards;
        QTest::newRow("statement period backwards")
            << QStringList{"statement",  "--customer", "C1",        "--from",
                           "2007-03-31", "--to",       "2007-03-01"}
            << 1 << backwards;
        QTest::newRow("last prices period backwards")
            << QStringList{"harga-terakhir", "0", "2007-03-31", "2007-03-01"} << 1 << backwards;
    }
    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        TestDatabase t(Backend::SQLite);
        const Run r = run(t.db(), args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Standard output must stay empty on every error, so nothing partial is written there.
        QCOMPARE(r.out, QString());
    }
};

STOK_TEST_MAIN(TestReportCommand)
#include "tst_reportcommand.moc"
