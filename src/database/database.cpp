/*
 * Runs SQL against one SQLite file or one PostgreSQL server through a Qt connection registered
 * under a unique name. Each statement text with :N placeholders is planned once into ? and $N
 * forms and bound by bindPositional. The bound statement goes to the backend's statement cache
 * inside retried(), which turns driver errors into DatabaseError kinds and reopens a dropped
 * PostgreSQL connection once. Transactions nest by a depth count, and Transaction is a guard that
 * only the outermost level begins and rolls back. call() runs a registered procedure in its own
 * transaction and repeats it after PostgreSQL conflicts.
 */
#include "database/database.h"

#include "database/procedures.h"
#include "database/schema.h"
#include "database/statements.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>

namespace stok {

namespace {

// Silent unless the program installs its log (shell/logfile.h) or
// QT_LOGGING_RULES asks for them.
Q_LOGGING_CATEGORY(lcConnection, "stok.connection", QtFatalMsg)
Q_LOGGING_CATEGORY(lcStatement, "stok.database", QtFatalMsg)

QString connectionName()
{
    // Every Database takes a new name, and reopen() takes another, so no two connections share a
    // name in Qt's registry; the atomic counter keeps names distinct across threads.
    static QAtomicInt counter;
    return QStringLiteral("stok-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The database's own words, else the driver's: a message is never empty.
QString reasonOf(const QSqlError &error)
{
    const QString database = error.databaseText().trimmed();
    // A database text of just "()" says nothing, so the driver's text is used instead.
    if (!database.isEmpty() && database != u"()")
        return database;
    const QString driver = error.driverText().trimmed();
    return driver.isEmpty()
               ? QCoreApplication::translate("stok::Database", "database tidak menjawab")
               : QCoreApplication::translate("stok::Database", "database tidak menjawab (%1)")
                     .arg(driver);
}

// Everything the driver said, for the log: the user is shown reasonOf().
QString accountOf(const QSqlError &error)
{
    QStringList parts;
    // Empty parts are left out, so an error with only a driver text logs as "driver: ..." alone.
    if (!error.nativeErrorCode().isEmpty())
        parts.append(QStringLiteral("code %1").arg(error.nativeErrorCode()));
    if (!error.databaseText().trimmed().isEmpty())
        parts.append(error.databaseText().trimmed());
    if (!error.driverText().trimmed().isEmpty())
        parts.append(QStringLiteral("driver: %1").arg(error.driverText().trimmed()));
    return parts.join(QStringLiteral("; "));
}

// A deadlock or a serialization failure: PostgreSQL rolled the transaction
// back and asks for it to be run again.
bool isConflict(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    return state == u"40P01" || state == u"40001";
}

// 'yyyy-MM-dd HH:mm:ss' without a format string to parse: a posting binds
// several a line.
QString sqlDateTime(const QDate &date, const QTime &time)
{
    // An invalid date binds as a null string.
    if (!date.isValid())
        return QString();
    // A four-digit year gives 19 characters plus the terminator, well inside 32.
    char text[32];
    const int size =
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                      date.day(), time.hour(), time.minute(), time.second());
    return QString::fromLatin1(text, size);
}

} // namespace

void checkExactAmount(Fixed4 amount, const QString &what)
{
    // The limit is symmetric: both the amount and its negation must stay within
    // kLargestExactAmount.
    if (amount > kLargestExactAmount || amount < -kLargestExactAmount)
        throw DatabaseError(QStringLiteral("%1 is too large: amounts are kept exactly up to %2")
                                .arg(what, kLargestExactAmount.toString(2)));
}

QVariant toSqlValue(const QVariant &value)
{
    // Both an invalid variant and a typed null bind as SQL null.
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (value.userType() == qMetaTypeId<Fixed4>()) {
        const Fixed4 amount = value.value<Fixed4>();
        checkExactAmount(amount, amount.toString());
        // Amounts bind as decimal text after the range check, so the backend receives the exact
        // digits rather than a double.
        return amount.toString();
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A date binds as midnight of that day, in the same text form as a date-time.
        return sqlDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return sqlDateTime(at.date(), at.time());
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

// Works in two passes. The first pass rewrites :N outside single quotes to ? and records each
// index in order of use. The second pass numbers every ? outside quotes as $1, $2 and so on. For
// "b = :1 and c = :0::int and d = 'x:2'", sql becomes "b = ? and c = ?::int and d = 'x:2'", order
// becomes [1, 0], highest is 1, and numbered becomes "b = $1 and c = $2::int and d = 'x:2'".
PositionalPlan planPositional(const QString &sql)
{
    PositionalPlan plan;
    plan.sql.reserve(sql.size());
    plan.numbered.reserve(sql.size());
    bool inQuote = false;
    int placeholders = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            // A doubled quote inside a literal toggles the state twice, so it is right again after
            // the pair.
            inQuote = !inQuote;
            plan.sql += c;
            continue;
        }
        if (!inQuote && c == u':' && i + 1 < sql.size()) {
            // The pair is copied whole and skipped, so its second colon is never read as the start
            // of a placeholder.
            if (sql[i + 1] == u':') { // a cast
                plan.sql += QStringLiteral("::");
                ++i;
                continue;
            }
            // A digit after the colon, with no letter or digit before the colon, makes a
            // placeholder; a colon inside a word such as a:1 is left alone.
            if (sql[i + 1].isDigit() && (i == 0 || !sql[i - 1].isLetterOrNumber())) {
                qsizetype j = i + 1;
                while (j < sql.size() && sql[j].isDigit())
                    ++j;
                const int index = sql.mid(i + 1, j - i - 1).toInt();
                plan.highest = std::max(plan.highest, index);
                plan.order.append(index);
                plan.sql += u'?';
                // Jump to the last digit; the loop's ++i then moves past it.
                i = j - 1;
                continue;
            }
        }
        plan.sql += c;
    }
    // PostgreSQL numbers its placeholders; every `?` outside quotes is one.
    inQuote = false;
    // A ? already present in the input is numbered too, so text written with ? also gets its $N
    // form.
    for (const QChar c : std::as_const(plan.sql)) {
        if (c == u'\'')
            inQuote = !inQuote;
        if (!inQuote && c == u'?')
            plan.numbered += u'$' + QString::number(++placeholders);
        else
            plan.numbered += c;
    }
    return plan;
}

BoundStatement bindPositional(const PositionalPlan &plan, const QVariantList &args)
{
    BoundStatement out{plan.sql, {}};
    // Text with no :N placeholders takes the arguments as given: every one is bound, in order.
    if (plan.order.isEmpty()) {
        out.values.reserve(args.size());
        for (const QVariant &a : args)
            out.values.append(toSqlValue(a)); // already positional (`?`)
        return out;
    }
    out.values.reserve(plan.order.size());
    // A placeholder used twice binds the same argument twice; order [0, 0] with one argument fills
    // both places.
    for (const int index : plan.order) {
        if (index >= args.size())
            throw DatabaseError(QStringLiteral("statement uses :%1 but %2 values were given")
                                    .arg(index)
                                    .arg(args.size()));
        out.values.append(toSqlValue(args[index]));
    }
    // The argument count must be exactly the highest index plus one. Using :0 and :2 needs three
    // values, and the unused middle one is accepted.
    if (plan.highest + 1 != args.size())
        throw DatabaseError(QStringLiteral("statement binds %1 values but %2 were given")
                                .arg(plan.highest + 1)
                                .arg(args.size()));
    return out;
}

BoundStatement bindPositional(const QString &sql, const QVariantList &args)
{
    return bindPositional(planPositional(sql), args);
}

Database::Database(const ConnectionUrl &url, OpenMode mode, const QString &password)
    : m_url(url)
    , m_name(connectionName())
{
    // SQLite creates a missing file when opening it, so MustExist checks for the file before any
    // connection is made.
    if (url.backend == Backend::SQLite && mode == OpenMode::MustExist &&
        !QFileInfo(url.path).isFile())
        throw DatabaseError(QCoreApplication::translate("stok::Database",
                                                        "Database %1 tidak ada; buat dengan "
                                                        "\"stokctl --database %2 init\".")
                                .arg(url.path, url.toString()),
                            DatabaseError::Kind::Schema);
    // The connection lives in Qt's registry under m_name; handle() looks it up there on each use.
    QSqlDatabase db = QSqlDatabase::addDatabase(
        url.backend == Backend::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
        m_name);
    if (url.backend == Backend::SQLite) {
        db.setDatabaseName(url.path);
    } else {
        db.setHostName(url.host);
        db.setPort(url.port);
        db.setUserName(url.user);
        db.setDatabaseName(url.database);
        db.setPassword(password);
        db.setConnectOptions(url.options);
        // HighPrecision keeps numeric columns from being turned into doubles on PostgreSQL.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        qCWarning(lcConnection).noquote()
            << QStringLiteral("cannot connect to %1: %2").arg(where(), accountOf(error));
        // The local copy is dropped first, because Qt removes a named connection cleanly only when
        // no QSqlDatabase still refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DatabaseError(reasonOf(error), DatabaseError::Kind::Connection);
    }
    // Any failure after the open closes and unregisters the connection before the exception goes
    // on, so a failed constructor leaves nothing registered.
    try {
        openStatements();
        if (url.backend != Backend::SQLite)
            return;
        sqlite3 *h = sqliteHandle(db);
        // Our own busy handler replaces the driver's timeout, so the program
        // can show that it waits and say why it gave up.
        sqlite3_busy_handler(h, &Database::busyHandler, this);
        m_readOnly = sqlite3_db_readonly(h, "main") == 1;
        if (!m_readOnly) {
            // A posted document must survive a power cut.
            runRaw(QStringLiteral("pragma journal_mode=wal"));
            runRaw(QStringLiteral("pragma synchronous=full"));
        }
        registerSqliteFunctions(db);
    } catch (...) {
        m_statements.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Database::~Database()
{
    // Prepared statements belong to the connection, so they are released before it closes.
    m_statements.reset();
    {
        // The inner scope ends this copy's life before removeDatabase, for the same reason as in
        // the constructor.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

Database::Login Database::login() const
{
    // ConnectionUrl carries no password, so the one the live connection was opened with is
    // returned beside it.
    return {m_url, handle().password()};
}

QSqlDatabase Database::handle() const
{
    // Passing false only looks the connection up and never opens it.
    return QSqlDatabase::database(m_name, false);
}

void Database::openStatements()
{
    const QSqlDatabase db = handle();
    // The size set by setStatementCacheSize is passed to each new cache made here, including after
    // a reopen.
    m_statements = m_url.backend == Backend::SQLite ? sqliteStatements(db, m_cacheSize)
                                                    : postgresStatements(db, m_cacheSize);
    if (!m_statements)
        throw DatabaseError(QStringLiteral("the database driver gives no handle to its library"),
                            DatabaseError::Kind::Connection);
}

// SQLite calls this handler with the number of earlier calls for the same wait. The first call
// starts the clock, sets m_waiting and tells the hook. Each call then sleeps 10 ms and asks SQLite
// to try again until m_busyTimeoutMs has passed, so a 2000 ms limit allows about 200 tries.
// Returning 0 makes SQLite give up with SQLITE_BUSY, and m_gaveUp lets errorOf() report that as
// Busy.
int Database::busyHandler(void *self, int count)
{
    auto *db = static_cast<Database *>(self);
    if (count == 0) {
        db->m_busySince.start();
        db->m_waiting = true;
        if (db->m_busyHook) {
            try {
                db->m_busyHook(true);
            } catch (...) { // a hook must not unwind through SQLite
            }
        }
    }
    if (db->m_busySince.elapsed() >= db->m_busyTimeoutMs) {
        db->m_gaveUp = true;
        return 0;
    }
    sqlite3_sleep(10);
    return 1;
}

void Database::endBusyWait()
{
    // Only a wait that actually began sends the closing call, so the hook sees true and false in
    // pairs.
    if (!m_waiting)
        return;
    m_waiting = false;
    if (m_busyHook) {
        try {
            m_busyHook(false);
        } catch (...) { // the statement's own outcome matters more
        }
    }
}

DatabaseError Database::errorOf(const QSqlError &error) const
{
    const DatabaseError busy(QCoreApplication::translate(
                                 "stok::Database", "Workstation lain sedang menulis ke database; "
                                                   "tidak ada yang disimpan. Coba lagi sebentar."),
                             DatabaseError::Kind::Busy);
    if (m_url.backend == Backend::PostgreSQL && isConflict(error))
        return busy;
    if (m_url.backend == Backend::SQLite) {
        // Extended result codes keep the primary code in the low eight bits, so every busy or
        // locked variant maps to Busy.
        const int primary = error.nativeErrorCode().toInt() & 0xff;
        if (m_gaveUp || primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            return busy;
        if (primary == SQLITE_READONLY)
            return DatabaseError(
                QCoreApplication::translate(
                    "stok::Database", "Database %1 hanya bisa dibaca; tidak ada yang disimpan.")
                    .arg(m_url.path),
                DatabaseError::Kind::ReadOnly);
    }
    // Any other error is reported with reasonOf's text, as Connection for connection errors and
    // Refused for everything else.
    return DatabaseError(reasonOf(error), error.type() == QSqlError::ConnectionError
                                              ? DatabaseError::Kind::Connection
                                              : DatabaseError::Kind::Refused);
}

DatabaseError Database::failed(const QSqlError &error, const QString &statement) const
{
    // The log gets the full driver account and the statement; the user gets only errorOf's
    // message.
    qCWarning(lcStatement).noquote()
        << QStringLiteral("%1\nstatement: %2").arg(accountOf(error), statement.trimmed());
    return errorOf(error);
}

QString Database::where() const
{
    if (m_url.backend == Backend::SQLite)
        return m_url.path;
    const QString user = m_url.user.isEmpty() ? QString() : m_url.user + u'@';
    return QStringLiteral("%1%2:%3/%4").arg(user, m_url.host).arg(m_url.port).arg(m_url.database);
}

bool Database::connectionLost(const QSqlError &error)
{
    // An SQLite connection never counts as lost, so it is never reopened.
    if (m_url.backend != Backend::PostgreSQL)
        return false;
    if (error.type() == QSqlError::ConnectionError)
        return true;
    const QString code = error.nativeErrorCode();
    // SQLSTATE class 08 is a connection exception, and 57P covers operator intervention such as a
    // server shutdown.
    if (code.startsWith(u"08") || code.startsWith(u"57P"))
        return true;
    if (!code.isEmpty())
        return false; // the server answered
    // libpq's own error, without a state: ask the server once.
    QSqlQuery probe(handle());
    if (probe.exec(QStringLiteral("select 1")))
        return false;
    // A failed probe with no state means libpq itself could not reach the server.
    return probe.lastError().nativeErrorCode().isEmpty();
}

bool Database::reopen()
{
    m_statements.reset(); // prepared on the old connection
    const QString old = m_name;
    // The clone takes a new name because the old one is removed below; it copies the old
    // connection's settings, password included.
    m_name = connectionName();
    const bool opened = QSqlDatabase::cloneDatabase(old, m_name).open();
    QSqlDatabase::database(old, false).close();
    QSqlDatabase::removeDatabase(old);
    // On failure m_statements stays empty, so the next retried() call tries connectAgain() first.
    // handle() now names the unopened clone, whose lastError gives notAnswering() its reason.
    if (!opened) {
        qCWarning(lcConnection).noquote() << QStringLiteral("connection to %1 not opened again: %2")
                                                 .arg(where(), accountOf(handle().lastError()));
        return false;
    }
    openStatements();
    qCInfo(lcConnection).noquote() << QStringLiteral("connection to %1 opened again").arg(where());
    return true;
}

DatabaseError Database::notAnswering() const
{
    // libpq adds a hint on further lines; the first says what failed.
    const QString reason = reasonOf(handle().lastError()).section(u'\n', 0, 0).trimmed();
    return DatabaseError(
        QCoreApplication::translate("stok::Database",
                                    "Database tidak menjawab; tidak ada yang disimpan. Coba "
                                    "lagi setelah server database berjalan kembali. (%1)")
            .arg(reason),
        DatabaseError::Kind::Connection);
}

void Database::connectAgain()
{
    // A failed reopen is thrown as notAnswering(); a successful one is announced through
    // m_notifier when one is set.
    if (!reopen())
        throw notAnswering();
    if (m_notifier)
        m_notifier(QCoreApplication::translate(
            "stok::Database", "Hubungan ke database terputus dan sudah dibuka lagi."));
}

QSqlQuery Database::newQuery() const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (m_url.backend == Backend::PostgreSQL)
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

const PositionalPlan &Database::plan(const QString &sql)
{
    // Plans are cached under the exact statement text.
    if (const auto it = m_plans.find(sql); it != m_plans.end())
        return it->second;
    // Texts built with values in them would grow the map without end.
    if (m_plans.size() >= size_t(4 * StatementCacheSize))
        m_plans.clear();
    return m_plans.emplace(sql, planPositional(sql)).first->second;
}

void Database::setStatementCacheSize(int statements)
{
    // Negative sizes are clamped to 0.
    m_cacheSize = std::max(0, statements);
    if (m_statements) // else the next connection takes it
        m_statements->setCacheSize(m_cacheSize);
}

// Refuses all work after a lost transaction, and reconnects first when no statement cache exists.
// It then runs attempt once and returns on success. An error that is not a lost connection is
// thrown through failed(). A lost connection outside a transaction is reopened and the attempt
// runs once more. Inside a transaction the connection is reopened but nothing is repeated.
// statement is called only to log a failure, so its text is built only then.
template <typename Describe, typename Attempt>
void Database::retried(Describe &&statement, Attempt &&attempt)
{
    // What a lost transaction did is gone; a statement after it would run
    // on its own and save half of the work.
    if (m_transactionLost)
        throw DatabaseError(
            QCoreApplication::translate("stok::Database",
                                        "Hubungan ke database terputus dan perubahan tidak "
                                        "disimpan. Silakan coba sekali lagi."),
            DatabaseError::Kind::Connection);
    if (!m_statements) // the last reconnect found no server: try again
        connectAgain();
    QSqlError error;
    const auto once = [&] {
        // Each attempt clears m_gaveUp, so a give-up left by an earlier statement cannot turn this
        // error into Busy.
        m_gaveUp = false;
        // The guard ends any busy wait whether the attempt returns or throws.
        const auto waited = qScopeGuard([this] { endBusyWait(); });
        return attempt(error);
    };
    if (once())
        return;
    if (!connectionLost(error))
        throw failed(error, statement());
    qCWarning(lcConnection).noquote()
        << QStringLiteral("connection to %1 lost: %2").arg(where(), accountOf(error));
    // Reconnect once; repeat the statement only where no transaction was lost with it.
    m_transactionLost = inTransaction(); // nothing to roll back on a new connection
    if (!m_transactionLost) {
        connectAgain();
        if (!once())
            throw failed(error, statement());
        return;
    }
    if (!reopen())
        throw notAnswering();
    throw DatabaseError(QCoreApplication::translate("stok::Database",
                                                    "Hubungan ke database terputus dan perubahan "
                                                    "tidak disimpan. Hubungan sudah dibuka lagi: "
                                                    "silakan coba sekali lagi."),
                        DatabaseError::Kind::Connection);
}

StatementResult Database::runStatement(const QString &sql, const QVariantList &args, bool keep)
{
    const PositionalPlan &p = plan(sql);
    const BoundStatement bound = bindPositional(p, args);
    // PostgreSQL gets the $N text and SQLite the ? text; both take bound.values in the same order.
    const QString &text = m_url.backend == Backend::PostgreSQL ? p.numbered : bound.sql;
    StatementResult result;
    retried([&] { return text; },
            [&](QSqlError &error) {
                // Clearing result on each attempt keeps a repeated run from adding to the rows of
                // the failed one.
                result = {};
                return m_statements->run(text, bound.values, keep, result, error);
            });
    return result;
}

std::vector<RowSet> Database::queries(const std::vector<Statement> &statements)
{
    std::vector<BatchStatement> batch;
    batch.reserve(statements.size());
    for (const Statement &s : statements) {
        const PositionalPlan &p = plan(s.sql);
        BoundStatement bound = bindPositional(p, s.args);
        batch.push_back({m_url.backend == Backend::PostgreSQL ? p.numbered : bound.sql,
                         std::move(bound.values)});
    }
    std::vector<StatementResult> results;
    const auto texts = [&] {
        QStringList all;
        for (const BatchStatement &b : batch)
            all.append(b.sql);
        // The joined text only describes the batch in the log when it fails.
        return all.join(QStringLiteral(";\n"));
    };
    // The batch is one attempt, so after a reconnect every statement in it runs again.
    retried(texts, [&](QSqlError &error) { return m_statements->runBatch(batch, results, error); });
    std::vector<RowSet> rows;
    rows.reserve(results.size());
    for (StatementResult &r : results)
        rows.emplace_back(std::move(r.columns), std::move(r.rows));
    return rows;
}

void Database::runRaw(const QString &sql)
{
    // No values are passed, so the text must need none.
    runStatement(sql, {}, false);
}

std::unique_ptr<RowReader> Database::rows(const QString &sql, const QVariantList &args)
{
    const PositionalPlan &p = plan(sql);
    const BoundStatement bound = bindPositional(p, args);
    // The reader is made straight from the backend, outside retried(), so a lost connection is not
    // reopened here.
    return backend() == Backend::SQLite ? sqliteRows(handle(), bound.sql, bound.values)
                                        : postgresRows(handle(), p.numbered, bound.values);
}

RowSet Database::query(const QString &sql, const QVariantList &args)
{
    StatementResult r = runStatement(sql, args, true);
    return RowSet(std::move(r.columns), std::move(r.rows));
}

int Database::exec(const QString &sql, const QVariantList &args)
{
    // Returns the number of rows the statement changed.
    return runStatement(sql, args, true).changed;
}

QSqlQuery Database::cursor(const QString &sql, const QVariantList &args)
{
    // The ? form and binding by position are used on both backends.
    const BoundStatement bound = bindPositional(plan(sql), args);
    QSqlQuery q;
    retried([&] { return bound.sql; },
            [&](QSqlError &error) {
                // Each attempt makes a fresh query, since a retry may run on a new connection.
                q = newQuery();
                if (!q.prepare(bound.sql)) {
                    error = q.lastError();
                    return false;
                }
                for (qsizetype i = 0; i < bound.values.size(); ++i)
                    q.bindValue(int(i), bound.values[i]);
                if (q.exec())
                    return true;
                error = q.lastError();
                return false;
            });
    return q;
}

void Database::begin(Access access)
{
    // A nested begin only counts depth; only the outermost sends begin.
    if (m_depth > 0) {
        ++m_depth;
        return;
    }
    // On SQLite, begin immediate takes the write lock at the start, so a writer waits in the busy
    // handler before doing any work. On PostgreSQL, and for SQLite reads, a plain begin is sent.
    runRaw(m_url.backend == Backend::SQLite && access == Access::Writes
               ? QStringLiteral("begin immediate")
               : QStringLiteral("begin"));
    m_depth = 1;
}

void Database::commit()
{
    // Only the outermost commit ends the transaction; inner ones just count down.
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    runRaw(QStringLiteral("commit"));
    m_depth = 0;
}

void Database::rollback()
{
    // Depth resets to 0 at any nesting level, so a rollback from any level ends the whole
    // transaction.
    m_depth = 0;
    // A lost transaction has nothing left to roll back, on a connection that
    // may not even be there.
    if (std::exchange(m_transactionLost, false))
        return;
    // Nothing more to do if it fails: the work is lost either way.
    StatementResult ignored;
    QSqlError error;
    // This runs straight on m_statements, outside retried(): no reconnect is tried, and the error
    // is dropped.
    m_statements->run(QStringLiteral("rollback"), {}, false, ignored, error);
}

Database::Transaction::Transaction(Database &db, Access access)
    : m_db(db)
    , m_outer(!db.inTransaction())
{
    // Only a guard created outside any transaction begins one; guards nested inside it do nothing
    // at all.
    if (m_outer)
        m_db.begin(access);
}

Database::Transaction::~Transaction()
{
    // An outer guard left without commit() rolls back, as when an exception passes through it.
    if (m_outer && !m_done)
        m_db.rollback();
}

void Database::Transaction::commit()
{
    if (m_outer && !m_done) {
        // m_done is set first, so the destructor does not roll back a second time after the catch
        // below.
        m_done = true;
        try {
            m_db.commit();
        } catch (...) {
            // A failed commit rolls back at once, which resets depth and any lost-transaction mark
            // before the exception goes on.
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
    // Arguments are coerced to the spec before the body is looked up, so a bad argument is
    // reported even for a procedure without a body.
    const QVariantList values = ProcedureRegistry::coerce(*spec, args);
    const ProcedureBody *body = registry.body(procedure);
    if (!body)
        throw DatabaseError(QStringLiteral("procedure %1 is not implemented").arg(spec->name));
    if (inTransaction()) { // the caller's transaction: the caller decides
        ProcedureCall call(*this, *spec, values);
        // No repeat here: a conflict rolls back the caller's whole transaction, which only the
        // caller can run again.
        return (*body)(call);
    }
    // PostgreSQL rolls a deadlocked or unserializable transaction back and
    // asks for it again: run the whole call again after a short pause that
    // lets the other transaction finish; the pauses spread the contenders.
    for (int attempt = 1;; ++attempt) {
        try {
            // Reading procedures run side by side on SQLite.
            Transaction tx(*this, spec->readsOnly ? Access::Reads : Access::Writes);
            ProcedureCall call(*this, *spec, values);
            RowSet result = (*body)(call);
            tx.commit();
            return result;
        } catch (const DatabaseError &e) {
            // On PostgreSQL only a deadlock or a serialization failure is Busy.
            const bool conflict =
                m_url.backend == Backend::PostgreSQL && e.kind() == DatabaseError::Kind::Busy;
            // SQLite errors and every non-conflict error go up at once, as does a PostgreSQL
            // conflict on the last of CallAttempts tries.
            if (!conflict || attempt == CallAttempts)
                throw;
        }
        // The base pause doubles from 10 to 20 to 40 ms. A random extra from 0 to pause minus 1 is
        // added, so attempt 2 sleeps 20 to 39 ms.
        const int pause = 10 << (attempt - 1);
        QThread::msleep(ulong(pause + QRandomGenerator::global()->bounded(pause)));
    }
}

RowSet Database::call(const ProcedureArgs &args)
{
    // Forwards by procedure name, so the registry lookup and coercion run again on the stored
    // values.
    return call(args.spec().name, args.values());
}

} // namespace stok
