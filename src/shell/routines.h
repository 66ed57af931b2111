#pragma once

#include "data/numberingdata.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QDate>
#include <QString>

#include <optional>

namespace stok {

class Database;
class ProcedureArgs;

// What every window shares: the connection, the login context and the
// message seam.
struct Env
{
    Database &db;
    Session &session;
    Messages &messages;
};

// Calls a procedure that writes. Its refusal is said ("Proses Gagal !" and
// the reason) and gives false; any other error goes on to the barrier.
bool callSayingRefusal(Env &env, const ProcedureArgs &args);

// A counter row of dbnomor as read back.
using Nomor = data::NumberCounter;

// Running numbers: the row for kind, tax flag, month and year; created with
// "0000001" when missing (also when another workstation creates it at the
// same moment). The number given back is the first from the counter on that
// no document of the kind has and no live holder holds, so a window never
// offers a used number. nullopt when the row cannot be read back; throws
// DatabaseError for a kind the program does not number.
std::optional<Nomor> nextNumber(Database &db, int bulan, int tahun, const QString &tipe,
                                const QString &ppn);
// Moves the counter past `nomorDipakai` in one conditional statement, so it
// never moves back, whatever other workstations do; a non-number writes nothing.
void advanceNumber(Database &db, const QString &bulan, const QString &tahun, const QString &tipe,
                   int lebar, const QString &nomorDipakai, const QString &ppn);
// What a number is reserved for: a new document (the number the window
// offered), or whatever document the clerk typed the number of, which may
// exist and is then opened.
enum class Reservation { NewDocument, Typed };
// Reserves a document number for this connection; true (after "Nomor Masih
// dipakai !") when a live holder has it already, also when another
// workstation takes it at the same moment, and for a new document also when
// its document exists; a reservation whose holder is gone is taken over.
// True after "Proses Daftar Nomor Gagal !" when it cannot be reserved at all.
bool reserveNumber(Env &env, const QString &tipe, const QString &noBukti,
                   Reservation reservation = Reservation::Typed);
// Releases the number when this connection holds it; others' stay.
void releaseNumber(Env &env, const QString &tipe, const QString &noBukti);
// The kind delivery-note numbers are counted and held under.
inline constexpr char kDeliveryNoteKind[] = "NSJ";
// The working month's next delivery-note number, "0001" + MM + "-" + YY:
// the first from the counter on that no sale has and no live holder holds,
// held for this connection as reserveNumber holds a new document's number
// until releaseNumber(kDeliveryNoteKind) lets it go.
QString nextDeliveryNoteNumber(Env &env);
// Moves the delivery-note counter past `counterPart`, never back; a
// non-number writes nothing.
void advanceDeliveryNoteNumber(Env &env, const QString &counterPart);

bool checkPeriod(Database &db, const QString &user, const QDate &date);
// "BULAN" gives "01".."12", "TAHUN" the year; any other part leaves `out` alone.
void datePart(const QString &part, QString &out, const QDate &date);
QString zeroPad(const QString &text, int width);

// `periode` is a number suffix "/MM/YYYY"; true when that month is locked.
bool isPeriodLocked(Database &db, const QString &periode);
// Checks user and password; a password still stored in plain text is
// replaced by its hash on the first successful login.
bool checkLogin(Database &db, const QString &user, const QString &password);
// Loads the user's working month and year into the session.
bool loadWorkingPeriod(Database &db, Session &session, const QString &user);
// Waits while processing window events.
void pumpEvents(int milliseconds);

} // namespace stok
