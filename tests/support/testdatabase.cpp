#include "testdatabase.h"

#include "seed/seed.h"
#include "server/server.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTest>

namespace stok::test {

namespace {

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void fill(Database &db, TestDatabase::Content content)
{
    if (content == TestDatabase::Content::Schema) {
        db.migrate();
        return;
    }
    InitOptions options;
    options.adminPassword = TestDatabase::adminPassword();
    options.firmName = QStringLiteral("PT Uji Coba");
    initDatabase(db, options);
    if (content == TestDatabase::Content::Demo)
        addDemoData(db, TestDatabase::demoYear, TestDatabase::demoMonth);
}

ConnectionUrl pgAdminUrl()
{
    const auto url = ConnectionUrl::parse(qEnvironmentVariable("STOK_TEST_PG_URL"));
    if (!url || url->backend != Backend::PostgreSQL)
        qFatal("STOK_TEST_PG_URL is not a postgresql:// URL");
    return *url;
}

// Names carry the process id. A test process that died before its clean-up
// leaves its databases behind, and a later one may get the same id: its
// creation first drops what such a process left (no live process has the id).
QString uniqueName(const char *prefix)
{
    static int counter = 0;
    return QStringLiteral("%1_%2_%3")
        .arg(QLatin1String(prefix))
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

class PgTemplates;
PgTemplates &pgTemplates();

// Templates live as long as the test process and are dropped at its end.
class PgTemplates
{
public:
    void dropAll()
    {
        if (m_names.isEmpty())
            return;
        try {
            Database admin(pgAdminUrl());
            for (const QString &name : std::as_const(m_names))
                admin.exec(QStringLiteral("drop database if exists %1").arg(name));
        } catch (...) { // nothing left to report to at exit
        }
        m_names.clear();
    }

    QString get(TestDatabase::Content content)
    {
        const int key = int(content);
        if (m_names.contains(key))
            return m_names.value(key);
        if (m_names.isEmpty())
            qAddPostRoutine([] { pgTemplates().dropAll(); });
        const QString name = uniqueName("stok_tpl");
        {
            Database admin(pgAdminUrl());
            admin.exec(QStringLiteral("drop database if exists %1").arg(name));
            admin.exec(QStringLiteral("create database %1").arg(name));
        }
        ConnectionUrl url = pgAdminUrl();
        url.database = name;
        {
            Database db(url);
            fill(db, content);
        }
        m_names.insert(key, name);
        return name;
    }

private:
    QHash<int, QString> m_names;
};

PgTemplates &pgTemplates()
{
    static PgTemplates t;
    return t;
}

QString sqliteTemplate(TestDatabase::Content content)
{
    static QHash<int, QString> files;
    const int key = int(content);
    if (files.contains(key))
        return files.value(key);
    const QString path = scratch().filePath(QStringLiteral("template-%1.db").arg(key));
    {
        ConnectionUrl url;
        url.path = path;
        Database db(url, Database::OpenMode::Create);
        fill(db, content);
        db.exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
    }
    files.insert(key, path);
    return path;
}

} // namespace

TestDatabase::TestDatabase(Backend backend, Content content)
{
    server::registerProcedures();
    if (backend == Backend::SQLite) {
        static int counter = 0;
        const QString source = sqliteTemplate(content);
        m_url.backend = Backend::SQLite;
        m_url.path = scratch().filePath(QStringLiteral("test-%1.db").arg(++counter));
        if (!QFile::copy(source, m_url.path))
            qFatal("cannot copy the test database");
    } else {
        const QString tpl = pgTemplates().get(content);
        m_pgName = uniqueName("stok_t");
        {
            Database admin(pgAdminUrl());
            admin.exec(QStringLiteral("drop database if exists %1").arg(m_pgName));
            admin.exec(QStringLiteral("create database %1 template %2").arg(m_pgName, tpl));
        }
        m_url = pgAdminUrl();
        m_url.database = m_pgName;
    }
    m_db = std::make_unique<Database>(m_url);
}

TestDatabase::~TestDatabase()
{
    m_db.reset();
    if (!m_pgName.isEmpty()) {
        try {
            Database admin(pgAdminUrl());
            admin.exec(QStringLiteral("drop database if exists %1").arg(m_pgName));
        } catch (...) { // a leftover database does no harm to later tests
        }
    } else {
        QFile::remove(m_url.path);
        QFile::remove(m_url.path + QStringLiteral("-wal"));
        QFile::remove(m_url.path + QStringLiteral("-shm"));
    }
}

std::unique_ptr<Database> TestDatabase::connectAgain() const
{
    return std::make_unique<Database>(m_url);
}

QList<Backend> TestDatabase::backends()
{
    QList<Backend> out{Backend::SQLite};
    if (!qEnvironmentVariableIsEmpty("STOK_TEST_PG_URL"))
        out.append(Backend::PostgreSQL);
    return out;
}

void addBackendRows()
{
    QTest::addColumn<Backend>("backend");
    for (const Backend b : TestDatabase::backends())
        QTest::newRow(TestDatabase::name(b)) << b;
}

} // namespace stok::test
