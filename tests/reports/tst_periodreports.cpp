/*
 * Tests the period reports end to end. Most tests build a TestDatabase for one backend, add the
 * period fixture, then run periodReport or a stored procedure through call. They check the rows,
 * the paginated pages, the CSV text or the XLSX file. The helpers in the anonymous namespace turn
 * a paginated Document into comparable text, turn a Report into CSV text, and read an XLSX file
 * back as JSON through an external Python script. Qt runs init before each test function and
 * cleanup after it, so Clock is pinned to one moment for every test and cleared again afterwards.
 */
#include "core/clock.h"
#include "database/csv.h"
#include "database/procedures.h"
#include "reports/engine/paginator.h"
#include "reports/engine/tableexport.h"
#include "reports/engine/valueformat.h"
#include "reports/layouts/layouts.h"
#include "reports/layouts/periodreports.h"
#include "testmain.h"

#include "numberlocale.h"
#include "periodfixture.h"
#include "testdatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <stdexcept>

using namespace stok;
using namespace stok::reports;
using stok::test::addPeriodFixture;
using stok::test::TestDatabase;

namespace {

// The March 2007 period that the fixture's documents fall in; tests that add their own May
// documents pass May dates instead.
const QDate kFrom(2007, 3, 1);
const QDate kTo(2007, 3, 31);

// The pages as text: each laid-out line of a page, its texts left to right.
QString pagesText(const Document &doc)
{
    // Each page starts with a "== Halaman n" header line numbered from 1, so a golden file shows
    // where page breaks fall.
    QString out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        out += QStringLiteral("== Halaman %1\n").arg(p + 1);
        // Only text operations are kept; other draw operations do not affect the output.
        std::vector<const DrawOp *> texts;
        for (const DrawOp &op : doc.pages[size_t(p)].ops) {
            if (op.kind == DrawOp::Kind::Text)
                texts.push_back(&op);
        }
        // Tops are rounded to tenths before comparing, so texts whose tops differ by less than
        // about 0.05 share a line: tops 12.34 and 12.31 both become 123. Ties fall back to the
        // left edge, and stable_sort keeps draw order for texts at the same spot.
        std::stable_sort(texts.begin(), texts.end(), [](const DrawOp *a, const DrawOp *b) {
            const int ya = qRound(a->rect.top() * 10);
            const int yb = qRound(b->rect.top() * 10);
            return ya != yb ? ya < yb : a->rect.left() < b->rect.left();
        });
        // -1 never equals a rounded top of a real text, and the empty line guard stops a blank
        // line from being written before the first text.
        int lineTop = -1;
        QStringList line;
        for (const DrawOp *op : texts) {
            const int top = qRound(op->rect.top() * 10);
            // A new rounded top closes the collected line; texts on one line are joined with " |
            // ", which the tests later split on.
            if (top != lineTop && !line.isEmpty()) {
                out += line.join(QStringLiteral(" | ")) + u'\n';
                line.clear();
            }
            lineTop = top;
            line.append(op->text);
        }
        // The last line has no later text to close it, so it is flushed here.
        if (!line.isEmpty())
            out += line.join(QStringLiteral(" | ")) + u'\n';
    }
    return out;
}

// Renders the report through writeCsv into a string so it can be compared as text.
QString csvText(const Report &report)
{
    QString text;
    QTextStream stream(&text);
    writeCsv(report, stream);
    // QTextStream buffers its writes, so the flush is needed for the text to hold the whole CSV
    // before it is returned.
    stream.flush();
    return text;
}

// The first sheet of an XLSX file as xlsxcells.py reads it with openpyxl:
// the python3 first on the path (a private one may lack the Debian
// package), else the system's. Empty when neither has openpyxl.
bool readSheet(const QString &file, QJsonObject *sheet)
{
    // Tries each interpreter in turn. A run that cannot finish normally, or that exits with 77,
    // moves on to the next interpreter.
    for (const QString &python : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess process;
        process.start(python, {QStringLiteral(STOK_XLSX_CELLS), file});
        if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() == 77)
            continue;
        // Any other nonzero exit is a real failure: the script's stderr is logged and false fails
        // the caller's QVERIFY.
        if (process.exitCode() != 0) {
            qWarning("%s", process.readAllStandardError().constData());
            return false;
        }
        *sheet = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        // A run that succeeds but prints no JSON object also counts as a failure.
        return !sheet->isEmpty();
    }
    // When neither interpreter gave a usable run, the result is true with the sheet left empty,
    // which the caller turns into a skip rather than a failure.
    return true;
}

