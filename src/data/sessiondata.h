#pragma once

#include <QString>

#include <array>
#include <optional>

namespace stok {
class Database;
}

// What a login reads besides the user's own rows: the working period, the
// locked months and the configuration texts every window is titled with.
namespace stok::data {

// A user's working month ("01".."12") and year, as stored.
struct WorkingPeriod
{
    QString bulan;
    QString tahun;
};
// None when the user has no working period.
std::optional<WorkingPeriod> workingPeriod(Database &db, const QString &user);

// True when the month `bulan` ("01".."12") of `tahun` is locked.
bool monthLocked(Database &db, const QString &bulan, const QString &tahun);

// The configuration row's koneksi0 .. koneksi4; none when the row is missing.
std::optional<std::array<QString, 5>> configurationTexts(Database &db);

} // namespace stok::data
