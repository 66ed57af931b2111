#include "database/database.h"

#include "database/procedures.h"
#include "database/schema.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace stok {

namespace {

QString connectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("stok-%1").arg(counter.fetchAndAddRelaxed(1));
}

[[noreturn]] void fail(const QSqlError &error, const QString &sql)
{
    QString reason = error.databaseText().trimmed();
    if (reason.isEmpty())
        reason = error.text().trimmed();
    Q_UNUSED(sql);
    throw DatabaseError(reason);
}

} // namespace

QVariant toSqlValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (value.userType() == qMetaTypeId<Fixed4>())
        return value.value<Fixed4>().toString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

BoundStatement bindPositional(const QString &sql, const QVariantList &args)
{
    BoundStatement out;
    out.sql.reserve(sql.size());
    int highest = -1;
    bool inQuote = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            inQuote = !inQuote;
            out.sql += c;
            continue;
        }
        if (!inQuote && c == u':' && i + 1 < sql.size()) {
            if (sql[i + 1] == u':') { // a cast
                out.sql += QStringLiteral("::");
                ++i;
                continue;
            }
            if (sql[i + 1].isDigit() && (i == 0 || !sql[i - 1].isLetterOrNumber())) {
                qsizetype j = i + 1;
                while (j < sql.size() && sql[j].isDigit())
                    ++j;
                const int index = sql.mid(i + 1, j - i - 1).toInt();
                if (index >= args.size())
                    throw DatabaseError(
                        QStringLiteral("statement uses :%1 but %2 values were given")
                            .arg(index)
                            .arg(args.size()));
                highest = std::max(highest, index);
                out.values.append(toSqlValue(args[index]));
                out.sql += u'?';
                i = j - 1;
                continue;
            }
        }
        out.sql += c;
    }
    if (highest + 1 != args.size() && !args.isEmpty() && !out.values.isEmpty())
        throw DatabaseError(QStringLiteral("statement binds %1 values but %2 were given")
                                .arg(highest + 1)
                                .arg(args.size()));
    if (out.values.isEmpty()) {
        for (const QVariant &a : args)
            out.values.append(toSqlValue(a)); // already positional (`?`)
    }
    return out;
}

Database::Database(const ConnectionUrl &url)
    : m_url(url)
    , m_name(connectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(
        url.backend == Backend::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
        m_name);
    if (url.backend == Backend::SQLite) {
        db.setDatabaseName(url.path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db.setHostName(url.host);
        db.setPort(url.port);
        db.setUserName(url.user);
        db.setDatabaseName(url.database);
        db.setConnectOptions(url.options);
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        fail(error, QString());
    }
    if (url.backend == Backend::SQLite) {
        // A posted document must survive a power cut.
        runRaw(QStringLiteral("pragma journal_mode=wal"));
        runRaw(QStringLiteral("pragma synchronous=full"));
        registerSqliteFunctions(db);
    }
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery Database::run(const QString &sql, const QVariantList &args, bool forwardOnly)
{
    const BoundStatement bound = bindPositional(sql, args);
    QSqlQuery q(handle());
    q.setForwardOnly(forwardOnly);
    if (m_url.backend == Backend::PostgreSQL)
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (bound.values.isEmpty()) {
        // PostgreSQL cannot prepare DDL; a statement without values needs no preparing.
        if (!q.exec(bound.sql))
            fail(q.lastError(), sql);
        return q;
    }
    if (!q.prepare(bound.sql))
        fail(q.lastError(), sql);
    for (const QVariant &v : bound.values)
        q.addBindValue(v);
    if (!q.exec())
        fail(q.lastError(), sql);
    return q;
}

void Database::runRaw(const QString &sql)
{
    QSqlQuery q(handle());
    if (!q.exec(sql))
        fail(q.lastError(), sql);
}

RowSet Database::query(const QString &sql, const QVariantList &args)
{
    QSqlQuery q = run(sql, args, true);
    QStringList columns;
    const QSqlRecord rec = q.record();
    columns.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        columns.append(rec.fieldName(i));
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row.append(q.value(i));
        rows.append(std::move(row));
    }
    if (q.lastError().isValid())
        fail(q.lastError(), sql);
    return RowSet(std::move(columns), std::move(rows));
}

int Database::exec(const QString &sql, const QVariantList &args)
{
    return run(sql, args, true).numRowsAffected();
}

QSqlQuery Database::cursor(const QString &sql, const QVariantList &args)
{
    return run(sql, args, true);
}

void Database::begin()
{
    if (m_depth++ > 0)
        return;
    try {
        runRaw(m_url.backend == Backend::SQLite ? QStringLiteral("begin immediate")
                                                : QStringLiteral("begin"));
    } catch (...) {
        m_depth = 0;
        throw;
    }
}

void Database::commit()
{
    if (--m_depth > 0)
        return;
    runRaw(QStringLiteral("commit"));
}

void Database::rollback()
{
    m_depth = 0;
    QSqlQuery q(handle());
    q.exec(
        QStringLiteral("rollback")); // nothing more to do if it fails: the work is lost either way
}

Database::Transaction::Transaction(Database &db)
    : m_db(db)
    , m_outer(!db.inTransaction())
{
    if (m_outer)
        m_db.begin();
}

Database::Transaction::~Transaction()
{
    if (m_outer && !m_done)
        m_db.rollback();
}

void Database::Transaction::commit()
{
    if (m_outer && !m_done) {
        m_done = true;
        try {
            m_db.commit();
        } catch (...) {
            m_db.rollback();
            throw;
        }
    }
}

RowSet Database::call(const QString &procedure, const QVariantList &args)
{
    const ProcedureRegistry &registry = ProcedureRegistry::instance();
    const ProcedureSpec *spec = registry.find(procedure);
    if (!spec)
        throw DatabaseError(QStringLiteral("unknown procedure %1").arg(procedure));
    const QVariantList values = ProcedureRegistry::coerce(*spec, args);
    const ProcedureBody *body = registry.body(procedure);
    if (!body)
        throw DatabaseError(QStringLiteral("procedure %1 is not implemented").arg(spec->name));
    Transaction tx(*this);
    ProcedureCall call(*this, *spec, values);
    RowSet result = (*body)(call);
    tx.commit();
    return result;
}

RowSet Database::call(const ProcedureArgs &args)
{
    return call(args.spec().name, args.values());
}

} // namespace stok
