#include "database/connectionurl.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace stok {

std::optional<ConnectionUrl> ConnectionUrl::parse(const QString &text)
{
    ConnectionUrl c;
    if (text.startsWith(QStringLiteral("sqlite:"))) {
        c.backend = Backend::SQLite;
        c.path = text.mid(7);
        if (c.path.startsWith(QStringLiteral("//")))
            c.path = c.path.mid(2);
        if (c.path.isEmpty())
            return std::nullopt;
        return c;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QStringLiteral("postgresql") &&
                           url.scheme() != QStringLiteral("postgres")))
        return std::nullopt;
    if (!url.password().isEmpty())
        return std::nullopt; // passwords belong in PGPASSWORD or ~/.pgpass
    c.backend = Backend::PostgreSQL;
    c.user = url.userName();
    c.host = url.host();
    c.port = url.port(5432);
    c.database = url.path().mid(1);
    c.options = url.query();
    if (c.database.isEmpty())
        return std::nullopt;
    return c;
}

QString ConnectionUrl::toString() const
{
    if (backend == Backend::SQLite)
        return QStringLiteral("sqlite:") + path;
    QString s = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        s += user + u'@';
    s += host + u':' + QString::number(port) + u'/' + database;
    if (!options.isEmpty())
        s += u'?' + options;
    return s;
}

QString defaultSqlitePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share/stok") : dir)
        .filePath(QStringLiteral("stok.db"));
}

QString chooseConnectionUrl(const QString &commandLine)
{
    if (!commandLine.isEmpty())
        return commandLine;
    const QString env = qEnvironmentVariable("STOK_DATABASE");
    if (!env.isEmpty())
        return env;
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("stok"),
                             QStringLiteral("stok"));
    const QString stored = settings.value(QStringLiteral("database/url")).toString();
    if (!stored.isEmpty())
        return stored;
    return QStringLiteral("sqlite:") + defaultSqlitePath();
}

} // namespace stok
