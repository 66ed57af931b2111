/*
 * Turns shared schema text into statements for one backend, and applies numbered migrations.
 * adaptSchemaText rewrites CITEXT, DATETIME, BIT and, on SQLite, decimal types, then splits the
 * text into statements. migrationsFor gathers the .sql resources by their leading version number
 * and skips the other backend's files. Database::migrate first creates schema_version, then
 * applies each migration above the recorded version in its own transaction and records it there;
 * checkSchema compares the recorded version with the latest one.
 */
#include "database/schema.h"

#include "database/database.h"
#include "database/statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace stok {

QStringList adaptSchemaText(const QString &text, Backend backend)
{
    const bool lite = backend == Backend::SQLite;
    QString s = text;
    // CITEXT(n) is replaced before bare CITEXT; in the other order, "CITEXT(20)" would become
    // "TEXT COLLATE NOCASE(20)".
    static const QRegularExpression widthCi(QStringLiteral("\\bCITEXT\\((\\d+)\\)"));
    static const QRegularExpression openCi(QStringLiteral("\\bCITEXT\\b"));
    static const QRegularExpression dateTime(QStringLiteral("\\bDATETIME\\b"));
    static const QRegularExpression bit(QStringLiteral("\\bBIT\\b"));
    s.replace(widthCi,
              lite ? QStringLiteral("VARCHAR(\\1) COLLATE NOCASE") : QStringLiteral("citext"));
    s.replace(openCi, lite ? QStringLiteral("TEXT COLLATE NOCASE") : QStringLiteral("citext"));
    s.replace(dateTime, lite ? QStringLiteral("TEXT") : QStringLiteral("timestamp"));
    // BIT becomes smallint on both backends.
    s.replace(bit, QStringLiteral("smallint"));
    if (lite) {
        // REAL affinity keeps whole amounts from dividing as integers (5/2 is 2.5).
        static const QRegularExpression decimal(QStringLiteral("\\bdecimal\\(\\d+,\\s*\\d+\\)"),
                                                QRegularExpression::CaseInsensitiveOption);
        s.replace(decimal, QStringLiteral("REAL"));
    }

    // Statements end with a ';' at the end of a line, outside $$ bodies.
    QStringList statements;
    // A statement ends at a line ending in ';' outside a $$ body, and that last ';' is dropped.
    // Blank lines and "--" lines are dropped only outside bodies.
    QString current;
    bool inBody = false;
    const QStringList lines = s.split(u'\n');
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (!inBody && (trimmed.isEmpty() || trimmed.startsWith(QStringLiteral("--"))))
            continue;
        current += line + u'\n';
        // An odd count of "$$" on a line toggles the state; a line with both an opening and a
        // closing "$$" leaves it unchanged.
        if (line.count(QStringLiteral("$$")) % 2 == 1)
            inBody = !inBody;
        if (!inBody && trimmed.endsWith(u';')) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            statements.append(stmt);
            current.clear();
        }
    }
    // Trailing text without a closing ';' still becomes a statement.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QList<Migration> migrationsFor(Backend backend)
{
    // A file ending in the other backend's suffix is skipped; a file with neither suffix is used
    // by both backends.
    const QString other =
        backend == Backend::SQLite ? QStringLiteral(".pg.sql") : QStringLiteral(".sqlite.sql");
    QMap<int, Migration> byVersion;
    const QDir dir(QStringLiteral(":/migrations"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (file.endsWith(other))
            continue;
        // The text before the first '_' is the version: "003_items.sql" gives 3. A file whose
        // prefix is not a positive number is ignored.
        const int version = file.section(u'_', 0, 0).toInt();
        if (version <= 0)
            continue;
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw DatabaseError(QStringLiteral("cannot read migration %1").arg(file));
        // Files that share a version are merged in name order. The name comes from the first of
        // them, up to its first '.': "003_items.pg.sql" gives "003_items".
        Migration &m = byVersion[version];
        m.version = version;
        if (m.name.isEmpty())
            m.name = file.section(u'.', 0, 0);
        m.statements += adaptSchemaText(QString::fromUtf8(f.readAll()), backend);
    }
    // QMap yields the migrations in ascending version order, which migrate and latestSchemaVersion
    // rely on.
    return byVersion.values();
}

int Database::latestSchemaVersion() const
{
    const QList<Migration> all = migrationsFor(backend());
    return all.isEmpty() ? 0 : all.last().version;
}

int Database::schemaVersion()
{
    // A missing table reads as version 0, which marks a database that was never initialised.
    const bool exists =
        handle().tables().contains(QStringLiteral("schema_version"), Qt::CaseInsensitive);
    if (!exists)
        return 0;
    const RowSet rs =
        query(QStringLiteral("select coalesce(max(version), 0) as v from schema_version"));
    return int(rs.integer(0, u"v"));
}

void Database::checkSchema(bool allowOlder)
{
    const int have = schemaVersion();
    const int need = latestSchemaVersion();
    // A newer schema is refused even when allowOlder is set.
    if (have > need)
        throw DatabaseError(
            QCoreApplication::translate("stok::Database",
                                        "Database memakai skema %1, lebih baru dari program ini "
                                        "yang memerlukan skema %2: gunakan stok yang lebih baru.")
                .arg(have)
                .arg(need),
            DatabaseError::Kind::Schema);
    if (have == 0 && !allowOlder)
        throw DatabaseError(QCoreApplication::translate(
                                "stok::Database", "%1 tidak berisi database stok; buat dengan "
                                                  "\"stokctl --database %1 init\".")
                                .arg(m_url.toString()),
                            DatabaseError::Kind::Schema);
    if (have < need && !allowOlder)
        throw DatabaseError(
            QCoreApplication::translate("stok::Database",
                                        "Database memakai skema %1 dan program ini memerlukan "
                                        "skema %2: jalankan \"stokctl --database %3 upgrade\".")
                .arg(have)
                .arg(need)
                .arg(m_url.toString()),
            DatabaseError::Kind::Schema);
}

void Database::migrate()
{
    // Prepared statements may name tables a migration changes. Without a
    // connection there are none: the first statement opens one again.
    if (m_statements)
        m_statements->clear();
    // PostgreSQL tells the client of each "if not exists" it skips: an
    // upgrade with nothing to create printed two notices.
    const bool postgres = backend() == Backend::PostgreSQL;
    if (postgres) {
        // The citext extension must exist before any migration uses the citext type.
        exec(QStringLiteral("set client_min_messages = warning"));
        exec(QStringLiteral("create extension if not exists citext"));
    }
    // The table is created before checkSchema runs, so schemaVersion finds it even on an empty
    // database.
    exec(QStringLiteral("create table if not exists schema_version (version integer primary key, "
                        "name varchar(100) not null, applied_at varchar(19) not null)"));
    if (postgres)
        exec(QStringLiteral("reset client_min_messages"));
    // With allowOlder set, only a schema newer than this program stops the upgrade.
    checkSchema(true);
    const int current = schemaVersion();
    for (const Migration &m : migrationsFor(backend())) {
        if (m.version <= current)
            continue;
        // The version row is written inside the same transaction, after all of the migration's
        // statements. A failing statement throws before commit, so that migration's version is
        // never recorded.
        Transaction tx(*this);
        for (const QString &stmt : m.statements) {
            try {
                exec(stmt);
            } catch (const DatabaseError &e) {
                // The message carries the first 200 characters of the failing statement.
                throw DatabaseError(QStringLiteral("migration %1 failed: %2\n%3")
                                        .arg(m.name, e.message(), stmt.left(200)));
            }
        }
        exec(QStringLiteral(
                 "insert into schema_version(version, name, applied_at) values (:0, :1, :2)"),
             {m.version, m.name,
              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        tx.commit();
    }
}

} // namespace stok
