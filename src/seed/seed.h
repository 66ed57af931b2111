#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace stok {

class Database;

// One row of the administrator's template menu.
struct MenuRow
{
    int level = 0;
    QString l1;
    QString caption;
    int access = 0;
};

// The complete menu of "SA": every access code, grouped under the menu bar.
const std::vector<MenuRow> &menuTemplate();

struct InitOptions
{
    QString adminPassword; // stored only as a hash
    QString firmName = QStringLiteral("Perusahaan Baru");
};

// Creates the schema and the rows a new firm needs: one warehouse, the local
// currency, the administrator SA with the full menu, dbkoneksi and
// dbparameterPPN. Throws DatabaseError when the database is not empty.
void initDatabase(Database &db, const InitOptions &options);

// A small but realistic firm on top of initDatabase, with its opening stock
// in January of `year` and a working period for SA; no documents.
void addDemoData(Database &db, int year, int month);

// How many whole months before today's the demo firm's history starts.
inline constexpr int kDemoHistoryMonths = 3;

// The demo firm as `init --demo` makes it: addDemoData's firm, its opening
// stock at the start of the year its history starts in, and documents of
// every kind from the first of the month kDemoHistoryMonths before `today`'s
// up to `today`, posted through the procedures as the windows post them,
// then recalculated. Fixed quantities and prices: the same day gives the
// same firm.
void addDemoFirm(Database &db, const QDate &today);

// A scaled synthetic firm for measurements.
struct GenerateOptions
{
    int goods = 0;
    int customers = 0;
    int suppliers = 0;
};
void generateData(Database &db, const GenerateOptions &options);
// True once generateData has run: every run makes the generic group.
bool holdsGeneratedData(Database &db);

} // namespace stok
