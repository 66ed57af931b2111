#pragma once

#include "data/accountsdata.h"

#include <QString>

#include <functional>
#include <vector>

namespace stok {

class Database;

// Program users and their menu rights, as the users and rights window keeps
// them: a password row in dbFlPass and one dbFlMenu row per menu entry the
// user may open, copied from the rows of SA, the template of every menu.
// The window and `stokctl user` save through here, so both keep one rule.

// The user whose menu is the template; it cannot be changed, only its password.
inline const QString templateUser = QStringLiteral("SA");
inline constexpr int userNameWidth = 20;

using data::MenuEntry;

// A caption as the menu shows it: a single '&' marks the accelerator and is
// not shown, "&&" stands for one '&'.
QString shownCaption(const QString &caption);

// A user's menu rows in menu order; the template's when `user` is SA.
std::vector<MenuEntry> menuEntries(Database &db, const QString &user);

bool userExists(Database &db, const QString &user);

// The indexes of the entries of `menu` that entry `index` hangs under, or
// the menu would have no place for it: the top entry and each level between.
std::vector<size_t> entriesAbove(const std::vector<MenuEntry> &menu, size_t index);

// The indexes of the entries that hang under entry `index`: those after it
// of a deeper level, up to the next entry of its level or above.
std::vector<size_t> entriesBelow(const std::vector<MenuEntry> &menu, size_t index);

// Adds `user`, or changes an existing one, in one transaction: the password
// row (a new user needs a password; for an existing one an empty password
// keeps the stored hash) and the menu rows replaced by `entries`.
// `progress` hears each entry written. Throws DatabaseError, with the
// window's words, on a missing name or password or a name too long; SA's
// menu is not replaced.
void saveUser(Database &db, const QString &user, const QString &password,
              const std::vector<MenuEntry> &entries,
              const std::function<void(int done, int total)> &progress = {});

// Gives an existing user a new password, which must not be empty. Leaves
// the rights as they are; SA's too.
void setPassword(Database &db, const QString &user, const QString &password);

} // namespace stok
