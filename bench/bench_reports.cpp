// The sales report per item over a generated year, rendered to PDF with the
// rows streamed from the database into the paginator and each page written
// as soon as it is laid out.
//
//   bench_reports [--database postgresql://user@host:port/name] [--lines N]
//                 [--pdf FILE]
//
// Without --database the run uses an SQLite file in a temporary folder; with
// it a fresh database is created on that server and dropped at the end. The
// year holds N sale lines (default 1,000,000): ten lines a sale, the same
// number of sales every day of 2007, over 500 finished goods and 200
// customers. The last line is `pages=N seconds=S peak_rss_mb=M`: the time of
// the report alone (procedure, pagination, PDF), and the process's peak memory.

#include "benchdatabase.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/engine/output.h"
#include "reports/engine/paginator.h"
#include "reports/layouts/periodreports.h"
#include "seed/seed.h"
#include "server/reports.h"
#include "server/server.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>

using namespace stok;
using stok::bench::BenchDatabase;
using stok::bench::err;

namespace {

constexpr int kLinesPerSale = 10;
constexpr int kGoods = 500;
constexpr int kCustomers = 200;

// The rows of the report procedure, as the paginator pulls them.
class CursorSource final : public reports::RowSource
{
public:
    explicit CursorSource(server::ReportCursor &cursor)
        : m_cursor(cursor)
    {}
    QStringList columns() const override { return m_cursor.columns(); }
    bool next(QVariantList &row) override { return m_cursor.next(row); }

private:
    server::ReportCursor &m_cursor;
};

// A year of sales, written by a few statements over a table of numbers.
void generateYear(Database &db, int lines)
{
    const int numbers =
        std::max({kGoods, kCustomers, kLinesPerSale, lines / kLinesPerSale / 365 + 1});
    db.exec(QStringLiteral("create table bench_n (i integer not null)"));
    QStringList values;
    for (int i = 1; i <= numbers; ++i)
        values.append(QStringLiteral("(%1)").arg(i));
    db.exec(QStringLiteral("insert into bench_n(i) values ") + values.join(u','));
    db.exec(QStringLiteral("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi, SAT1) "
                           "select 'J' || i, 'Barang jadi nomor ' || i, 'PCS' from bench_n "
                           "where i <= :0"),
            {kGoods});
    db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust) select 'C' || i, "
                           "'Pelanggan nomor ' || i from bench_n where i <= :0"),
            {kCustomers});
    const int sales = lines / kLinesPerSale;
    const QDate first(2007, 1, 1);
    Database::Transaction transaction(db);
    for (int day = 0; day < 365; ++day) {
        // Spread the sales evenly over the days.
        const int from = sales * day / 365;
        const int count = sales * (day + 1) / 365 - from;
        if (count == 0)
            continue;
        const QString prefix = QStringLiteral("D%1-").arg(day + 1, 3, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KETERANGAN, KODECUST) "
                               "select :0 || i, :1, 'bench', 'C' || ((i * 7 + :2) % :3 + 1) "
                               "from bench_n where i <= :4"),
                {prefix, first.addDays(day), day, kCustomers, count});
        db.exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, "
                               "SATUAN, QNT, HARGA, DISCRP) "
                               "select :0 || a.i, b.i, 'J' || ((a.i * 13 + b.i * 31 + :1) % :2 "
                               "+ 1), 'Barang Jadi', 'PCS', b.i, 1000 * b.i + 0.5, 0 "
                               "from bench_n a, bench_n b where a.i <= :3 and b.i <= :4"),
                {prefix, day, kGoods, count, kLinesPerSale});
    }
    transaction.commit();
}

long peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

int run(const QStringList &args)
{
    QString serverUrl;
    QString pdfFile;
    int lines = 1000000;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--database")
            serverUrl = value;
        else if (a == u"--lines")
            lines = std::max(kLinesPerSale, value.toInt());
        else if (a == u"--pdf")
            pdfFile = value;
        else
            throw DatabaseError(QStringLiteral("unknown argument %1").arg(a));
        ++i;
    }

    server::registerProcedures();
    BenchDatabase bench(serverUrl, QStringLiteral("stok_bench_reports"));
    Database &db = bench.db();
    InitOptions init;
    init.adminPassword = QStringLiteral("bench");
    init.firmName = QStringLiteral("PT Bench");
    initDatabase(db, init);
    QElapsedTimer timer;
    timer.start();
    generateYear(db, lines);
    err() << (db.backend() == Backend::SQLite ? "sqlite" : "postgresql") << ": " << lines
          << " sale lines generated in " << timer.elapsed() / 1000.0 << " s" << Qt::endl;

    QTemporaryDir dir;
    if (pdfFile.isEmpty())
        pdfFile = dir.filePath(QStringLiteral("penjualan-per-barang.pdf"));
    const reports::PeriodReport &report = *reports::findPeriodReport(u"laporan-penjualan");
    const QDate from(2007, 1, 1);
    const QDate to(2007, 12, 31);
    const int kind = 1; // per item

    timer.start();
    server::ReportCursor cursor(db, ProcedureArgs(report.procedure)
                                        .set(u"Urutan", kind)
                                        .set(u"Tgl1", from.startOfDay())
                                        .set(u"Tgl2", to.startOfDay()));
    const QString title = reports::periodTitle(report, kind);
    const reports::Layout layout = reports::periodLayout(
        report, kind, {.firmName = init.firmName, .title = title, .from = from, .to = to});
    reports::PdfStream pdf(pdfFile, title, layout.page);
    if (!pdf.isOpen())
        throw DatabaseError(QStringLiteral("cannot write %1").arg(pdfFile));
    CursorSource source(cursor);
    const int pages =
        reports::paginate(layout, source, [&pdf](reports::Page &&page) { pdf.add(page); });
    if (!pdf.finish())
        throw DatabaseError(QStringLiteral("cannot write %1").arg(pdfFile));
    const double seconds = timer.elapsed() / 1000.0;

    QTextStream out(stdout);
    out << "pages=" << pages << " seconds=" << seconds << " peak_rss_mb=" << peakRssMb()
        << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text is measured with the fonts of a GUI application; no window opens.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const std::exception &e) {
        err() << e.what() << Qt::endl;
        return 1;
    }
}
