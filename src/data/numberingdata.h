#pragma once

#include <QString>

#include <optional>

namespace stok {
class Database;
}

// What the running numbers read and write, by name: the counters of dbnomor,
// the reservations of dbNOMORPK and the documents that hold a number. The
// rules (which number is free, who may take a reservation over) stay with
// the shell's numbering routines.
namespace stok::data {

// A counter row of dbnomor as read back.
struct NumberCounter
{
    QString nomor;
    QString tipe;
    QString ppn;
};

// The counter of `tipe`, tax flag `ppn` (any flag when none), month and
// year; none when there is no such row.
std::optional<NumberCounter> numberCounter(Database &db, const QString &tipe,
                                           const std::optional<QString> &ppn, int bulan, int tahun);
// Creates the counter at `first`; nothing when another workstation has
// created it already.
void addNumberCounter(Database &db, const QString &tipe, const QString &ppn, int bulan, int tahun,
                      const QString &first);
// Sets the counter of `tipe`, `ppn` (any flag when none), month and year to
// `next`, only where it stands at `used` or below: one conditional
// statement, so that a slower workstation never moves it back.
void moveNumberCounter(Database &db, const QString &tipe, const std::optional<QString> &ppn,
                       int bulan, int tahun, const QString &next, qint64 used);

// True when a document of `table` has `number` in `column`.
bool documentNumberUsed(Database &db, const QString &table, const QString &column,
                        const QString &number);

// Who holds a reservation: on PostgreSQL the server process of the
// connection (host empty, not NULL, so that it compares), on SQLite a
// program on a machine.
struct NumberHolder
{
    QString host;
    qint64 pid = 0;
};

// A reservation as stored.
struct NumberReservation
{
    bool exists = false;
    // Empty for rows from before holders were recorded, which name nobody to check.
    std::optional<NumberHolder> holder;
};
NumberReservation numberReservation(Database &db, const QString &tipe, const QString &noBukti);
// Reserves the number for `holder`, in `user`'s name; false when it is
// reserved already. The table's key decides: of two workstations taking the
// same number at once, exactly one lands.
bool insertReservation(Database &db, const QString &tipe, const QString &noBukti,
                       const QString &user, const NumberHolder &holder);
// Deletes the reservation only when `holder` has it.
void deleteReservation(Database &db, const QString &tipe, const QString &noBukti,
                       const NumberHolder &holder);

// PostgreSQL only: the server process of this connection, and whether a
// server process is still there.
qint64 serverProcess(Database &db);
bool serverProcessAlive(Database &db, qint64 pid);

} // namespace stok::data