// The spreadsheet format a number of that pattern shows with: two decimals
// under ",0.00", the decimals it has (up to two) under ",0".
QString numberFormatOf(const QString &pattern, const QString &plain)
{
    // Under any other number pattern the format follows the digits after the point in the plain
    // text. Plain "1.5" gives "#,##0.0", "0.07" gives "#,##0.00" and "3000000" gives "#,##0".
    if (pattern == u",0.00")
        return QStringLiteral("#,##0.00");
    const qsizetype point = plain.indexOf(u'.');
    return point < 0 ? QStringLiteral("#,##0")
                     : QStringLiteral("#,##0.") + QString(plain.size() - point - 1, u'0');
}

QString goldenPath(const QString &name)
{
    // STOK_GOLDEN_DIR is a compile-time macro; each golden file is named "<report>-<kind>.txt".
    return QStringLiteral(STOK_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
}

// The texts of one page of a paginated document.
QStringList texts(const Document &doc, int page)
{
    return doc.pages.at(size_t(page)).texts();
}

} // namespace

class TestPeriodReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A fixed moment, so anything in the report output that reads Clock prints the same values
        // on every run.
        Clock::set([] { return QDateTime(QDate(2007, 4, 1), QTime(9, 30)); });
    }
    // Setting an empty function clears the pinned clock so later tests start from the default.
    void cleanup() { Clock::set({}); }

    // Every kind of every report on the fixture firm: the procedure's rows and
    // the pages they print, compared with the reviewed files byte for byte.
    void matchesGoldenFiles_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("kind");
        // One row per backend, per registered period report, and per index into that report's
        // kinds, so adding a kind adds a golden file that must exist.
        for (const Backend b : TestDatabase::backends()) {
            for (const PeriodReport &r : periodReports()) {
                for (int k = 0; k < int(r.kinds.size()); ++k)
                    QTest::addRow("%s %s %d", TestDatabase::name(b), qPrintable(r.name), k)
                        << b << r.name << k;
            }
        }
    }
    void matchesGoldenFiles()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, report);
        QFETCH(int, kind);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        const PeriodReport &r = *findPeriodReport(report);
        const Report out =
            periodReport(t.db(), r, {.kind = kind, .from = kFrom, .to = kTo, .status = 2});
        // The CSV and the page text are stored together, separated by one newline, so a change to
        // either the rows or the layout shows up in the comparison.
        const QString actual = csvText(out) + u'\n' + pagesText(paginate(out.layout, out.rows));
        const QString name = QStringLiteral("%1-%2").arg(report).arg(kind);
        QFile file(goldenPath(name));
        // With STOK_UPDATE_GOLDEN set, only the SQLite run rewrites the golden file and returns
        // without comparing; the other backends are still compared against that file, so all
        // backends must produce the same bytes.
        if (qEnvironmentVariableIsSet("STOK_UPDATE_GOLDEN") && backend == Backend::SQLite) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(actual.toUtf8());
            return;
        }
        // The path is the failure message, so a missing golden file names itself.
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(goldenPath(name)));
        QCOMPARE(actual, QString::fromUtf8(file.readAll()));
    }

    // Quantities and amounts print the fraction they have, so the sums add
    // up to the lines: 10 and 3.5 of one item at 1,000.50 print as such and
    // sum to 13,5 and 13.506,75 in every kind of the purchase report.
    void fractionsAddUp_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        for (const Backend b : TestDatabase::backends())
            for (int kind = 0; kind < 4; ++kind)
                QTest::addRow("%s %d", TestDatabase::name(b), kind) << b << kind;
    }
    void fractionsAddUp()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        // The Indonesian locale prints a dot for thousands and a comma for decimals, which is what
        // the expected strings below spell out.
        const test::NumberLocale numbers(QStringLiteral("id_ID"));
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        const QString number = QStringLiteral("0000001/05/2007");
        t->exec(QStringLiteral("insert into dbBeli(NOBUKTI, TANGGAL, KETERANGAN, KODESUPP, "
                               "NoFaktur) values (:0, :1, '', 'RS01', 'F500')"),
                {number, QDate(2007, 5, 10)});
        // Two lines of the same item at 1000.5 each: 10 x 1000.5 = 10005 and 3.5 x 1000.5 =
        // 3501.75, together 13.5 units and 13506.75.
        const std::pair<const char *, const char *> items[] = {{"RB01", "10"}, {"RB01", "3.5"}};
        // urut numbers the detail lines from 1 and is incremented inside the call, once per line.
        for (int urut = 1; const auto &[item, qnt] : items)
            t->exec(QStringLiteral("insert into dbBelidet(NOBUKTI, URUT, KODEBRG, JENISBRG, "
                                   "SATUAN, QNT, HARGA, DISCRP) values (:0, :1, :2, "
                                   "'Barang Dasar', 'PCS', :3, '1000.5', 0)"),
                    {number, urut++, QLatin1String(item), QLatin1String(qnt)});
        // The document is dated in May so only these two lines fall in the queried period, leaving
        // the March fixture out of the sums.
        const PeriodReport &r = *findPeriodReport(u"laporan-pembelian");
        const Report out = periodReport(
            t.db(), r,
            {.kind = kind, .from = QDate(2007, 5, 1), .to = QDate(2007, 5, 31), .status = 2});
        const QStringList lines = pagesText(paginate(out.layout, out.rows)).split(u'\n');
        // Whole values print without decimals ("10.005"), while fractions keep theirs ("3,5" and
        // "3.501,75").
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString &l) {
            return l.endsWith(QStringLiteral("| 1.000,50 | 10 | 10.005"));
        }));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString &l) {
            return l.endsWith(QStringLiteral("| 1.000,50 | 3,5 | 3.501,75"));
        }));
        // section(" | ", 1) drops the first field, which holds the TOTAL label, and keeps the
        // quantity and amount that follow it.
        QStringList sums;
        for (const QString &l : lines)
            if (l.contains(QStringLiteral("TOTAL")))
                sums.append(l.section(QStringLiteral(" | "), 1));
        // Exactly two TOTAL lines are expected, and both must carry the same sums as the lines
        // above them.
        QCOMPARE(sums, QStringList(2, QStringLiteral("13,5 | 13.506,75")));
    }

    // The spreadsheet of every kind of the sales report, read back by
    // openpyxl: one sheet named after the title, the captions as a frozen
    // bold header, and every cell as the report's row has it: numbers as
    // numbers whose shortest text is the amount (1.5, 1234567.89, 0.07) under
    // a format of the column's decimals, dates as dates, texts as texts (a
    // remark that looks like a formula too).
    void xlsxHoldsTheReportRows_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        for (const Backend b : TestDatabase::backends())
            for (int kind = 0; kind < 4; ++kind)
                QTest::addRow("%s %d", TestDatabase::name(b), kind) << b << kind;
    }
    void xlsxHoldsTheReportRows()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        const QString number = QStringLiteral("0000001/05/RQ/2007");
        // The remark "=1+1" looks like a spreadsheet formula; the text branch below requires it to
        // come back as the same text.
        t->exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KETERANGAN, KODECUST) "
                               "values (:0, :1, '=1+1', 'RC01')"),
                {number, QDate(2007, 5, 10)});
        // Quantity times price gives the amounts 1234567.89, 0.07 and 3000000, covering a
        // fraction, a small decimal and a large whole number.
        const std::pair<const char *, const char *> lines[] = {
            {"1.5", "823045.26"}, {"1", "0.07"}, {"2", "1500000"}};
        for (int urut = 1; const auto &[qnt, harga] : lines)
            t->exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, "
                                   "SATUAN, QNT, HARGA, DISCRP) values (:0, :1, 'RJ01', "
                                   "'Barang Jadi', 'UNIT', :2, :3, 0)"),
                    {number, urut++, QLatin1String(qnt), QLatin1String(harga)});
        const Report report = periodReport(
            t.db(), *findPeriodReport(u"laporan-penjualan"),
            {.kind = kind, .from = QDate(2007, 5, 1), .to = QDate(2007, 5, 31), .status = 2});
        // Only the three May lines fall in the period, so every kind yields exactly these rows.
        QCOMPARE(report.rows.size(), 3);

        // The temporary directory and the written file are removed when dir goes out of scope at
        // the end of the test.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("penjualan.xlsx"));
        QString error;
        QVERIFY2(writeXlsx(report, file, &error), qPrintable(error));
        QJsonObject sheet;
        QVERIFY(readSheet(file, &sheet));
        // An empty sheet here means readSheet found no interpreter that could read the file, so
        // the test skips instead of failing.
        if (sheet.isEmpty())
            QSKIP("python3-openpyxl is missing (scripts/setup installs it)");

        QCOMPARE(sheet[u"sheets"].toArray(), QJsonArray{report.title});
        // A frozen pane at A2 keeps the first row, the header, in view.
        QCOMPARE(sheet[u"frozen"].toString(), QStringLiteral("A2"));
        const std::vector<TableColumn> &columns = report.layout.table;
        const QJsonArray rows = sheet[u"rows"].toArray();
        // One header row plus one row per report row.
        QCOMPARE(rows.size(), report.rows.size() + 1);
        const QJsonArray widths = sheet[u"widths"].toArray();
        QCOMPARE(widths.size(), qsizetype(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c) {
            const QJsonObject head = rows[0].toArray()[qsizetype(c)].toObject();
            QCOMPARE(head[u"value"].toString(), columns[c].caption);
            QVERIFY(head[u"bold"].toBool());
            // Each column must be wider than its caption's character count.
            QVERIFY(widths[qsizetype(c)].toDouble() > columns[c].caption.size());
        }
        QStringList amounts;
        for (qsizetype r = 0; r < report.rows.size(); ++r) {
            const QJsonArray cells = rows[r + 1].toArray();
            QCOMPARE(cells.size(), qsizetype(columns.size()));
            for (size_t c = 0; c < columns.size(); ++c) {
                const TableColumn &column = columns[c];
                const QJsonObject cell = cells[qsizetype(c)].toObject();
                const QString where = QStringLiteral("row %1, %2").arg(r).arg(column.caption);
                // The expected value comes from the report's own row, so the check follows
                // whatever columns the layout of this kind holds.
                const QVariant value = report.rows.value(r, column.column);
                if (isNumberPattern(column.pattern)) {
                    // The amount rounded to two decimals in its shortest text form, for example
                    // "1.5" and not "1.50", which is also what the spreadsheet cell must hold.
                    const QString plain = Fixed4::fromVariant(value, 2).toString();
                    // The location is appended to both sides so a failing comparison names the row
                    // and column.
                    QCOMPARE(cell[u"kind"].toString() + where, QStringLiteral("number") + where);
                    QCOMPARE(cell[u"value"].toString(), plain);
                    QCOMPARE(cell[u"format"].toString(), numberFormatOf(column.pattern, plain));
                    if (column.caption == u"Jumlah")
                        amounts.append(plain);
                } else if (!column.pattern.isEmpty()) {
                    QCOMPARE(cell[u"kind"].toString() + where, QStringLiteral("date") + where);
                    QCOMPARE(cell[u"value"].toString(),
                             sqlvalue::toDate(value).startOfDay().toString(Qt::ISODate));
                    QCOMPARE(cell[u"format"].toString(), QStringLiteral("dd/mm/yyyy"));
                } else if (sqlvalue::toText(value).isEmpty()) {
                    QCOMPARE(cell[u"kind"].toString() + where, QStringLiteral("empty") + where);
                } else {
                    QCOMPARE(cell[u"kind"].toString() + where, QStringLiteral("text") + where);
                    QCOMPARE(cell[u"value"].toString(), sqlvalue::toText(value));
                }
            }
        }
        // Sorting as strings makes the order independent of which kind grouped the rows, and it
        // gives "0.07", "1234567.89", "3000000".
        amounts.sort();
        QCOMPARE(amounts, (QStringList{"0.07", "1234567.89", "3000000"}));
    }

    // An empty first code reads from the first, an empty second to the last.
    void codeRangesAreOpenAtEmptyEnds_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("code2");
        QTest::addColumn<QStringList>("items");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s all", n) << b << QString() << QString()
                                       << QStringList{"RB01", "RJ01", "RJ01", "RJ02", "RJ02"};
            QTest::addRow("%s from", n) << b << QStringLiteral("RJ01") << QString()
                                        << QStringList{"RJ01", "RJ01", "RJ02", "RJ02"};
            QTest::addRow("%s to", n)
                << b << QString() << QStringLiteral("RJ01") << QStringList{"RB01", "RJ01", "RJ01"};
            // The lowercase "rj02" as the first code still admits RJ02 in the expected rows.
            QTest::addRow("%s both", n) << b << QStringLiteral("rj02") << QStringLiteral("RJ02")
                                        << QStringList{"RJ02", "RJ02"};
        }
    }
    void codeRangesAreOpenAtEmptyEnds()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, code1);
        QFETCH(QString, code2);
        QFETCH(QStringList, items);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        // Urutan 1 is passed so the rows come back in the order the expected lists use.
        const RowSet rows = t->call(ProcedureArgs(u"sp_reportJual")
                                        .set(u"Urutan", 1)
                                        .set(u"Tgl1", kFrom.startOfDay())
                                        .set(u"Tgl2", kTo.startOfDay())
                                        .set(u"Code", code1)
                                        .set(u"Code2", code2));
        QStringList got;
        for (qsizetype i = 0; i < rows.size(); ++i)
            got.append(rows.text(i, u"KODEBRG"));
        QCOMPARE(got, items);
    }

    // Jumlah is quantity times price less the line discount per unit.
    void lineAmountIsNet_data() { test::addBackendRows(); }
    void lineAmountIsNet()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        const RowSet rows = t->call(ProcedureArgs(u"sp_reportJual")
                                        .set(u"Urutan", 0)
                                        .set(u"Tgl1", kFrom.startOfDay())
                                        .set(u"Tgl2", kTo.startOfDay()));
        // Row 1 is checked for its item first so that the amount below belongs to RB01.
        QCOMPARE(rows.text(1, u"KODEBRG"), QStringLiteral("RB01"));
        // Jumlah is read with four decimals and compared as Fixed4, so formatting differences
        // between backends do not matter.
        QCOMPARE(rows.fixed(1, u"Jumlah", 4), *Fixed4::parse(QStringLiteral("24005")));
        QCOMPARE(rows.fixed(2, u"Jumlah", 4), *Fixed4::parse(QStringLiteral("700000")));
    }

    // Outstanding: the order's goods still have an open quantity (a return
    // naming the order opens it again); processed: nothing is open.
    void salesOrderStatusChoosesLines_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("title");
        // Status 0 selects outstanding lines, 1 processed ones and 2 all. The "all" row is the
        // union of the other two, ordered by document then item, and the title's suffix follows
        // the status.
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s outstanding", n)
                << b << 0
                << QStringList{"0000001/03/SO/2007 RJ01", "0000002/03/SO/2007 RJ01",
                               "0000003/03/SO/2007 RB01"}
                << QStringLiteral("LAPORAN SO PER NO BUKTI (Outstanding)");
            QTest::addRow("%s processed", n)
                << b << 1 << QStringList{"0000001/03/SO/2007 RJ02"}
                << QStringLiteral("LAPORAN SO PER NO BUKTI (Sudah terproses)");
            QTest::addRow("%s all", n)
                << b << 2
                << QStringList{"0000001/03/SO/2007 RJ01", "0000001/03/SO/2007 RJ02",
                               "0000002/03/SO/2007 RJ01", "0000003/03/SO/2007 RB01"}
                << QStringLiteral("LAPORAN SO PER NO BUKTI (Semua)");
        }
    }
    void salesOrderStatusChoosesLines()
    {
        QFETCH(Backend, backend);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        QFETCH(QString, title);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        const Report out = periodReport(t.db(), *findPeriodReport(u"laporan-so"),
                                        {.kind = 0, .from = kFrom, .to = kTo, .status = status});
        QStringList got;
        for (qsizetype i = 0; i < out.rows.size(); ++i)
            got.append(out.rows.text(i, u"NOBUKTI") + u' ' + out.rows.text(i, u"KODEBRG"));
        QCOMPARE(got, lines);
        QCOMPARE(out.title, title);
        // The title must also be printed on the first page, not only set on the report.
        QVERIFY(texts(paginate(out.layout, out.rows), 0).contains(title));
    }

    // The per-date kind sends "@X@" alone; whatever the second code holds is
    // not read. A first code without a tag is refused.
    void dateKindIgnoresSecondCode_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QVariant>("code2");
        for (const Backend b : TestDatabase::backends()) {
            // A null QVariant leaves Code2 unbound, while "AAA" is a stale value; both must give
            // the same three rows.
            QTest::addRow("%s unbound", TestDatabase::name(b)) << b << QVariant();
            QTest::addRow("%s stale", TestDatabase::name(b))
                << b << QVariant(QStringLiteral("AAA"));
        }
    }
    void dateKindIgnoresSecondCode()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, code2);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        ProcedureArgs args(u"Proc_LapKoreksi");
        // set returns the arguments, so the calls chain onto args itself.
        args.set(u"Tipe", QStringLiteral("G"))
            .set(u"Ppn", QStringLiteral("G"))
            .set(u"Tgl1", kFrom.startOfDay())
            .set(u"Tgl2", kTo.startOfDay())
            .set(u"Code", QStringLiteral("@X@"))
            .set(u"Code2", code2);
        const RowSet rows = t->call(args);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.text(0, u"Tanggal"), QStringLiteral("2007-03-08"));
        QCOMPARE(rows.text(2, u"Tanggal"), QStringLiteral("2007-03-09"));
        // set also changes args in place, so this call repeats the one above with an untagged
        // document number as the first code, which the procedure must reject with a DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 t->call(args.set(u"Code", QStringLiteral("0000001/03/2007"))));
    }

    // Each controller starts a page, its heading on top, and nothing is totalled.
    void controllerReportPagesPerController_data() { test::addBackendRows(); }
    void controllerReportPagesPerController()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        const Report out = periodReport(
            t.db(), *findPeriodReport(u"laporan-so"),
            {.kind = 4, .from = kFrom, .to = kTo, .code1 = {}, .code2 = {}, .status = 2});
        const Document doc = paginate(out.layout, out.rows);
        QCOMPARE(doc.pageCount(), 2);
        for (int p = 0; p < 2; ++p) {
            const QStringList page = texts(doc, p);
            // The firm name is the first text on every page, ahead of the heading.
            QCOMPARE(page.first(), QStringLiteral("PT Contoh Niaga"));
            QVERIFY(page.contains(QStringLiteral("LAPORAN SO PER CONTROLLER (Semua)")));
            QVERIFY(page.contains(p == 0 ? QStringLiteral("Andi") : QStringLiteral("Budi")));
            QVERIFY(!page.contains(p == 0 ? QStringLiteral("Budi") : QStringLiteral("Andi")));
            // No text on either page may contain TOTAL.
            for (const QString &text : page)
                QVERIFY2(!text.contains(QStringLiteral("TOTAL")), qPrintable(text));
        }
    }

    // stokctl renders them by name with the window's choices as options; a
    // wrong option is refused before anything runs.
    void registryTakesPeriodOptions_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("args");
        // A negative count means make must throw std::invalid_argument for these options.
        QTest::addColumn<int>("rows"); // -1: refused
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            const QStringList period = {"laporan-so", "--from", "2007-03-01", "--to", "2007-03-31"};
            // With only a period, laporan-so gives three rows, the same three outstanding lines as
            // status 0 in the test above.
            QTest::addRow("%s defaults", n) << b << period << 3;
            QTest::addRow("%s status", n) << b << period + QStringList{"--status", "1"} << 1;
            QTest::addRow("%s range", n)
                << b << period + QStringList{"--kind", "4", "--code1", "RK02", "--status", "2"}
                << 1;
            QTest::addRow("%s april", n)
                << b
                << QStringList{"laporan-penjualan", "--from", "2007-04-01", "--to", "2007-04-30"}
                << 1;
            // The period is required, a kind beyond the report's range is refused, dates must be
            // ISO, and --status is only taken by a report that has a status choice.
            QTest::addRow("%s no period", n) << b << QStringList{"laporan-so", "--kind", "1"} << -1;
            QTest::addRow("%s bad kind", n) << b << period + QStringList{"--kind", "5"} << -1;
            QTest::addRow("%s bad date", n)
                << b << QStringList{"laporan-so", "--from", "1/3/2007", "--to", "2007-03-31"} << -1;
            QTest::addRow("%s status elsewhere", n)
                << b << QStringList{"laporan-penjualan", "--from",   "2007-03-01", "--to",
                                    "2007-03-31",        "--status", "1"}
                << -1;
        }
    }
    void registryTakesPeriodOptions()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, args);
        QFETCH(int, rows);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addPeriodFixture(t.db());
        ReportRegistry registry;
        registerReports(registry);
        // Every period report must be reachable by its name through the registry.
        for (const PeriodReport &r : periodReports())
            QVERIFY(registry.find(r.name));
        // takeFirst removes the report name, so only the options reach make.
        const ReportEntry *entry = registry.find(args.takeFirst());
        QVERIFY(entry);
        if (rows < 0) {
            // The throw must come from make itself, so a refused option never produces a report.
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, entry->make(t.db(), args));
            return;
        }
        QCOMPARE(entry->make(t.db(), args).rows.size(), rows);
    }

    // A document that runs over a page break shows its fields again on the
    // first line of the next page, and only there.
    void printedOnceAgainAfterPageBreak()
    {
        const PeriodReport &r = *findPeriodReport(u"laporan-penjualan");
        // The rows are built by hand with the column names the sales report layout reads, so no
        // database is needed and the test runs once rather than per backend.
        RowSet rows({QStringLiteral("NOBUKTI"), QStringLiteral("Tanggal"),
                     QStringLiteral("keterangan"), QStringLiteral("Kodecust"),
                     QStringLiteral("Namacust"), QStringLiteral("KODEBRG"),
                     QStringLiteral("NamaBrg"), QStringLiteral("SATUAN"), QStringLiteral("HARGA"),
                     QStringLiteral("QNT"), QStringLiteral("Jumlah")},
                    {});
        // Eighty lines of one document are enough to run past a page; the item names differ so
        // each line is distinct.
        for (int i = 0; i < 80; ++i)
            rows.append({QStringLiteral("0000009/03/RQ/2007"), QDate(2007, 3, 9),
                         QStringLiteral("panjang"), QStringLiteral("RC01"),
                         QStringLiteral("Toko Satu"), QStringLiteral("RJ01"),
                         QStringLiteral("Barang %1").arg(i), QStringLiteral("UNIT"),
                         QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
        // Kinds 2 and 3 are the ones checked for repeating document fields after a page break.
        for (const int kind : {2, 3}) {
            const Layout layout = periodLayout(r, kind,
                                               {.firmName = QStringLiteral("PT"),
                                                .title = periodTitle(r, kind),
                                                .from = kFrom,
                                                .to = kTo});
            const Document doc = paginate(layout, rows);
            // At least two pages, otherwise the repeat after the break would not be exercised.
            QVERIFY(doc.pageCount() >= 2);
            for (int p = 0; p < doc.pageCount(); ++p)
                QCOMPARE(texts(doc, p).count(QStringLiteral("0000009/03/RQ/2007")), 1);
            // The remark "panjang" appears once on the second page, so the other document fields
            // are repeated there as well.
            QCOMPARE(texts(doc, 1).count(QStringLiteral("panjang")), 1);
        }
    }
};

// STOK_TEST_MAIN supplies main for this test class; the moc include below provides the meta-object
// code that the Q_OBJECT class needs for its test slots.
STOK_TEST_MAIN(TestPeriodReports)
#include "tst_periodreports.moc"
