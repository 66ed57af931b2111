#include "database/connectionurl.h"

#include "core/usersettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace stok {

std::optional<ConnectionUrl> ConnectionUrl::parse(const QString &text, QString *problem)
{
    // Every refusal goes through this lambda, so problem is written only when the caller passed
    // one, and the result is always empty.
    const auto refuse = [problem](const QString &why) -> std::optional<ConnectionUrl> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const QString expected = QCoreApplication::translate(
        "stok::Database",
        " (gunakan path file, sqlite:PATH atau postgresql://user@host:port/name)");
    ConnectionUrl c;
    if (text.startsWith(QStringLiteral("sqlite:"))) {
        c.backend = Backend::SQLite;
        c.path = text.mid(7);
        if (c.path.startsWith(QStringLiteral("//")))
            c.path = c.path.mid(2);
        if (c.path.isEmpty())
            return refuse(
                QCoreApplication::translate("stok::Database", "URL database %1 tidak menyebut file")
                    .arg(text) +
                expected);
        return c;
    }
    // Without a scheme the text is a file path. A one-letter scheme is a
    // drive letter, which names no file here; other unknown schemes are
    // refused below rather than taken for a file.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch m = scheme.match(text);
    if (!m.hasMatch()) {
        // Only blank text is refused here; any other text without a scheme, even one with spaces
        // around it, is kept as the path unchanged.
        if (text.trimmed().isEmpty())
            return refuse(QCoreApplication::translate("stok::Database", "URL database kosong") +
                          expected);
        c.backend = Backend::SQLite;
        c.path = text;
        return c;
    }
    // For "C:\firm.db" the captured scheme is "C", one character long, so it is refused as a drive
    // letter.
    if (m.capturedLength(1) == 1)
        return refuse(QCoreApplication::translate(
                          "stok::Database", "%1 adalah path drive Windows, bukan file di sini")
                          .arg(text) +
                      expected);
    const QUrl url(text, QUrl::StrictMode);
    // Passwords belong in PGPASSWORD or ~/.pgpass, and are never shown back.
    if (!url.password().isEmpty())
        return refuse(QCoreApplication::translate(
            "stok::Database", "URL database tidak memuat password: berikan di variabel "
                              "lingkungan PGPASSWORD atau di ~/.pgpass."));
    // This text goes into the messages below, so a valid URL is shown in Qt's display form rather
    // than as typed.
    const QString shown = url.isValid() ? url.toDisplayString(QUrl::RemovePassword) : text;
    // Both spellings of the scheme are accepted; any other scheme, or text QUrl cannot read
    // strictly, is refused.
    if (!url.isValid() || (url.scheme() != QStringLiteral("postgresql") &&
                           url.scheme() != QStringLiteral("postgres")))
        return refuse(
            QCoreApplication::translate("stok::Database", "Bukan URL database: %1").arg(shown) +
            expected);
    c.backend = Backend::PostgreSQL;
    c.user = url.userName();
    c.host = url.host();
    c.port = url.port(5432);
    // The path keeps its leading slash, so "/firm" becomes "firm"; a URL ending at the host gives
    // an empty name and is refused.
    c.database = url.path().mid(1);
    c.options = url.query();
    if (c.database.isEmpty())
        return refuse(QCoreApplication::translate("stok::Database",
                                                  "URL database %1 tidak menyebut nama database")
                          .arg(shown) +
                      expected);
    return c;
}

QString ConnectionUrl::toString() const
{
    if (backend == Backend::SQLite)
        return QStringLiteral("sqlite:") + path;
    QString s = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        s += user + u'@';
    // The port is always written, even when it is the default.
    s += host + u':' + QString::number(port) + u'/' + database;
    if (!options.isEmpty())
        s += u'?' + options;
    return s;
}

QString defaultSqlitePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When Qt finds no data folder, ~/.local/share under the home folder is used instead.
    return QDir(dir.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : dir)
        .filePath(QStringLiteral("stok/stok.db"));
}

QString chooseConnectionUrl(const QString &commandLine)
{
    // The first non-empty source wins; the later ones are not even read.
    if (!commandLine.isEmpty())
        return commandLine;
    const QString env = qEnvironmentVariable("STOK_DATABASE");
    if (!env.isEmpty())
        return env;
    const QString stored = userSettings()->value(QStringLiteral("database/url")).toString();
    if (!stored.isEmpty())
        return stored;
    return QStringLiteral("sqlite:") + defaultSqlitePath();
}

} // namespace stok
