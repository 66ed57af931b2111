/*
 * Reads the dashboard's four figures for one month at the same time: each procedure call runs in
 * its own thread through std::async, on a connection that thread opens from a copy of the caller's
 * login. The futures are then collected one by one through take, which turns any exception into
 * that figure's error text, so one failed figure leaves the other three filled. The month is
 * checked before any thread starts. The receivables are aged at the month's last day, or at today
 * when that comes first.
 */
#include "dashboard/figures.h"

#include "database/database.h"
#include "database/procedures.h"
#include "widgets/barrier.h"

#include <QCoreApplication>

#include <algorithm>
#include <future>

namespace stok::dashboard {

namespace {

// A figure's rows, called on a connection of its own in a thread of its
// own: the connection is opened, used and closed there.
std::future<RowSet> readApart(const Database::Login &login, ProcedureArgs args)
{
    // std::launch::async starts a new thread. The login and the arguments are captured by value,
    // so the task keeps working after the caller's locals are gone.
    return std::async(std::launch::async, [login, args = std::move(args)] {
        // The connection is opened in the worker thread because a Qt SQL connection may only be
        // used in the thread that created it. It is closed when the lambda returns.
        Database db(login.url, Database::OpenMode::MustExist, login.password);
        return db.call(args);
    });
}

ProcedureArgs monthArgs(QStringView procedure, int month, int year)
{
    ProcedureArgs args(procedure);
    // The procedures take the period under these parameter names.
    args.set(u"bulan", month).set(u"tahun", year);
    return args;
}

// Hands the rows read to `fill`; a failure, in the reading or the filling,
// becomes the figure's `error` instead.
template <class Fill> void take(std::future<RowSet> &reading, QString &error, Fill &&fill)
{
    const QString what = QCoreApplication::translate("stok::dashboard::TFrDashboard", "Dashboard");
    try {
        // get() waits for the thread and rethrows anything it threw. So a failed connection or
        // call ends in the same catch as a failure in fill.
        fill(reading.get());
    } catch (const std::exception &e) {
        // The figure keeps only its error text; its list stays as fill left it.
        error = errorText(&e, what);
    } catch (...) {
        error = errorText(nullptr, what);
    }
}

} // namespace

Figures loadFigures(const Database &db, int month, int year, const QDate &today)
{
    // The login is copied once here; each task then captures its own copy.
    const Database::Login login = db.login();
    const QDate first(year, month, 1);
    // An impossible period such as month 13 gives an invalid QDate and throws here, before any
    // thread starts.
    if (!first.isValid())
        throw DatabaseError(QStringLiteral("Periode %1/%2 tidak ada").arg(month).arg(year));
    Figures f{.year = year,
              .month = month,
              .ageingDate = std::min(first.addMonths(1).addDays(-1), today)};
    // All four reads are started before any is waited on, so the total wait is the slowest read's.
    std::future<RowSet> stock = readApart(login, monthArgs(u"sp_DashboardStok", month, year));
    std::future<RowSet> sales = readApart(login, monthArgs(u"sp_DashboardJual", month, year));
    std::future<RowSet> moving =
        readApart(login, monthArgs(u"sp_DashboardPerputaran", month, year));
    ProcedureArgs ageingArgs(u"sp_DashboardPiutang");
    // The procedure takes a date-time, so the day is passed as its midnight.
    ageingArgs.set(u"Tanggal", f.ageingDate.startOfDay());
    std::future<RowSet> ageing = readApart(login, std::move(ageingArgs));

    take(stock, f.stockError, [&f](const RowSet &rs) {
        for (qsizetype r = 0; r < rs.size(); ++r)
            f.stock.append({rs.text(r, u"jenisbrg"), rs.text(r, u"kodegrp"), rs.text(r, u"namagrp"),
                            rs.fixed(r, u"nilai")});
    });
    take(sales, f.salesError, [&f](const RowSet &rs) {
        for (qsizetype r = 0; r < rs.size(); ++r)
            f.sales.append({int(rs.integer(r, u"tahun")), int(rs.integer(r, u"bulan")),
                            rs.fixed(r, u"jual", 4), rs.fixed(r, u"hpp", 4),
                            rs.fixed(r, u"laba", 4)});
    });
    take(moving, f.movingError, [&f](const RowSet &rs) {
        for (qsizetype r = 0; r < rs.size(); ++r) {
            const MovingItem item{rs.text(r, u"jenisbrg"), rs.text(r, u"kodebrg"),
                                  rs.text(r, u"namabrg"), rs.fixed(r, u"qnt")};
            (rs.text(r, u"urutan") == u"cepat" ? f.fastest : f.slowest).append(item);
        }
    });
    take(ageing, f.ageingError, [&f](const RowSet &rs) {
        for (qsizetype r = 0; r < rs.size(); ++r)
            f.ageing.append(rs.fixed(r, u"nilai"));
    });
    return f;
}

} // namespace stok::dashboard
