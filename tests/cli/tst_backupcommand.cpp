/*
 * Drives stokctl's backup, restore and upgrade commands in this process against test databases and
 * checks their exit codes, output lines and the tables afterwards. Most tests dump every table
 * before and after a command, so a refused command is shown to leave the firm exactly as it was.
 * The administrator's credentials travel through STOK_USER and STOK_PASSWORD, set in init before
 * each test and removed in cleanup after it. BackupFolder sets STOK_BACKUP_DIR for the tests that
 * back up without naming a FILE. Because all of these are process environment variables, each test
 * sets them only for its own run.
 */
#include "backupfixture.h"
#include "stokctlrun.h"
#include "database/backup.h"
#include "testdatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

using Result = test::StokctlResult;

// Prepends --database and the URL's string form so every call targets the test database; for
// example {backup, f} becomes {--database, URL, backup, f}.
Result stokctl(const ConnectionUrl &url, const QStringList &args)
{
    return test::runStokctl(QStringList{QStringLiteral("--database"), url.toString()} + args);
}

// The rotating folder of a test, set the way a user sets it.
class BackupFolder
{
public:
    // The variable points stokctl at this temporary folder while the object lives, and the
    // destructor unsets it so it does not carry over into later tests.
    BackupFolder() { qputenv("STOK_BACKUP_DIR", m_dir.path().toUtf8()); }
    ~BackupFolder() { qunsetenv("STOK_BACKUP_DIR"); }
    QString path() const { return m_dir.path(); }
    // Only regular files, sorted by name, so a test can count the backups and take the first one.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

private:
    // Being the only member, it exists before the constructor body reads its path, and it is
    // removed with its contents when the object is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

class TestBackupCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A restore replaces the firm: the administrator signs in for it.
    void init()
    {
        // Set before every test function so a restore can sign in as the administrator;
        // restoreNeedsTheAdministrator replaces them within its own run.
        qputenv("STOK_USER", "SA");
        qputenv("STOK_PASSWORD", TestDatabase::adminPassword().toUtf8());
    }
    // Unset after every test so the credentials do not reach tests that expect none.
    void cleanup()
    {
        qunsetenv("STOK_USER");
        qunsetenv("STOK_PASSWORD");
    }

    // backup FILE, a change, restore FILE: the firm as it was.
    void backupAndRestore_data() { test::addBackendRows(); }
    void backupAndRestore()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        // Snapshot taken before the backup; the last comparison expects the restore to bring every
        // table back to exactly this.
        const QStringList atBackup = test::dumpAllTables(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("firm.backup"));
        // The messages must report this same version on both sides of the arrow, because the
        // restored backup was taken from a database already at it.
        const QString schema = QString::number(t->latestSchemaVersion());

