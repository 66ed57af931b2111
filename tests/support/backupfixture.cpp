#include "backupfixture.h"

#include "database/schema.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

namespace stok::test {

namespace {

ConnectionUrl pgAdminUrl()
{
    const auto url = ConnectionUrl::parse(qEnvironmentVariable("STOK_TEST_PG_URL"));
    if (!url || url->backend != Backend::PostgreSQL)
        qFatal("STOK_TEST_PG_URL is not a postgresql:// URL");
    return *url;
}

} // namespace

QStringList dumpAllTables(Database &db)
{
    const RowSet tables =
        db.backend() == Backend::SQLite
            ? db.query(QStringLiteral("select name as t from sqlite_schema where type = 'table' "
                                      "and name not like 'sqlite%' order by name"))
            : db.query(QStringLiteral("select tablename as t from pg_tables "
                                      "where schemaname = 'public' order by tablename"));
    QStringList out;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString table = tables.text(i, u"t").toLower();
        const RowSet rows = db.query(QStringLiteral("select * from %1").arg(table));
        QStringList lines;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QString line = table;
            for (const QString &column : rows.columns())
                line += u'|' + rows.value(r, column).toString();
            lines << line;
        }
        lines.sort();
        out << table + QStringLiteral(" rows=") + QString::number(lines.size()) << lines;
    }
    return out;
}

EmptyDatabase::EmptyDatabase(Backend backend)
{
    if (backend == Backend::SQLite) {
        m_url.backend = Backend::SQLite;
        m_url.path = m_dir.filePath(QStringLiteral("empty.db"));
        return;
    }
    static int counter = 0;
    m_url = pgAdminUrl();
    m_url.database =
        QStringLiteral("stok_empty_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    Database admin(pgAdminUrl());
    admin.exec(QStringLiteral("drop database if exists %1").arg(m_url.database));
    admin.exec(QStringLiteral("create database %1").arg(m_url.database));
}

EmptyDatabase::~EmptyDatabase()
{
    if (m_url.backend != Backend::PostgreSQL)
        return;
    try {
        Database admin(pgAdminUrl());
        admin.exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_url.database));
    } catch (...) { // a leftover database does no harm to later tests
    }
}

std::unique_ptr<Database> EmptyDatabase::open() const
{
    return std::make_unique<Database>(m_url, Database::OpenMode::Create);
}

void migrateUpTo(Database &db, int version)
{
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("create extension if not exists citext"));
    db.exec(QStringLiteral("create table if not exists schema_version (version integer primary "
                           "key, name varchar(100) not null, applied_at varchar(19) not null)"));
    for (const Migration &m : migrationsFor(db.backend())) {
        if (m.version > version)
            break;
        Database::Transaction tx(db);
        for (const QString &statement : m.statements)
            db.exec(statement);
        db.exec(QStringLiteral("insert into schema_version(version, name, applied_at) "
                               "values (:0, :1, '2026-01-01 00:00:00')"),
                {m.version, m.name});
        tx.commit();
    }
}

} // namespace stok::test
