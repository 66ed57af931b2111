/*
 * Keeps user accounts and their menu rights in the database. saveUser checks the name and password
 * before opening a transaction, writes or changes the password row with a hash, then replaces the
 * menu rows entry by entry. menuEntries reads the rows back as MenuEntry values. entriesAbove and
 * entriesBelow walk that flat, level-numbered list to find the entries an entry hangs under and
 * the entries that hang under it.
 */
#include "shell/useraccounts.h"

#include "database/database.h"
#include "shell/password.h"

#include <QCoreApplication>

namespace stok {

QString shownCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    // Each '&' is skipped and the character after it is kept, so "Sa&ve" gives "Save" and "A&&B"
    // gives "A&B"; a '&' at the very end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 == caption.size())
                break;
            ++i;
        }
        out.append(caption[i]);
    }
    return out;
}

std::vector<MenuEntry> menuEntries(Database &db, const QString &user)
{
    const RowSet rows = data::menuRows(db, user);
    std::vector<MenuEntry> out;
    out.reserve(size_t(rows.size()));
    // One entry per row, in the order the rows come, built from the columns L0, L1, Caption,
    // Access and HasAccess in that order.
    for (qsizetype r = 0; r < rows.size(); ++r)
        out.push_back({int(rows.integer(r, u"L0")), rows.text(r, u"L1"), rows.text(r, u"Caption"),
                       int(rows.integer(r, u"Access")), int(rows.integer(r, u"HasAccess"))});
    return out;
}

bool userExists(Database &db, const QString &user)
{
    return data::passwordRow(db, user).has_value();
}

std::vector<size_t> entriesAbove(const std::vector<MenuEntry> &menu, size_t index)
{
    std::vector<size_t> out;
    // need is the level still wanted above the entry; it starts one level up and drops each time
    // that level is found.
    int need = menu[index].level - 1;
    // Walks backwards, and the first entry met at each wanted level is the nearest one above. For
    // levels 0,1,2,2 and index 3, index 2 is skipped and 1 and 0 are taken, giving {1, 0}, nearest
    // first; an entry at level 0 gets an empty list.
    for (size_t i = index; i-- > 0 && need >= 0;) {
        const int level = menu[i].level;
        // A level below the wanted one means a level is skipped in the list; the walk stops with
        // what it has.
        if (level < need)
            break;
        if (level == need) {
            out.push_back(i);
            --need;
        }
    }
    return out;
}

std::vector<size_t> entriesBelow(const std::vector<MenuEntry> &menu, size_t index)
{
    std::vector<size_t> out;
    // For levels 0,1,2,1 and index 1 the result is {2}: index 3 is back at level 1 and ends the
    // run.
    for (size_t i = index + 1; i < menu.size() && menu[i].level > menu[index].level; ++i)
        out.push_back(i);
    return out;
}

void saveUser(Database &db, const QString &user, const QString &password,
              const std::vector<MenuEntry> &entries,
              const std::function<void(int done, int total)> &progress)
{
    // The name checks come before the transaction starts, so a refused name writes nothing.
    if (user.isEmpty())
        throw DatabaseError(
            QCoreApplication::translate("stok::admin::TFrSetupMenu", "Nama User harus di isi !"));
    if (user.size() > userNameWidth)
        throw DatabaseError(QStringLiteral("the user name %1 is longer than %2 characters")
                                .arg(user)
                                .arg(userNameWidth));
    // The template user is matched in any letter case, so "sa" is refused as well.
    if (user.compare(templateUser, Qt::CaseInsensitive) == 0)
        throw DatabaseError(
            QStringLiteral("%1 holds the menu every user's is made of; it is not changed")
                .arg(templateUser));
    const QString mode = QStringLiteral("");
    // The password row and every menu row land together or not at all.
    Database::Transaction tx(db);
    // For an existing user the menu rows are deleted and written again from entries; an empty
    // password passes no hash on.
    if (userExists(db, user)) {
        data::changePasswordRow(
            db, user, password.isEmpty() ? std::nullopt : std::optional(password::hash(password)),
            mode);
        data::deleteMenuEntries(db, user);
    } else {
        // Only a new user must give a password; this throw happens inside the transaction, before
        // commit.
        if (password.isEmpty())
            throw DatabaseError(QCoreApplication::translate("stok::admin::TFrSetupMenu",
                                                            "Password harus di isi !"));
        data::addPasswordRow(db, user, password::hash(password), mode);
    }
    int done = 0;
    for (const MenuEntry &e : entries) {
        data::addMenuEntry(db, user, e);
        // After each row progress hears the count so far, e.g. 1 of 3, then 2 of 3, then 3 of 3;
        // an empty entries list calls it never.
        if (progress)
            progress(++done, int(entries.size()));
    }
    tx.commit();
}

void setPassword(Database &db, const QString &user, const QString &password)
{
    if (password.isEmpty())
        throw DatabaseError(
            QCoreApplication::translate("stok::admin::TFrSetupMenu", "Password harus di isi !"));
    // A result of zero is taken to mean no row has that user name; the menu rows are not touched.
    if (data::setPasswordHash(db, user, password::hash(password)) == 0)
        throw DatabaseError(QStringLiteral("there is no user %1").arg(user));
}

} // namespace stok
