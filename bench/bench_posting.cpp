// What posting purchases costs: N purchase lines through sp_Blr (by name, as
// the purchase window calls it; documents of 20 lines, items drawn from the
// generated goods), against the bare rate of one-row insert transactions on
// the same database, block by block in turn; then saving one more line in
// the purchase window on a document of 1,000 lines, until its grid and
// totals show it again. With --writers, then several workstations at once
// (see postingwriters.h), checked afterwards.
//
//   bench_posting [--database postgresql://user@host:port/name] [--lines N] [--goods N]
//                 [--writers N [--writer-lines N] [--pg-data DIR [--restarts N]]]
//
// Without --database the run uses an SQLite file in a temporary folder (WAL,
// synchronous=full, as the program opens it); with it a fresh database is
// created on that server and dropped at the end. The last line is
// `lines_per_s=A bare_tx_per_s=B ratio=C line_ui_ms=D scan_ms=E scan_worst_ms=F`
// (100 barcodes scanned in a row into a sale of 300 lines in the sales
// window's scan mode, each saved and shown: median and worst), with --writers
// followed by `writers=N concurrent_lines_per_s=X errors=E` and what the
// check found (`unclear_errors`, `died`, `lost`, `totals_wrong`,
// `stock_wrong`, `duplicate_numbers`, `restarts`: all 0 when sound).
//
// --pg-data names the data folder of the PostgreSQL cluster --database is
// on; the bench stops it (`pg_ctl stop -m fast`) and starts it again
// `--restarts` times (default 2) while the writers post, 3 s apart, 2 s down.
// The cluster must start on its port by itself (`port` in its
// postgresql.conf). As root the bench runs pg_ctl as the folder's owner.

#include "benchdatabase.h"
#include "postingwriters.h"
#include "core/clock.h"
#include "database/database.h"
#include "database/procedures.h"
#include "documents/documents.h"
#include "documents/documentwindow.h"
#include "seed/seed.h"
#include "server/server.h"
#include "shell/dialogrunner.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace stok;
using stok::bench::BenchDatabase;
using stok::bench::err;

