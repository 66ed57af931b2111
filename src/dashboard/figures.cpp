#include "dashboard/figures.h"

#include "database/database.h"
#include "database/procedures.h"

#include <algorithm>

namespace stok::dashboard {

namespace {

RowSet callFor(Database &db, QStringView procedure, int month, int year)
{
    return db.call(ProcedureArgs(procedure).set(u"bulan", month).set(u"tahun", year));
}

} // namespace

Figures loadFigures(Database &db, int month, int year, const QDate &today)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        throw DatabaseError(QStringLiteral("Periode %1/%2 tidak ada").arg(month).arg(year));
    Figures f{.year = year,
              .month = month,
              .ageingDate = std::min(first.addMonths(1).addDays(-1), today)};
    const RowSet stock = callFor(db, u"sp_DashboardStok", month, year);
    for (qsizetype r = 0; r < stock.size(); ++r)
        f.stock.append({stock.text(r, u"jenisbrg"), stock.text(r, u"kodegrp"),
                        stock.text(r, u"namagrp"), stock.fixed(r, u"nilai")});
    const RowSet sales = callFor(db, u"sp_DashboardJual", month, year);
    for (qsizetype r = 0; r < sales.size(); ++r)
        f.sales.append({int(sales.integer(r, u"tahun")), int(sales.integer(r, u"bulan")),
                        sales.fixed(r, u"jual", 4), sales.fixed(r, u"hpp", 4),
                        sales.fixed(r, u"laba", 4)});
    const RowSet moving = callFor(db, u"sp_DashboardPerputaran", month, year);
    for (qsizetype r = 0; r < moving.size(); ++r) {
        const MovingItem item{moving.text(r, u"jenisbrg"), moving.text(r, u"kodebrg"),
                              moving.text(r, u"namabrg"), moving.fixed(r, u"qnt")};
        (moving.text(r, u"urutan") == u"cepat" ? f.fastest : f.slowest).append(item);
    }
    const RowSet ageing =
        db.call(ProcedureArgs(u"sp_DashboardPiutang").set(u"Tanggal", f.ageingDate.startOfDay()));
    for (qsizetype r = 0; r < ageing.size(); ++r)
        f.ageing.append(ageing.fixed(r, u"nilai"));
    return f;
}

} // namespace stok::dashboard