        Result r = stokctl(t.url(), {QStringLiteral("backup"), file});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("backup %1 (schema %2)\n").arg(file, schema));

        // Deleting the customers makes the restore observable: without a real restore the final
        // dump would differ from atBackup.
        t->exec(QStringLiteral("delete from dbCustomer"));
        r = stokctl(t.url(), {QStringLiteral("restore"), file});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("restored %1 into %2, schema %3 -> %3\n")
                            .arg(file, t.url().toString(), schema));
        // Compared through a new connection, so the check reads what the restore left in the
        // database rather than anything held by the connection t.db() returns.
        QCOMPARE(test::dumpAllTables(*t.connectAgain()), atBackup);
    }

    // Only the administrator may replace the firm; a refusal changes nothing.
    void restoreNeedsTheAdministrator_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("password");
        // Empty byte arrays leave the variable unset, so this row runs with neither credential.
        QTest::newRow("no user") << QByteArray() << QByteArray();
        QTest::newRow("wrong password") << QByteArray("SA") << QByteArray("salah");
    }
    void restoreNeedsTheAdministrator()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, password);
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Demo);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("firm.backup"));
        QCOMPARE(stokctl(t.url(), {QStringLiteral("backup"), file}).code, 0);
        t->exec(QStringLiteral("delete from dbCustomer"));
        const QStringList changed = test::dumpAllTables(t.db());
        // The credentials from init are dropped first, then only the non-empty values from the row
        // are put back.
        qunsetenv("STOK_USER");
        qunsetenv("STOK_PASSWORD");
        if (!user.isEmpty())
            qputenv("STOK_USER", user);
        if (!password.isEmpty())
            qputenv("STOK_PASSWORD", password);
        const Result r = stokctl(t.url(), {QStringLiteral("restore"), file});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("error: ")), qPrintable(r.err));
        // The rejected password must not be echoed in the error text.
        QVERIFY(!r.err.contains(QStringLiteral("salah")));
        // The dump must still match the state after the delete, so the refused restore wrote
        // nothing.
        QCOMPARE(test::dumpAllTables(*t.connectAgain()), changed);
    }

    // Without a FILE the backup goes to the rotating folder.
    void backupIntoTheFolder_data() { test::addBackendRows(); }
    void backupIntoTheFolder()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        BackupFolder folder;
        const Result r = stokctl(t.url(), {QStringLiteral("backup")});
        QCOMPARE(r.code, 0);
        // The fresh folder must hold exactly one file. stokctl picks its name, so the test reads
        // the name back to build the expected output.
        QCOMPARE(folder.files().size(), 1);
        const QString file = QDir(folder.path()).filePath(folder.files().first());
        QCOMPARE(r.out,
                 QStringLiteral("backup %1 (schema %2)\n").arg(file).arg(t->latestSchemaVersion()));
        // The name carries the schema version: a database at version N yields a name containing
        // -schemaN.
        QVERIFY(file.contains(QStringLiteral("-schema%1.").arg(t->latestSchemaVersion())));
    }

    void wrongArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("restore without a file")
            << QStringList{QStringLiteral("restore")} << "error: restore takes one FILE\n";
        QTest::newRow("two files to back up")
            << QStringList{QStringLiteral("backup"), QStringLiteral("a"), QStringLiteral("b")}
            << "error: backup takes at most one FILE\n";
        QTest::newRow("a backup onto the database itself")
            << QStringList{QStringLiteral("backup"), QStringLiteral("{db}")}
            << "error: {db} is the database itself; choose another file for the backup\n";
        QTest::newRow("a file that is no backup")
            << QStringList{QStringLiteral("restore"), QStringLiteral("/nonexistent/x.db")}
            << "error: cannot read /nonexistent/x.db: No such file or directory\n";
    }
    void wrongArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Firm);
        // The {db} placeholder in both the arguments and the expected message becomes the
        // database's file path, so a backup onto the database itself can be written in the data
        // table.
        args.replaceInStrings(QStringLiteral("{db}"), t.url().path);
        message.replace(QStringLiteral("{db}"), t.url().path);
        const QStringList before = test::dumpAllTables(t.db());
        const Result r = stokctl(t.url(), args);
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err, message);
        // An argument error must leave every table unchanged.
        QCOMPARE(test::dumpAllTables(t.db()), before);
    }

    // upgrade backs up an older database into the folder first, and only
    // when there is something to migrate.
    void upgradeBacksUpFirst_data() { test::addBackendRows(); }
    void upgradeBacksUpFirst()
    {
        QFETCH(Backend, backend);
        test::EmptyDatabase older(backend);
        int latest = 0;
        {
            // The connection lives only in this block and is released before stokctl opens the
            // same database.
            const std::unique_ptr<Database> db = older.open();
            // Stopping at version 9 leaves the database older than the latest schema, so upgrade
            // has something to migrate and must back up first.
            test::migrateUpTo(*db, 9);
            db->exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values ('G01', 'A')"));
            latest = db->latestSchemaVersion();
        }
        BackupFolder folder;
        Result r = stokctl(older.url(), {QStringLiteral("upgrade")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(folder.files().size(), 1);
        const QString file = QDir(folder.path()).filePath(folder.files().first());
        // The backup's name records the schema before the upgrade, 9, not the latest.
        QVERIFY2(file.contains(QStringLiteral("-schema9.")), qPrintable(file));
        QCOMPARE(r.out, QStringLiteral("backup %1\nschema 9 -> %2\n").arg(file).arg(latest));
        // inspectBackup reads the version stored inside the file, which must also be 9.
        QCOMPARE(inspectBackup(file).schemaVersion, 9);

        // A second upgrade finds nothing to migrate. It prints latest -> latest and makes no new
        // backup, so the folder still holds one file.
        r = stokctl(older.url(), {QStringLiteral("upgrade")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("schema %1 -> %1\n").arg(latest));
        QCOMPARE(folder.files().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBackupCommand)
#include "tst_backupcommand.moc"
