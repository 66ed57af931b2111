// The sales report per item over a generated year, rendered to PDF with the
// rows streamed from the database (read on a thread of their own) into the
// paginator and each page written as soon as it is laid out.
//
//   bench_reports [--database postgresql://user@host:port/name] [--lines N]
//                 [--pdf FILE]
//
// Without --database the run uses an SQLite file in a temporary folder; with
// it a fresh database is created on that server and dropped at the end. The
// year holds N sale lines (default 1,000,000): ten lines a sale, the same
// number of sales every day of 2007, over 500 finished goods and 200
// customers; beside them 20,000 base goods with a stock row for every month
// of 2007; a quarter of the sales are on credit. The last line is
// `pages=N seconds=S peak_rss_mb=M info_s=X dashboard_ms=D dashboard_demo_ms=E`:
// the time of the report alone (procedure, pagination, PDF), the process's
// peak memory after it, the time the item information window takes to read
// June's base goods (Sp_info) and paint the first screenful of its grid, and
// the time the dashboard takes to read its figures and paint itself, on
// December 2007 of the year and on the demo firm as `stokctl init --demo`
// makes it (a database of its own).

#include "benchdatabase.h"
#include "core/clock.h"
#include "dashboard/dashboardwindow.h"
#include "database/database.h"
#include "database/procedures.h"
#include "inquiry/iteminfowindow.h"
#include "inquiry/rowsmodel.h"
#include "reports/engine/output.h"
#include "reports/engine/paginator.h"
#include "reports/layouts/periodreports.h"
#include "seed/seed.h"
#include "server/reports.h"
#include "server/server.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <QTableView>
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
constexpr int kBaseGoods = 20000;
constexpr int kInfoMonth = 6;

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
        // Every fourth sale on credit for 30 days: the dashboard ages them.
        db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KETERANGAN, KODECUST, TIPE, "
                               "HARI) select :0 || i, :1, 'bench', 'C' || ((i * 7 + :2) % :3 + 1), "
                               "case when i % 4 = 0 then 'K' else 'T' end, "
                               "case when i % 4 = 0 then 30 else 0 end "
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

// The stock month rows of a year for 20,000 base goods, as the recalculation
// of a year of lines leaves them: one row per item and month in one
// warehouse, January's with the opening stock, every month with purchases,
// sales and their returns, corrections and their values.
void generateStock(Database &db)
{
    db.exec(QStringLiteral("insert into bench_n(i) select a.i + :0 * b.i from bench_n a, "
                           "bench_n b where a.i <= :0 and b.i between 1 and :1 "
                           "and a.i + :0 * b.i > (select max(i) from bench_n)"),
            {kGoods, kBaseGoods / kGoods});
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, KODEGRP, SAT_1) "
                           "select 'B' || substr('0000' || i, -5), 'Barang dasar nomor ' || i, "
                           "'G' || (i % 40), 'PCS' from bench_n where i <= :0"),
            {kBaseGoods});
    Database::Transaction transaction(db);
    db.exec(QStringLiteral(
                "insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTAWL, QNTPBL, QNTRPB, "
                "QNTPNJ, QNTRPJ, QNTADI, QNTADO, HRGAWL, HRGPBL, HRGRPB, HRGPNJ, HRGRPJ, HRGADI, "
                "HRGADO) "
                "select 'B' || substr('0000' || g.i, -5), '01', m.i, 2007, "
                "case when m.i = 1 then 100 else 0 end, (g.i * m.i) % 50, (g.i + m.i) % 3, "
                "(g.i * 7 + m.i) % 45, (g.i + 2 * m.i) % 2, (g.i + m.i) % 5, (g.i * m.i) % 4, "
                "case when m.i = 1 then 100 * (1000 + g.i % 97) else 0 end, "
                "((g.i * m.i) % 50) * (1000 + g.i % 97), ((g.i + m.i) % 3) * (1000 + g.i % 97), "
                "((g.i * 7 + m.i) % 45) * (1000 + g.i % 97), "
                "((g.i + 2 * m.i) % 2) * (1000 + g.i % 97), ((g.i + m.i) % 5) * (1000 + g.i % 97), "
                "((g.i * m.i) % 4) * (1000 + g.i % 97) "
                "from bench_n g, bench_n m where g.i <= :0 and m.i <= 12"),
            {kBaseGoods});
    transaction.commit();
    // A database in use has statistics (autovacuum, or analyze on SQLite).
    db.exec(QStringLiteral("analyze"));
}

// Messages go to the error stream: a message box would wait for a user who is not there.
class QuietMessages final : public Messages
{
public:
    void show(Icon, const QString &text, const QString &) override { err() << text << Qt::endl; }
    bool ask(const QString &, const QString &, Icon) override { return false; }
};

