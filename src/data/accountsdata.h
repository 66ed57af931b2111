#pragma once

#include "database/rowset.h"

#include <QString>

#include <optional>
#include <vector>

namespace stok {
class Database;
}

// The program users' rows, by name: a password row in dbFlPass and one
// dbFlMenu row per menu entry a user may open. The rules of saving a user
// stay with the shell's user accounts.
namespace stok::data {

// One menu row of a user.
struct MenuEntry
{
    int level = 0;
    QString l1;
    QString caption; // as stored, '&' marking the accelerator
    int access = 0;
    int hasAccess = 0;
};

// The user's menu rows in menu order (UserID, L0, L1, Caption, Access, HasAccess).
RowSet menuRows(Database &db, const QString &user);
// True when the user may open one of the windows of the access codes `access`.
bool holdsAnyOf(Database &db, const QString &user, const std::vector<int> &access);
// Adds one menu row of the user.
void addMenuEntry(Database &db, const QString &user, const MenuEntry &entry);
// Deletes every menu row of the user.
void deleteMenuEntries(Database &db, const QString &user);

// A user's password row: the name as stored and the password (UID), a hash
// or, until the first login, plain text.
struct PasswordRow
{
    QString user;
    QString uid;
};
// None when there is no such user.
std::optional<PasswordRow> passwordRow(Database &db, const QString &user);
// Adds the user's password row.
void addPasswordRow(Database &db, const QString &user, const QString &hash, const QString &mode);
// Sets the user's mode and, when given, password hash.
void changePasswordRow(Database &db, const QString &user, const std::optional<QString> &hash,
                       const QString &mode);
// Sets the user's password hash; with `replacing` only while the stored
// password is still that. The rows changed: 0 or 1.
int setPasswordHash(Database &db, const QString &user, const QString &hash,
                    const std::optional<QString> &replacing = std::nullopt);

} // namespace stok::data