namespace {

constexpr int kLinesPerDocument = 20;
constexpr int kBigDocumentLines = 1000;
constexpr int kUiSaves = 7;
const QString kSupplier = QStringLiteral("GS0000000");
const QString kSuffix = QStringLiteral("/03/2007");
const QString kBigNumber = QStringLiteral("0900000");
constexpr int kScanDocumentLines = 300;
constexpr int kScans = 100;
const QString kScanNumber = QStringLiteral("0800000");

// Every message the window would show; the bench stops on the first one.
class BenchMessages final : public Messages
{
public:
    void show(Icon, const QString &text, const QString &) override { texts.append(text); }
    bool ask(const QString &text, const QString &, Icon) override
    {
        texts.append(text);
        return false;
    }
    QStringList texts;
};

QString goodsCode(int i)
{
    return QStringLiteral("GB%1").arg(i, 7, 10, QLatin1Char('0'));
}

// One new purchase line as the purchase window sends it. The window takes
// its dates from its fields; making each a local date and time here would
// look the time zone up for every line, which is not the posting's cost.
ProcedureArgs purchaseLine(const QString &document, int urut, const QString &item, int qnt,
                           int price)
{
    static const QList<QDateTime> days = [] {
        QList<QDateTime> d;
        for (int day = 1; day <= 28; ++day)
            d.append(QDateTime(QDate(2007, 3, day), QTime(0, 0)));
        return d;
    }();
    static const QDateTime entered(QDate(2007, 3, 15), QTime(10, 0));
    ProcedureArgs a(u"sp_Blr");
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", document)
        .set(u"Urut", urut)
        .set(u"KodeBrg", item)
        .set(u"JenisBrg", QStringLiteral("Barang Dasar"))
        .set(u"Qnt", QVariant::fromValue(Fixed4(qnt)))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Isi1", 1)
        .set(u"Harga", QVariant::fromValue(Fixed4(price)))
        .set(u"Tanggal", days[urut % 28])
        .set(u"kodeCust", kSupplier)
        .set(u"ppn", QString())
        .set(u"TglInput", entered)
        .set(u"Pemakai", QStringLiteral("SA"));
    return a;
}

struct Rates
{
    double lines = 0;
    double bare = 0;
};

// Blocks of purchase lines and of bare transactions in turn, so both meet
// the same disk: on a shared machine the cost of a commit swings widely.
Rates postingRates(Database &db, int lines, int goods)
{
    constexpr int kBlock = 100;
    db.exec(QStringLiteral("create table bench_tx (id integer primary key, note varchar(20))"));
    QRandomGenerator random(20070315);
    qint64 lineNs = 0, bareNs = 0;
    int bare = 0;
    QElapsedTimer timer;
    for (int first = 0; first < lines; first += kBlock) {
        timer.start();
        for (int i = first; i < std::min(lines, first + kBlock); ++i) {
            const QString document =
                QStringLiteral("%1").arg(i / kLinesPerDocument, 7, 10, QLatin1Char('0')) + kSuffix;
            db.call(purchaseLine(document, i % kLinesPerDocument + 1,
                                 goodsCode(int(random.bounded(goods))), 1 + int(random.bounded(10)),
                                 1000 + int(random.bounded(100000))));
        }
        lineNs += timer.nsecsElapsed();
        timer.start();
        for (int i = 0; i < kBlock / 2; ++i, ++bare) {
            Database::Transaction tx(db);
            db.exec(QStringLiteral("insert into bench_tx(id, note) values (:0, :1)"),
                    {bare, QStringLiteral("baris %1").arg(bare)});
            tx.commit();
        }
        bareNs += timer.nsecsElapsed();
    }
    db.exec(QStringLiteral("drop table bench_tx"));
    return {lines / (double(lineNs) / 1e9), bare / (double(bareNs) / 1e9)};
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

void key(int k)
{
    QTest::keyClick(focused(), Qt::Key(k));
}

void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

void require(bool ok, const char *what)
{
    if (!ok)
        throw DatabaseError(QStringLiteral("purchase window: %1").arg(QLatin1String(what)));
}

// The clerk SA at a document window in March 2007, every dialog cancelled.
struct Desk
{
    explicit Desk(Database &database)
        : db(database)
    {
        // March 2007 is the clerk's working period.
        if (db.query(QStringLiteral("select 1 from dbPeriode where Pemakai='SA' and Bulan='03' "
                                    "and Tahun='2007'"))
                .isEmpty())
            db.exec(QStringLiteral(
                "insert into dbPeriode(Pemakai, Bulan, Tahun) values ('SA', '03', '2007')"));
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        session.userName = QStringLiteral("SA");
        session.workingMonth = QStringLiteral("03");
        session.workingYear = QStringLiteral("2007");
        session.periodStart = QDate(2007, 3, 1);
        DialogRunner::setHook([](QDialog &) { return int(QDialog::Rejected); });
        documents::registerWindows();
    }
    ~Desk()
    {
        window.reset();
        DialogRunner::setHook({});
        Clock::set({});
    }

    // The window behind `access` on the stored document `number` of
    // `lines` lines, in its grid.
    documents::DocumentWindow *open(int access, const QString &number, int lines)
    {
        window.reset(WindowRegistry::instance().find(access)->create(env, nullptr));
        auto *w = qobject_cast<documents::DocumentWindow *>(window.get());
        require(w, "the access code is not a document window");
        w->show();
        w->activateWindow();
        require(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }), "not active");
        using State = documents::DocumentController::State;
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        type(number);
        key(Qt::Key_Return);
        require(w->controller().isExisting(), "the document was not read back");
        for (int i = 0; i < 12 && w->controller().state() != State::Grid; ++i)
            key(Qt::Key_Return);
        require(w->controller().state() == State::Grid && messages.texts.isEmpty(),
                "the grid was not reached");
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        require(grid && grid->rowCount() == lines, "the grid does not show the lines");
        return w;
    }

