#pragma once

#include "core/fixed4.h"

#include <QDate>
#include <QList>
#include <QString>

namespace stok {
class Database;
}

namespace stok::dashboard {

struct GroupValue
{
    QString kind; // the goods kind's text
    QString code; // the base goods' group; empty for the other kinds
    QString name;
    Fixed4 value;
};

struct MonthSales
{
    int year = 0;
    int month = 0;
    Fixed4 sales;
    Fixed4 cost;
    Fixed4 margin;
};

struct MovingItem
{
    QString kind;
    QString code;
    QString name;
    Fixed4 quantity;
};

// Everything the dashboard shows for one working month, read through the
// dashboard's procedures. A figure that could not be read has no rows and
// says why; the others are still there.
struct Figures
{
    int year = 0;
    int month = 0;
    QList<GroupValue> stock;
    QList<MonthSales> sales; // the 12 months up to the working month, oldest first
    QList<MovingItem> fastest;
    QList<MovingItem> slowest;
    // The receivables at this day (the working month's end, or today when
    // that is earlier), per age: not yet due, 1-30, 31-60, 61-90 and over 90
    // days overdue.
    QDate ageingDate;
    QList<Fixed4> ageing;
    // Why a figure could not be read; empty when it was.
    QString stockError;
    QString salesError;
    QString movingError;
    QString ageingError;
};

// Reads the four figures at once, each on a connection of its own to the
// firm `db` works in (with its login), in a thread of its own: the dashboard waits for the
// slowest figure, not for their sum. `today` bounds the day the receivables
// are aged at. Throws only for a month that does not exist.
Figures loadFigures(const Database &db, int month, int year, const QDate &today);

} // namespace stok::dashboard
