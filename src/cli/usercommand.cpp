#include "cli/usercommand.h"

#include "cli/opendatabase.h"
#include "cli/options.h"
#include "cli/programuser.h"
#include "database/database.h"
#include "database/procedurespec.h"
#include "shell/useraccounts.h"

#include <set>

namespace stok::cli {

namespace {

// The new password: from --password-file, STOK_NEW_PASSWORD, or typed twice.
QString newPassword(QStringList &args, const QString &user)
{
    const QString file = takeOption(args, QStringLiteral("--password-file"));
    if (!file.isEmpty())
        return readPasswordFile(file);
    if (qEnvironmentVariableIsSet("STOK_NEW_PASSWORD"))
        return qEnvironmentVariable("STOK_NEW_PASSWORD");
    const QString otherwise = QStringLiteral("no new password for %1: give --password-file FILE "
                                             "or STOK_NEW_PASSWORD, or run on a terminal")
                                  .arg(user);
    const QString first = promptPassword(QStringLiteral("New password %1").arg(user), otherwise);
    if (promptPassword(QStringLiteral("Again"), otherwise) != first)
        throw DatabaseError(
            QStringLiteral("Password yang Anda masukkan tidak sama dengan pertama !"));
    return first;
}

// The entry of the template that `word` names: its access code or its caption.
size_t entryNamed(const std::vector<MenuEntry> &menu, const QString &word)
{
    bool number = false;
    const int access = word.toInt(&number);
    std::vector<size_t> found;
    for (size_t i = 0; i < menu.size(); ++i) {
        if (number
                ? access != 0 && menu[i].access == access
                : menu[i].caption != u"-" &&
                      shownCaption(menu[i].caption).compare(word.trimmed(), Qt::CaseInsensitive) ==
                          0)
            found.push_back(i);
    }
    if (found.size() != 1)
        throw DatabaseError(
            QStringLiteral("%1 \"%2\" of the menu (user rights NAME --list shows the entries)")
                .arg(found.empty() ? QStringLiteral("there is no entry")
                                   : QStringLiteral("more than one entry is"),
                     word));
    return found.front();
}

// --grant and --revoke, each followed by one or more entries; --list.
struct RightsChange
{
    QStringList grant;
    QStringList revoke;
    bool list = false;
};

RightsChange rightsChange(const QStringList &args)
{
    RightsChange change;
    QStringList *into = nullptr;
    QString option;
    qsizetype before = 0;
    // An option followed by no entry is a mistake, not an empty change.
    const auto closeOption = [&] {
        if (into && into->size() == before)
            throw DatabaseError(QStringLiteral("%1 needs one or more MENU entries").arg(option));
    };
    for (const QString &word : args) {
        if (word == u"--grant" || word == u"--revoke" || word == u"--list") {
            closeOption();
            option = word;
            into = word == u"--grant"    ? &change.grant
                   : word == u"--revoke" ? &change.revoke
                                         : nullptr;
            before = into ? into->size() : 0;
            change.list = change.list || word == u"--list";
        } else if (into && !word.startsWith(u'-')) {
            into->append(word);
        } else {
            throw DatabaseError(QStringLiteral("unexpected argument: %1").arg(word));
        }
    }
    closeOption();
    return change;
}

// The template's entries the user ends with: those held, those granted
// with the entries they hang under, less those revoked with theirs.
std::vector<MenuEntry> changedEntries(const std::vector<MenuEntry> &menu,
                                      const std::vector<MenuEntry> &held,
                                      const RightsChange &change)
{
    std::set<size_t> chosen;
    for (size_t i = 0; i < menu.size(); ++i) {
        for (const MenuEntry &h : held) {
            if (h.l1.compare(menu[i].l1, Qt::CaseInsensitive) == 0)
                chosen.insert(i);
        }
    }
    for (const QString &word : change.grant) {
        const size_t i = entryNamed(menu, word);
        chosen.insert(i);
        for (const size_t above : entriesAbove(menu, i))
            chosen.insert(above);
    }
    for (const QString &word : change.revoke) {
        const size_t i = entryNamed(menu, word);
        chosen.erase(i);
        for (const size_t below : entriesBelow(menu, i))
            chosen.erase(below);
    }
    std::vector<MenuEntry> out;
    for (const size_t i : chosen)
        out.push_back(menu[i]);
    return out;
}

void listRights(const std::vector<MenuEntry> &menu, const std::vector<MenuEntry> &held,
                QTextStream &out)
{
    for (const MenuEntry &e : menu) {
        if (e.caption == u"-")
            continue;
        bool has = false;
        for (const MenuEntry &h : held)
            has = has || (h.l1.compare(e.l1, Qt::CaseInsensitive) == 0 && h.hasAccess != 0);
        out << (has ? "[x] " : "[ ] ")
            << (e.access != 0 ? QString::number(e.access) : QString()).rightJustified(4) << "  "
            << QString(2 * e.level, u' ') << shownCaption(e.caption) << "\n";
    }
}

} // namespace

QString userHelp()
{
    return QStringLiteral(
        "Adds program users, sets their passwords and menu rights, as the users and rights\n"
        "window (\"Set Up Menu\") does, under the same rules.\n"
        "  user add NAME [--password-file FILE] [--grant MENU...]\n"
        "                    a new user, with no rights but those granted\n"
        "  user passwd NAME [--password-file FILE]\n"
        "                    a new password\n"
        "  user rights NAME [--list] [--grant MENU...] [--revoke MENU...]\n"
        "                    list the menu entries (held ones marked [x]) or change them\n"
        "MENU is an entry's access code or its caption as the menu shows it (quoted when it\n"
        "has spaces), as --list prints them. A granted entry brings the entries it hangs\n"
        "under; a revoked one takes the entries under it. SA's menu is the template of\n"
        "every menu and is not changed. Names are taken in upper case, as at the login.\n"
        "The new password comes from --password-file FILE, STOK_NEW_PASSWORD, or is typed\n"
        "twice on the terminal; it is never an argument and never printed.\n"
        "The signed-in user (--user) needs the users and rights window's right (access\n"
        "code 1), except for \"user passwd SA\": a lost administrator's password is reset\n"
        "without signing in, by design, since whoever can write the database file or role\n"
        "already holds every right over the firm's data.\n");
}

int runUserCommand(const QString &dbUrl, const Credentials &who, QStringList args, QTextStream &out)
{
    const QString action = args.value(0);
    const QString user = args.value(1).toUpper();
    if (action != u"add" && action != u"passwd" && action != u"rights")
        throw DatabaseError(QStringLiteral("user takes add, passwd or rights (see user --help)"));
    if (user.isEmpty() || user.startsWith(u'-'))
        throw DatabaseError(QStringLiteral("user %1 needs a user name").arg(action));
    args.remove(0, 2);
    auto db = openDatabase(dbUrl, Use::Work);
    const bool lostAdministrator =
        action == u"passwd" && user.compare(templateUser, Qt::CaseInsensitive) == 0;
    if (!lostAdministrator)
        signIn(*db, who, {{administratorAccess}, QStringLiteral("user %1").arg(action)});

    if (action == u"passwd") {
        const QString password = newPassword(args, user);
        if (!args.isEmpty())
            throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
        setPassword(*db, user, password);
        out << "password of " << user << " changed\n";
        return 0;
    }
    const std::vector<MenuEntry> menu = menuEntries(*db, templateUser);
    if (action == u"add") {
        if (userExists(*db, user))
            throw DatabaseError(QStringLiteral("User yang Anda masukkan sudah terdaftar !"));
        const QString password = newPassword(args, user);
        const RightsChange change = rightsChange(args);
        if (change.list || !change.revoke.isEmpty())
            throw DatabaseError(QStringLiteral("user add takes --grant only"));
        const std::vector<MenuEntry> entries = changedEntries(menu, {}, change);
        saveUser(*db, user, password, entries);
        out << "added user " << user << " with " << entries.size() << " menu entries\n";
        return 0;
    }
    if (!userExists(*db, user))
        throw DatabaseError(QStringLiteral("there is no user %1").arg(user));
    const RightsChange change = rightsChange(args);
    std::vector<MenuEntry> held = menuEntries(*db, user);
    if (!change.grant.isEmpty() || !change.revoke.isEmpty()) {
        held = changedEntries(menu, held, change);
        saveUser(*db, user, QString(), held);
        out << "saved " << held.size() << " menu entries of " << user << "\n";
    }
    if (change.list || (change.grant.isEmpty() && change.revoke.isEmpty()))
        listRights(menu, held, out);
    return 0;
}

} // namespace stok::cli