    // One new cash sale line of a base item for customer kCustomer.
    ProcedureArgs saleLine(const QString &document, int urut, const QString &item) const
    {
        ProcedureArgs a(u"sp_Jlr");
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", document)
            .set(u"Urut", urut)
            .set(u"KodeBrgJadi", item)
            .set(u"JenisBrg", QStringLiteral("Barang Dasar"))
            .set(u"Qnt", QVariant::fromValue(Fixed4(1)))
            .set(u"Satuan", QStringLiteral("PCS"))
            .set(u"Nosat", 1)
            .set(u"Isi1", 1)
            .set(u"Harga", QVariant::fromValue(Fixed4(2000)))
            .set(u"Tanggal", QDateTime(QDate(2007, 3, 10), QTime(0, 0)))
            .set(u"NoSo", QStringLiteral("-"))
            .set(u"kodeCust", customer())
            .set(u"tipe", QStringLiteral("T"))
            .set(u"TglInput", QDateTime(QDate(2007, 3, 15), QTime(10, 0)))
            .set(u"Pemakai", QStringLiteral("SA"));
        return a;
    }
    QString customer() const
    {
        return db.query(QStringLiteral("select KODECUST from dbCustomer order by 1 limit 1"))
            .text(0, u"KODECUST");
    }

    Database &db;
    Session session;
    BenchMessages messages;
    Env env{db, session, messages};
    std::unique_ptr<QWidget> window;
};

