// What recalculating a year costs, against what the same work must cost at
// least. On a year of unposted document lines over the generated goods (as
// `stokctl generate --year` writes them), in one run on one backend:
//
//   recalc_s       the year rebuilt from the lines alone, goods kind by goods
//                  kind as `stokctl recalc --all` does it (every line, month
//                  row and master written)
//   aggregate_s    one read-only query summing the pieces per item and month
//                  over every document line
//   write_floor_s  a few set-based statements writing as many line and month
//                  rows as the rebuild wrote, in one transaction
//   unchanged_s    the same year recalculated again (as `stokctl recalc`
//                  does, the goods posted into since), nothing changed
//   backdated_s    the same after one purchase of 20 lines was posted into
//                  January through the line procedure
//
// with the stock check after the rebuild and after the back-dated one, and
// then every item replayed once more, which must write nothing: the
// back-dated pass left what replaying every item gives.
//
//   bench_recalc [--database postgresql://user@host:port/name] [--lines N] [--goods N]
//
// Without --database the run uses an SQLite file in a temporary folder; with
// it a fresh database is created on that server and dropped at the end. The
// last line is `recalc_s=A aggregate_s=B write_floor_s=C full_ratio=D
// unchanged_s=E backdated_s=F`, full_ratio being recalc_s / (aggregate_s +
// write_floor_s).

#include "benchdatabase.h"
#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "seed/seed.h"
#include "seed/yeargenerator.h"
#include "server/recalc.h"
#include "server/server.h"
#include "server/stockcheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <ctime>

using namespace stok;
using stok::bench::BenchDatabase;
using stok::bench::err;

