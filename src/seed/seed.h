#pragma once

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

// A small but realistic firm on top of initDatabase, with a working period for SA.
void addDemoData(Database &db, int year, int month);

// A scaled synthetic firm for measurements.
struct GenerateOptions
{
    int goods = 0;
    int customers = 0;
    int suppliers = 0;
};
void generateData(Database &db, const GenerateOptions &options);

} // namespace stok
