#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace stok {
class Database;
}

// The administration dialogs' named queries: users, working periods, locked
// months and the firm's details. Writes of more than one row go through a
// server procedure, so that a failure changes nothing.
namespace stok::data {

// Every user's name, in name order, as the user list shows them.
QStringList userNames(Database &db);
// Deletes a user's password row and menu rows together (sp_HapusUser).
void deleteUser(Database &db, const QString &user);

// Stores `user`'s working month and year (sp_SetPeriode).
void setWorkingPeriod(Database &db, const QString &user, int month, int year);

// The locked months of `year`, 1 to 12; a row whose month is no such number is left out.
QList<int> lockedMonths(Database &db, int year);
// Replaces the locks of `year` by `months`, 1 to 12 (sp_LockPeriode).
void setLockedMonths(Database &db, int year, const QList<int> &months);

// The firm's details in the one configuration row.
struct FirmDetails
{
    std::array<QString, 5> firmTexts; // koneksi1 .. koneksi5
    QString npwp;
    QString nitku;
    // PlafondHitungSO: a customer's open sales orders count toward the
    // credit limit when an order is saved.
    bool openOrdersCount = true;
};
// None when the configuration row is missing.
std::optional<FirmDetails> firmDetails(Database &db);
// The table has one row, so the update needs no condition; without the row
// it changes nothing. The table's own checks refuse an NPWP or NITKU that is
// not digits.
void setFirmDetails(Database &db, const FirmDetails &firm);

} // namespace stok::data