namespace {

constexpr int kYear = 2007;

// Pieces per item and month over all document lines, as one statement.
QString aggregateSql()
{
    struct Lines
    {
        const char *lines;
        const char *header;
        const char *item;
        const char *pieces;
    };
    static const Lines all[] = {
        {"dbBelidet", "dbBeli", "KODEBRG", "l.QNT*l.ISI"},
        {"dbRBelidet", "dbRBeli", "KODEBRG", "l.QNT*l.ISI"},
        {"dbJualdet", "dbJual", "KODEBRGJADI", "l.QNT*l.ISI"},
        {"dbRJualdet", "dbRJual", "KODEBRGJADI", "l.QNT*l.ISI"},
        {"dbPrdBarangjadiDet", "dbPrdBarangjadi", "KODEBRGJADI", "l.QNT*l.ISI"},
        {"dbPrdBarangRakit1Det", "dbPrdBarangRakit1", "KODEBRGRAKIT1", "l.QNT*l.ISI"},
        {"dbPrdBarangRakit2Det", "dbPrdBarangRakit2", "KODEBRGRAKIT2", "l.QNT*l.ISI"},
        {"dbKoreksidet", "dbKoreksi", "KODEBRG", "(l.QntIn-l.QntOut)*l.ISI"},
        {"dbKoreksiBarangJadidet", "dbKoreksiBarangJadi", "KODEBRGJADI",
         "(l.QntIn-l.QntOut)*l.ISI"},
        {"dbKoreksiBarangRakit1det", "dbKoreksiBarangRakit1", "KODEBRGRAKIT1",
         "(l.QntIn-l.QntOut)*l.ISI"},
        {"dbKoreksiBarangRakit2det", "dbKoreksiBarangRakit2", "KODEBRGRAKIT2",
         "(l.QntIn-l.QntOut)*l.ISI"},
    };
    QStringList parts;
    for (const Lines &l : all)
        parts.append(QStringLiteral("select l.%1 as item, month(h.TANGGAL) as bulan, %2 as qnt "
                                    "from %3 l join %4 h on h.NOBUKTI=l.NOBUKTI")
                         .arg(QLatin1String(l.item), QLatin1String(l.pieces),
                              QLatin1String(l.lines), QLatin1String(l.header)));
    return QStringLiteral("select item, bulan, sum(qnt) as qnt from (") +
           parts.join(QStringLiteral(" union all ")) + QStringLiteral(") t group by item, bulan");
}

QString seconds(double s)
{
    return QString::number(s, 'f', 2);
}

// Rows inserted, updated and deleted on the connection so far (SQLite), or
// in the run's database (PostgreSQL's statistics, flushed first).
qint64 rowsWritten(Database &db)
{
    if (db.backend() == Backend::SQLite)
        return db.query(QStringLiteral("select total_changes() as n")).integer(0, u"n");
    db.query(QStringLiteral("select pg_stat_force_next_flush()"));
    return db
        .query(QStringLiteral("select coalesce(sum(n_tup_ins + n_tup_upd + n_tup_del), 0) as n "
                              "from pg_stat_user_tables"))
        .integer(0, u"n");
}

struct Timed
{
    double seconds = 0;
    double processor = 0; // this process's: SQLite's work included, PostgreSQL's not
    qint64 rows = 0;      // rows written
    int items = 0;
};

// January to December as `stokctl recalc` does it.
Timed recalcYear(Database &db, server::RecalcScope scope)
{
    const qint64 before = rowsWritten(db);
    QElapsedTimer timer;
    timer.start();
    const std::clock_t processor = std::clock();
    Timed t;
    for (const server::RecalcStep &step : server::recalcSteps({1, kYear}, {12, kYear}))
        t.items += server::recalcStep(db, step, {}, scope);
    t.seconds = double(timer.nsecsElapsed()) / 1e9;
    t.processor = double(std::clock() - processor) / CLOCKS_PER_SEC;
    t.rows = rowsWritten(db) - before;
    return t;
}

void checkStock(Database &db)
{
    QElapsedTimer timer;
    timer.start();
    const auto differences = server::checkStock(db);
    err() << "stock check: " << differences.size() << " differences in "
          << QString::number(double(timer.elapsed()) / 1000, 'f', 1) << " s" << Qt::endl;
    if (!differences.empty())
        throw DatabaseError(QStringLiteral("the stock check found differences"));
}

// One purchase of 20 base goods on 5 January, entered after the year was
// recalculated, posted line by line as the purchase window does.
void postBackdated(Database &db)
{
    const RowSet goods = db.query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG"));
    const RowSet supplier = db.query(QStringLiteral("select KodeSupp from dbSupplier limit 1"));
    const QString warehouse =
        db.query(QStringLiteral("select KodeGdg from dbGudang order by KodeGdg limit 1"))
            .text(0, u"KodeGdg");
    const QDate date(kYear, 1, 5);
    for (int urut = 1; urut <= 20; ++urut) {
        ProcedureArgs a(QStringLiteral("sp_Blr"));
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", QStringLiteral("GBACK/01/%1").arg(kYear))
            .set(u"Urut", urut)
            .set(u"KodeBrg", goods.text(goods.size() * (urut - 1) / 20, u"KODEBRG"))
            .set(u"JenisBrg", QStringLiteral("Barang Dasar"))
            .set(u"Qnt", QVariant::fromValue(Fixed4(5 + urut)))
            .set(u"Satuan", QStringLiteral("PCS"))
            .set(u"Nosat", 1)
            .set(u"Isi1", 1)
            .set(u"Harga", QVariant::fromValue(Fixed4(7000 + 100 * urut)))
            .set(u"KodeGdg", warehouse)
            .set(u"Tanggal", QDateTime(date, QTime(0, 0)))
            .set(u"TglInput", QDateTime(date, QTime(17, urut)))
            .set(u"Pemakai", QStringLiteral("SA"));
        if (!supplier.isEmpty())
            a.set(u"kodeCust", supplier.text(0, u"KodeSupp"));
        db.call(a);
    }
}

// What writing the rebuild's rows costs at least: in one transaction, every
// line's recalculated columns set anew (amounts negated, so every row
// changes) by one statement per line table, and each kind's month rows of the
// year written again as a copy for the next year by one insert per stock
// table. No line or row is read into the program, nothing is computed.
Timed writeFloor(Database &db)
{
    struct LineTable
    {
        QString table;
        QStringList amounts; // negated
        QStringList kept;    // set to themselves
    };
    const QStringList place{QStringLiteral("STOKGDG"), QStringLiteral("STOKBULAN"),
                            QStringLiteral("STOKTAHUN")};
    const QStringList trade{QStringLiteral("HPP"), QStringLiteral("STOKQNT"),
                            QStringLiteral("STOKNILAI")};
    const QStringList correction{QStringLiteral("HPP"), QStringLiteral("STOKQNTIN"),
                                 QStringLiteral("STOKNILAIIN"), QStringLiteral("STOKQNTOUT"),
                                 QStringLiteral("STOKNILAIOUT")};
    std::vector<LineTable> tables;
    for (const char *t : {"dbBelidet", "dbRBelidet", "dbJualdet", "dbRJualdet"})
        tables.push_back({QLatin1String(t), trade, place});
    for (const GoodsKindInfo &k : goodsKinds()) {
        if (k.production)
            tables.push_back({QLatin1String(k.production), trade, place});
        tables.push_back({QLatin1String(k.correction), correction, place});
    }
    tables.push_back({QStringLiteral("dbPrdPakai"), {QStringLiteral("NILAI")}, place});
    QStringList copiedColumns;
    for (const MovementColumns &m : movements())
        copiedColumns << QLatin1String(m.quantity) << QLatin1String(m.value);
    copiedColumns << QStringLiteral("HRGRATA") << QStringLiteral("HITUNG");
    const QString copied = copiedColumns.join(u", ");

    const qint64 before = rowsWritten(db);
    QElapsedTimer timer;
    timer.start();
    const std::clock_t processor = std::clock();
    {
        Database::Transaction tx(db);
        for (const LineTable &t : tables) {
            QStringList assign;
            for (const QString &c : t.amounts)
                assign << QStringLiteral("%1=-%1").arg(c);
            for (const QString &c : t.kept)
                assign << QStringLiteral("%1=%1").arg(c);
            db.exec(QStringLiteral("update %1 set %2").arg(t.table, assign.join(u", ")));
        }
        for (const GoodsKindInfo &k : goodsKinds())
            db.exec(QStringLiteral("insert into %1(%2, KODEGDG, TAHUN, BULAN, %3) select %2, "
                                   "KODEGDG, TAHUN + 1, BULAN, %3 from %1 where TAHUN=:0")
                        .arg(QLatin1String(k.stock), QLatin1String(k.stockCode), copied),
                    {kYear});
        tx.commit();
    }
    Timed t;
    t.seconds = double(timer.nsecsElapsed()) / 1e9;
    t.processor = double(std::clock() - processor) / CLOCKS_PER_SEC;
    t.rows = rowsWritten(db) - before;
    return t;
}

int run(const QStringList &args)
{
    QString serverUrl;
    int lines = 1000000;
    int goods = 20000;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--database")
            serverUrl = value;
        else if (a == u"--lines")
            lines = std::max(1, value.toInt());
        else if (a == u"--goods")
            goods = std::max(1, value.toInt());
        else
            throw DatabaseError(QStringLiteral("unknown argument %1").arg(a));
        ++i;
    }