// Milliseconds per saved line (the median) in the purchase window on a
// document that already has kBigDocumentLines lines.
double lineUiMs(Database &db, int goods)
{
    for (int i = 0; i < kBigDocumentLines; ++i)
        db.call(purchaseLine(kBigNumber + kSuffix, i + 1, goodsCode(i % goods), 2, 1500));

    Desk desk(db);
    auto *w = desk.open(21, kBigNumber, kBigDocumentLines);
    BenchMessages &messages = desk.messages;
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
    using State = documents::DocumentController::State;
    key(Qt::Key_Insert);

    std::vector<double> times;
    for (int save = 0; save < kUiSaves; ++save) {
        require(w->controller().state() == State::LineAdding, "the line panel is not open");
        auto *jenis = w->findChild<QComboBox *>(QStringLiteral("JenisBrg"));
        while (jenis->currentText() != u"Barang Dasar" && jenis->currentIndex() > 0)
            key(Qt::Key_Up);
        key(Qt::Key_Return);
        type(goodsCode((save * 37) % goods));
        key(Qt::Key_Return);
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        type(QStringLiteral("1750"));
        key(Qt::Key_Return);
        const Fixed4 before = w->controller().totals().grandTotal;
        const int rows = grid->rowCount();
        QElapsedTimer timer;
        timer.start();
        key(Qt::Key_Return); // presses "&Simpan"
        QApplication::processEvents();
        w->repaint();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        require(messages.texts.isEmpty(), "a message was shown");
        require(grid->rowCount() == rows + 1, "the grid did not grow");
        require(w->controller().totals().grandTotal == before + Fixed4(3 * 1750),
                "the totals did not move");
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct ScanTimes
{
    double median = 0;
    double worst = 0;
};

// 100 scans in a row in the sales window's scan mode into a sale that has
// kScanDocumentLines lines: barcodes of 20 items in their first and second
// unit, each scan saved ("I" the first time, "U" with one more after) and
// shown in the grid before the next.
ScanTimes scanMs(Database &db, int goods)
{
    constexpr int kScanned = 20;
    for (int i = 0; i < kScanned; ++i) {
        const QString item = goodsCode((i * 53) % goods);
        const RowSet units =
            db.query(QStringLiteral("select SAT_1, SAT_2 from dbBarang where KODEBRG=:0"), {item});
        require(!units.isEmpty(), "no such item");
        for (const int unit : {1, 2})
            db.exec(QStringLiteral("insert into dbBarcode(Barcode, JenisBrg, KodeBrg, Satuan) "
                                   "values (:0, 'Barang Dasar', :1, :2)"),
                    {QStringLiteral("899%1%2").arg(unit).arg(i, 6, 10, QLatin1Char('0')), item,
                     units.text(0, unit == 1 ? u"SAT_1" : u"SAT_2")});
    }
    Desk desk(db);
    for (int i = 0; i < kScanDocumentLines; ++i)
        db.call(desk.saleLine(kScanNumber + QStringLiteral("/03/RQ/2007"), i + 1,
                              goodsCode((i * 7) % goods)));
    auto *w = desk.open(22, kScanNumber, kScanDocumentLines);
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
    key(Qt::Key_F8);
    using State = documents::DocumentController::State;
    require(w->controller().state() == State::LineAdding, "scan mode did not open a line");
    std::vector<double> times;
    for (int n = 0; n < kScans; ++n) {
        const QString barcode = QStringLiteral("899%1%2").arg(n % 2 + 1).arg((n / 2) % kScanned, 6,
                                                                             10, QLatin1Char('0'));
        type(barcode);
        const Fixed4 before = w->controller().sums().qnt;
        QElapsedTimer timer;
        timer.start();
        key(Qt::Key_Return);
        QApplication::processEvents();
        w->repaint();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        require(desk.messages.texts.isEmpty(), "a message was shown");
        require(w->controller().sums().qnt == before + Fixed4(1), "the quantity did not grow");
        require(grid->rowCount() == int(w->controller().lines().size()),
                "the grid does not show the lines");
    }
    // Items the sale holds in their first unit grow those lines; the
    // second units make a line each.
    require(grid->rowCount() >= kScanDocumentLines + kScanned, "the second units made no lines");
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

int run(const QStringList &args)
{
    QString serverUrl;
    int lines = 10000;
    int goods = 20000;
    bench::WriterOptions writers;
    writers.lines = 500;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--database")
            serverUrl = value;
        else if (a == u"--lines")
            lines = std::max(1, value.toInt());
        else if (a == u"--goods")
            goods = std::max(1, value.toInt());
        else if (a == u"--writers")
            writers.writers = std::max(1, value.toInt());
        else if (a == u"--writer-lines")
            writers.lines = std::max(1, value.toInt());
        else if (a == u"--pg-data")
            writers.pgData = value;
        else if (a == u"--restarts")
            writers.restarts = std::max(0, value.toInt());
        else
            throw DatabaseError(QStringLiteral("unknown argument %1").arg(a));
        ++i;
    }
    if (!writers.pgData.isEmpty() && (serverUrl.isEmpty() || writers.writers == 0))
        throw DatabaseError(QStringLiteral("--pg-data needs --database and --writers"));

    server::registerProcedures();
    BenchDatabase bench(serverUrl, QStringLiteral("stok_bench_posting"));
    Database &db = bench.db();
    InitOptions init;
    init.adminPassword = QStringLiteral("bench");
    initDatabase(db, init);
    generateData(db, GenerateOptions{goods, 1, 1});
    err() << (db.backend() == Backend::SQLite ? "sqlite" : "postgresql") << ": " << lines
          << " purchase lines over " << goods << " goods" << Qt::endl;

    const Rates rates = postingRates(db, lines, goods);
    const double uiMs = lineUiMs(db, goods);
    const ScanTimes scan = scanMs(db, goods);
    QTextStream out(stdout);
    out << "lines_per_s=" << QString::number(rates.lines, 'f', 0)
        << " bare_tx_per_s=" << QString::number(rates.bare, 'f', 0)
        << " ratio=" << QString::number(rates.lines / rates.bare, 'f', 2)
        << " line_ui_ms=" << QString::number(uiMs, 'f', 1)
        << " scan_ms=" << QString::number(scan.median, 'f', 1)
        << " scan_worst_ms=" << QString::number(scan.worst, 'f', 1);
    if (writers.writers > 0) {
        err() << writers.writers << " writers, " << writers.lines << " calls each" << Qt::endl;
        const bench::WriterResult r = bench::runWriters(db, bench.url(), writers);
        out << " writers=" << writers.writers
            << " concurrent_lines_per_s=" << QString::number(r.linesPerSecond, 'f', 0)
            << " errors=" << r.errors << " unclear_errors=" << r.unclearErrors << " died=" << r.died
            << " lost=" << r.lost << " totals_wrong=" << r.totalsWrong
            << " stock_wrong=" << r.stockWrong << " duplicate_numbers=" << r.duplicateNumbers
            << " restarts=" << r.restarts;
    }
    out << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // A writer process of --writers needs no windows.
    if (argc > 1 && qstrcmp(argv[1], "--writer") == 0) {
        QCoreApplication app(argc, argv);
        try {
            return bench::writerMain(QCoreApplication::arguments());
        } catch (const std::exception &e) {
            err() << "writer: " << e.what() << Qt::endl;
            return 1;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The scan mode the window remembers goes to a settings file of the
    // run's own, not the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    try {
        return run(QApplication::arguments());
    } catch (const std::exception &e) {
        err() << "error: " << e.what() << Qt::endl;
        return 1;
    }
}
