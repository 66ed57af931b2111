/*
 * Keeps the workstation's database choice in the user settings and writes PostgreSQL passwords
 * into the libpq password file. storedConnection and storeConnection read and write the URL and
 * the ask-at-start flag under two keys, and asksPasswordAtStart compares the stored URL text with
 * the one about to be opened. storePgpass builds an escaped host:port:database:user:password line
 * and merges it into the existing file by matching the first four unescaped fields. It then
 * replaces the whole file through QSaveFile.
 */
#include "shell/connectionsettings.h"

#include "core/usersettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <memory>

namespace stok {

namespace {

const QString urlKey = QStringLiteral("database/url");
const QString askKey = QStringLiteral("database/askPassword");

// Backslashes are doubled before colons are escaped; in the other order the backslash added for a
// colon would itself be doubled. For example "a:b\c" becomes "a\:b\\c".
QString escaped(QString field)
{
    field.replace(u'\\', QStringLiteral("\\\\"));
    field.replace(u':', QStringLiteral("\\:"));
    return field;
}

// The fields of a password file line, unescaped.
QStringList fieldsOf(const QString &line)
{
    // Starts with one empty field, so a line without a colon gives one field. Each unescaped colon
    // opens a new field, and a backslash takes the next character as it is: "h\:x:5432" gives
    // "h:x" and "5432". A lone backslash at the end is kept.
    QStringList fields{QString()};
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\' && i + 1 < line.size())
            fields.last() += line[++i];
        else if (line[i] == u':')
            fields.append(QString());
        else
            fields.last() += line[i];
    }
    return fields;
}

} // namespace

ConnectionChoice storedConnection(const ConnectionUrl &inUse)
{
    const auto settings = userSettings();
    const auto stored = ConnectionUrl::parse(settings->value(urlKey).toString());
    if (!stored)
        return {inUse, false};
    // The ask flag counts only for PostgreSQL, so an SQLite URL never reports askPassword even if
    // the key is still set.
    return {*stored, stored->backend == Backend::PostgreSQL && settings->value(askKey).toBool()};
}

void storeConnection(const ConnectionChoice &choice)
{
    const auto settings = userSettings();
    settings->setValue(urlKey, choice.url.toString());
    // The key is removed rather than set to false, so it is absent for SQLite or when not asked,
    // which storedConnection reads as false.
    if (choice.askPassword && choice.url.backend == Backend::PostgreSQL)
        settings->setValue(askKey, true);
    else
        settings->remove(askKey);
}

bool asksPasswordAtStart(const QString &url)
{
    const auto settings = userSettings();
    // The whole URL text is compared, so a URL that comes from elsewhere is not asked for, even if
    // it names the same server.
    return settings->value(askKey).toBool() && settings->value(urlKey).toString() == url;
}

QString pgpassPath()
{
    const QString named = qEnvironmentVariable("PGPASSFILE");
    return named.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : named;
}

QString storePgpass(const ConnectionUrl &url, const QString &password)
{
    // A line break would split the entry across lines of the file, so such a password is refused
    // before anything is read or written.
    if (password.contains(u'\n') || password.contains(u'\r'))
        return QCoreApplication::translate("stok::ConnectionDialog",
                                           "Password tidak boleh berisi baris baru.");
    // The key stays unescaped because it is compared with the unescaped output of fieldsOf; only
    // the written line is escaped.
    const QStringList key{url.host, QString::number(url.port), url.database, url.user};
    QStringList keyFields;
    for (const QString &field : key)
        keyFields.append(escaped(field));
    const QString line = keyFields.join(u':') + u':' + escaped(password);

    const QString path = pgpassPath();
    QStringList lines;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return QCoreApplication::translate("stok::ConnectionDialog", "%1 tidak bisa dibaca: %2")
                .arg(path, old.errorString());
        lines = QString::fromUtf8(old.readAll()).split(u'\n');
        // Splitting a file that ends in a newline leaves a last empty string; dropping it stops a
        // blank line from growing at the end with each save.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    // The line of this server and user is replaced where it stands; any
    // second one (written by hand) goes.
    bool placed = false;
    QStringList kept;
    for (const QString &existing : std::as_const(lines)) {
        // Comment lines never match. mid(0, 4) compares only host, port, database and user, so an
        // entry for the same key with another password is replaced.
        if (!existing.startsWith(u'#') && fieldsOf(existing).mid(0, 4) == key) {
            if (!std::exchange(placed, true))
                kept.append(line);
            continue;
        }
        kept.append(existing);
    }
    if (!placed)
        kept.append(line);

    QSaveFile file(path);
    // If the permissions cannot be set, the function returns before anything is written, and the
    // uncommitted save leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QCoreApplication::translate("stok::ConnectionDialog", "%1 tidak bisa ditulis: %2")
            .arg(path, file.errorString());
    file.write((kept.join(u'\n') + u'\n').toUtf8());
    if (!file.commit())
        return QCoreApplication::translate("stok::ConnectionDialog", "%1 tidak bisa ditulis: %2")
            .arg(path, file.errorString());
    return QString();
}

} // namespace stok