    server::registerProcedures();
    BenchDatabase bench(serverUrl, QStringLiteral("stok_bench_recalc"));
    Database &db = bench.db();
    InitOptions init;
    init.adminPassword = QStringLiteral("bench");
    initDatabase(db, init);
    // The year adds one composite item to every eight base goods.
    const int base = std::max(1, goods * 8 / 9);
    QElapsedTimer timer;
    timer.start();
    generateData(db, GenerateOptions{base, 0, 1});
    const GeneratedYear year = generateYear(db, {kYear, lines});
    const QString backend =
        db.backend() == Backend::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
    err() << backend << ": " << year.lines << " lines in " << year.documents << " documents over "
          << base + year.composites << " goods (" << year.composites << " composite), generated in "
          << QString::number(double(timer.elapsed()) / 1000, 'f', 1) << " s" << Qt::endl;
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("analyze"));

    // The generated lines were never posted: no stock row says they changed.
    const Timed full = recalcYear(db, server::RecalcScope::All);
    err() << "rebuilt " << full.items << " items in " << seconds(full.seconds) << " s ("
          << seconds(full.processor) << " s processor time), " << full.rows << " rows written"
          << Qt::endl;
    checkStock(db);

    timer.start();
    const RowSet totals = db.query(aggregateSql());
    const double aggregateS = double(timer.nsecsElapsed()) / 1e9;
    err() << "aggregate: " << totals.size() << " item-months in " << seconds(aggregateS) << " s"
          << Qt::endl;

    const Timed unchanged = recalcYear(db, server::RecalcScope::Changed);
    err() << "unchanged: " << unchanged.items << " items in " << seconds(unchanged.seconds)
          << " s (" << seconds(unchanged.processor) << " s processor time), " << unchanged.rows
          << " rows written" << Qt::endl;

    postBackdated(db);
    const Timed backdated = recalcYear(db, server::RecalcScope::Changed);
    err() << "back-dated purchase: " << backdated.items << " items in "
          << seconds(backdated.seconds) << " s (" << seconds(backdated.processor)
          << " s processor time), " << backdated.rows << " rows written" << Qt::endl;
    checkStock(db);
    const Timed all = recalcYear(db, server::RecalcScope::All);
    err() << "every item again: " << all.items << " items in " << seconds(all.seconds) << " s, "
          << all.rows << " rows written" << Qt::endl;
    if (all.rows != 0)
        throw DatabaseError(QStringLiteral("replaying every item changed what the back-dated "
                                           "recalculation left"));

    const Timed floorRun = writeFloor(db);
    err() << "write floor: " << seconds(floorRun.seconds) << " s, " << floorRun.rows
          << " rows written" << Qt::endl;
    // The back-dated target: twice the read plus its rows at the floor's pace.
    const double perRow = floorRun.rows > 0 ? floorRun.seconds / double(floorRun.rows) : 0;
    err() << "targets: full_ratio <= 1.50, unchanged_s <= " << seconds(1.5 * aggregateS)
          << ", backdated_s <= " << seconds(2 * aggregateS + perRow * double(backdated.rows))
          << Qt::endl;

    QTextStream(stdout) << "recalc_s=" << seconds(full.seconds)
                        << " aggregate_s=" << seconds(aggregateS)
                        << " write_floor_s=" << seconds(floorRun.seconds)
                        << " full_ratio=" << seconds(full.seconds / (aggregateS + floorRun.seconds))
                        << " unchanged_s=" << seconds(unchanged.seconds)
                        << " backdated_s=" << seconds(backdated.seconds) << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        return run(QCoreApplication::arguments());
    } catch (const std::exception &e) {
        err() << "error: " << e.what() << Qt::endl;
        return 1;
    }
}