// What a user waits for when opening the item information on a month: the
// window reads Sp_info for base goods into its grid's model and paints the
// grid's first screenful.
double itemInfoSeconds(Database &db)
{
    Session session;
    session.userName = QStringLiteral("SA");
    session.workingMonth = QStringLiteral("%1").arg(kInfoMonth, 2, 10, QLatin1Char('0'));
    session.workingYear = QStringLiteral("2007");
    QuietMessages messages;
    Env env{db, session, messages};
    inquiry::TFrInfo window(env);
    window.resize(1280, 800);
    QElapsedTimer timer;
    timer.start();
    window.show(); // reads the rows
    const QPixmap screen = window.grid()->viewport()->grab();
    const double seconds = timer.elapsed() / 1000.0;
    if (window.model().rowCount() != kBaseGoods || screen.isNull())
        throw DatabaseError(QStringLiteral("item information shows %1 rows, not %2")
                                .arg(window.model().rowCount())
                                .arg(kBaseGoods));
    return seconds;
}

// What a user waits for when the dashboard opens after the login: its
// figures read and the window painted once.
double dashboardMs(Database &db, int month, int year)
{
    Session session;
    session.userName = QStringLiteral("SA");
    session.workingMonth = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    session.workingYear = QString::number(year);
    QuietMessages messages;
    Env env{db, session, messages};
    dashboard::TFrDashboard window(env);
    window.resize(1280, 800);
    QElapsedTimer timer;
    timer.start();
    window.show(); // reads the figures
    const QPixmap screen = window.grab();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (window.figures().sales.size() != 12 || screen.isNull())
        throw DatabaseError(QStringLiteral("the dashboard shows no figures"));
    return ms;
}

// The processor time of all of the program's threads so far, in ms.
double processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Each figure's procedure alone, on the error stream: where the dashboard's
// time goes; then the four read together, as the window reads them, with
// the processor time the program's threads took meanwhile (on SQLite more
// than the elapsed time when they ran side by side).
void figureTimes(Database &db, int month, int year)
{
    const QDate monthEnd = QDate(year, month, 1).addMonths(1).addDays(-1);
    err() << "dashboard figures, ms:";
    for (const char *procedure : {"sp_DashboardStok", "sp_DashboardJual", "sp_DashboardPerputaran",
                                  "sp_DashboardPiutang"}) {
        ProcedureArgs args(QString::fromLatin1(procedure));
        if (QLatin1String(procedure) == QLatin1String("sp_DashboardPiutang"))
            args.set(u"Tanggal", monthEnd.startOfDay());
        else
            args.set(u"bulan", month).set(u"tahun", year);
        QElapsedTimer timer;
        timer.start();
        db.call(args);
        err() << ' ' << procedure << '=' << double(timer.nsecsElapsed()) / 1e6;
    }
    QElapsedTimer timer;
    timer.start();
    const double processor = processorMs();
    const dashboard::Figures f = dashboard::loadFigures(db, month, year, monthEnd);
    err() << " together=" << double(timer.nsecsElapsed()) / 1e6
          << " together_cpu=" << processorMs() - processor;
    for (const QString &error : {f.stockError, f.salesError, f.movingError, f.ageingError}) {
        if (!error.isEmpty())
            throw DatabaseError(error);
    }
    err() << Qt::endl;
}

double demoDashboardMs(const QString &serverUrl)
{
    BenchDatabase bench(serverUrl, QStringLiteral("stok_bench_dashboard"));
    InitOptions init;
    init.adminPassword = QStringLiteral("bench");
    init.firmName = QStringLiteral("PT Demo");
    initDatabase(bench.db(), init);
    const QDate today = Clock::today();
    addDemoFirm(bench.db(), today);
    return dashboardMs(bench.db(), today.month(), today.year());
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
    generateStock(db);
    err() << (db.backend() == Backend::SQLite ? "sqlite" : "postgresql") << ": " << lines
          << " sale lines and a year of stock rows for " << kBaseGoods
          << " base goods generated in " << timer.elapsed() / 1000.0 << " s" << Qt::endl;

    QTemporaryDir dir;
    if (pdfFile.isEmpty())
        pdfFile = dir.filePath(QStringLiteral("penjualan-per-barang.pdf"));
    const reports::PeriodReport &report = *reports::findPeriodReport(u"laporan-penjualan");
    const QDate from(2007, 1, 1);
    const QDate to(2007, 12, 31);
    const int kind = 1; // per item

    timer.start();
    int pages = 0;
    {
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
        // The rows are read on a thread of their own: nothing else uses the
        // database until the report is done.
        reports::ReadAhead ahead(source);
        pages = reports::paginate(layout, ahead,
                                  [&pdf](reports::Page &&page) { pdf.add(std::move(page)); });
        if (!pdf.finish())
            throw DatabaseError(QStringLiteral("cannot write %1").arg(pdfFile));
    }
    const double seconds = timer.elapsed() / 1000.0;
    const long peakMb = peakRssMb();

    const double infoSeconds = itemInfoSeconds(db);
    const double yearDashboardMs = dashboardMs(db, 12, 2007);
    figureTimes(db, 12, 2007);
    const double demoMs = demoDashboardMs(serverUrl);
    QTextStream out(stdout);
    out << "pages=" << pages << " seconds=" << seconds << " peak_rss_mb=" << peakMb
        << " info_s=" << infoSeconds << " dashboard_ms=" << yearDashboardMs
        << " dashboard_demo_ms=" << demoMs << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text is measured with the fonts of a GUI application; windows paint offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const std::exception &e) {
        err() << e.what() << Qt::endl;
        return 1;
    }
}
