#include "benchdatabase.h"

#include <QCoreApplication>

namespace stok::bench {

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

BenchDatabase::BenchDatabase(const QString &serverUrl, const QString &prefix)
{
    if (serverUrl.isEmpty()) {
        if (!m_dir.isValid())
            throw DatabaseError(QStringLiteral("no temporary folder"));
        m_url.path = m_dir.filePath(QStringLiteral("bench.db"));
    } else {
        const auto url = ConnectionUrl::parse(serverUrl);
        if (!url || url->backend != Backend::PostgreSQL)
            throw DatabaseError(QStringLiteral("--database takes a postgresql:// URL"));
        m_admin = *url;
        m_url = *url;
        m_url.database =
            QStringLiteral("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid());
        Database admin(m_admin);
        // A run killed before its end leaves its database; a later run may
        // get the same process id, and no live process has it.
        admin.exec(QStringLiteral("drop database if exists %1").arg(m_url.database));
        admin.exec(QStringLiteral("create database %1").arg(m_url.database));
        m_created = true;
    }
    m_db = std::make_unique<Database>(m_url, Database::OpenMode::Create);
}

BenchDatabase::~BenchDatabase()
{
    m_db.reset();
    if (!m_created)
        return;
    try {
        Database admin(m_admin);
        admin.exec(QStringLiteral("drop database if exists %1").arg(m_url.database));
    } catch (const DatabaseError &e) {
        err() << "could not drop " << m_url.database << ": " << e.message() << Qt::endl;
    }
}

} // namespace stok::bench
