#pragma once

#include "core/fixed4.h"
#include "server/posting.h"

#include <QDate>
#include <QString>

namespace stok {
class Database;
class ProcedureCall;
} // namespace stok

namespace stok::server {

// The rules every procedure that writes a document line keeps, whoever calls
// it (a window, stokctl, another workstation): each refuses with its reason,
// and the call's transaction takes back whatever the call did before.

// The years a document may be dated in. A date outside them is a typing
// slip (9999, 1900), never a document of the firm; it would open stock rows
// of a year no report reaches.
inline constexpr int kFirstDocumentYear = 2000;
inline constexpr int kLastDocumentYear = 2099;

// The arguments on their own: no text holds a NUL character (PostgreSQL
// would cut the text there, SQLite keep it), no date lies outside the
// firm's years, a VAT mode is known and a warehouse code is one of dbGudang.
void checkLineArguments(const ProcedureCall &c);

// The warehouse a new document's first line names: one of dbGudang, or the
// first warehouse when it names none. The return and correction windows
// open with "A" in their warehouse field, which the clerk does not see; in a
// firm without a warehouse "A" that placeholder names none. Any other
// unknown code is refused ("Gudang X tidak ada").
QString lineWarehouse(Database &db, const QString &code);

// Refuses a month that dbLockPeriode locks, or one outside the firm's years.
void requireOpenMonth(Database &db, int year, int month);
inline void requireOpenPeriod(Database &db, const QDate &date)
{
    requireOpenMonth(db, date.year(), date.month());
}

// A recorded posting (a line's STOKBULAN/STOKTAHUN) is taken back only from
// an open month; a line from before postings were recorded has none.
void requirePostedOpen(Database &db, const Posting &posted);

// Refuses a VAT mode other than none, "+" (added) or "I" (included).
void requireVatMode(const QString &mode);

// A document named in a header column: empty and "-" name none.
bool namesDocument(const QString &number);

// What a return draws on: a purchase (dbBeli, base goods only) or a sale.
enum class ReturnSource { Purchase, Sale };

// What is still returnable of an item on the source document: the pieces
// its lines took less the pieces of the returns naming it, and the pieces in
// one unit of the source's first line of the item (0 when it has none).
struct Returnable
{
    Fixed4 pieces;
    Fixed4 unit;
    // In the unit of the source's first line, as the return window shows it.
    Fixed4 inSourceUnit() const;
};

// `returnNumber`/`urut` name the return line being written, which is not
// counted (its old quantity is free again when it is corrected).
Returnable returnable(Database &db, ReturnSource source, const QString &document,
                      const QString &item, const QString &returnNumber = QString(),
                      qint64 urut = 0);

// Refuses a return line of `pieces` above what the source document it names
// still has; a return that names no document is not limited.
void requireReturnable(Database &db, ReturnSource source, const QString &document,
                       const QString &item, Fixed4 pieces, const QString &returnNumber,
                       qint64 urut);

} // namespace stok::server
