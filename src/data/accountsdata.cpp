/*
 * Plain statements on the user tables dbFlMenu and dbFlPass, each row picked by UserID. Values are
 * bound by position to the placeholders :0, :1 and so on, in the order of the value list. Each
 * function is one statement on its own; none of them opens a transaction. Only holdsAnyOf builds
 * its statement at run time, with one placeholder per access code.
 */
#include "data/accountsdata.h"

#include "database/database.h"

namespace stok::data {

RowSet menuRows(Database &db, const QString &user)
{
    // Every row has the same UserID, so in effect the rows are ordered by L1.
    return db.query(QStringLiteral("Select * from dbFlMenu\nWhere UserID=:0\nOrder by UserID,L1"),
                    {user});
}

bool holdsAnyOf(Database &db, const QString &user, const std::vector<int> &access)
{
    // No code can match an empty list, and an empty "in ()" would not be a valid statement, so the
    // query is skipped.
    if (access.empty())
        return false;
    QString codes;
    QVariantList args{user};
    for (const int code : access) {
        // Each code's placeholder number is args.size() before the code is appended, so numbering
        // starts at :1 after the user's :0. Example: access {5, 9} gives codes ":1, :2" and args
        // [user, 5, 9].
        codes +=
            (codes.isEmpty() ? QStringLiteral(":%1") : QStringLiteral(", :%1")).arg(args.size());
        args.append(code);
    }
    // Rows whose HasAccess is 0 grant nothing, even when their access code is listed.
    return !db.query(QStringLiteral("select 1 from dbFlMenu where UserID=:0 and HasAccess<>0 "
                                    "and Access in (%1)")
                         .arg(codes),
                     args)
                .isEmpty();
}

void addMenuEntry(Database &db, const QString &user, const MenuEntry &entry)
{
    db.exec(QStringLiteral("Insert into dbFlMenu(UserID,L0,L1,Caption,Access,HasAccess)\n"
                           "values(:0,:1,:2,:3,:4,:5)"),
            {user, entry.level, entry.l1, entry.caption, entry.access, entry.hasAccess});
}

void deleteMenuEntries(Database &db, const QString &user)
{
    db.exec(QStringLiteral("Delete FROM dbFlMenu\nWhere UserID=:0"), {user});
}

std::optional<PasswordRow> passwordRow(Database &db, const QString &user)
{
    const RowSet rs =
        db.query(QStringLiteral("Select UserID, UID from dbFlPass Where UserID=:0"), {user});
    if (rs.isEmpty())
        return std::nullopt;
    // Only the first row is read.
    return PasswordRow{rs.text(0, u"UserID"), rs.text(0, u"UID")};
}

void addPasswordRow(Database &db, const QString &user, const QString &hash, const QString &mode)
{
    db.exec(QStringLiteral("Insert into dbFlPass(UserID,UID,Mode)\nvalues(:0,:1,:2)"),
            {user, hash, mode});
}

void changePasswordRow(Database &db, const QString &user, const std::optional<QString> &hash,
                       const QString &mode)
{
    // Without a hash only Mode changes, and the stored UID stays as it is.
    if (hash)
        db.exec(QStringLiteral("Update dbFlPass Set UID=:0, Mode=:1\nWhere UserID=:2"),
                {*hash, mode, user});
    else
        db.exec(QStringLiteral("Update dbFlPass Set Mode=:0\nWhere UserID=:1"), {mode, user});
}

int setPasswordHash(Database &db, const QString &user, const QString &hash,
                    const std::optional<QString> &replacing)
{
    if (replacing)
        return db.exec(QStringLiteral("Update dbFlPass Set UID=:0\nWhere UserID=:1 and UID=:2"),
                       {hash, user, *replacing});
    return db.exec(QStringLiteral("Update dbFlPass Set UID=:0\nWhere UserID=:1"), {hash, user});
}

} // namespace stok::data
