#include "backupfixture.h"
#include "core/clock.h"
#include "database/backup.h"
#include "database/procedures.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// The schema before the "Backup Data" menu entry.
constexpr int kBeforeBackupMenu = 9;

QVariant money(const char *text)
{
    return QVariant::fromValue(*Fixed4::parse(QString::fromLatin1(text)));
}

// One line of a purchase (sp_Blr) or a sale (sp_Jlr) of demo goods in March 2007.
ProcedureArgs tradeLine(bool purchase, const char *choice, const char *document, int urut,
                        const char *item, const char *qnt, const char *price)
{
    ProcedureArgs a(purchase ? u"sp_Blr" : u"sp_Jlr");
    a.set(u"Choice", QString::fromLatin1(choice))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", QString::fromLatin1(document))
        .set(u"Urut", urut)
        .set(purchase ? u"KodeBrg" : u"KodeBrgJadi", QString::fromLatin1(item))
        .set(u"Qnt", money(qnt))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Isi1", 1)
        .set(u"Harga", money(price))
        .set(u"Tanggal", QDateTime(QDate(2007, 3, 15), QTime(0, 0)))
        .set(u"kodeCust", purchase ? QStringLiteral("S0001") : QStringLiteral("C0001"))
        .set(u"KodeGdg", QStringLiteral("G01"))
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
    return a;
}

// Two purchases and a sale posted through the procedures, as the windows do.
void postDocuments(Database &db)
{
    db.call(tradeLine(true, "I", "0000001/03/2007", 1, "KBL-0101", "100", "3400"));
    db.call(tradeLine(true, "I", "0000001/03/2007", 2, "KBL-0102", "40", "3300"));
    db.call(tradeLine(true, "I", "0000002/03/2007", 1, "KBL-0201", "25", "7700"));
    db.call(tradeLine(false, "I", "0000001/03/RQ/2007", 1, "KBL-0101", "30", "4400"));
    db.call(tradeLine(false, "I", "0000001/03/RQ/2007", 2, "KBL-0201", "5", "9800"));
}

// After the backup: a line added, a line deleted, a master edited.
void changeDocuments(Database &db)
{
    db.call(tradeLine(true, "I", "0000002/03/2007", 2, "KBL-0102", "10", "3300"));
    db.call(tradeLine(false, "D", "0000001/03/RQ/2007", 2, "KBL-0201", "5", "9800"));
    db.exec(
        QStringLiteral("update dbBarang set NAMABRG = 'Kabel Ganti' where KODEBRG = 'KBL-0101'"));
}

// The file rows of the menu as a list of "L1 Caption Access".
QStringList fileMenu(Database &db, const QString &user)
{
    const RowSet rs = db.query(QStringLiteral("select L1, Caption, Access from dbFlMenu where "
                                              "UserID = :0 and L1 like '01%' order by L1"),
                               {user});
    QStringList out;
    for (qsizetype i = 0; i < rs.size(); ++i)
        out << rs.text(i, u"L1") + u' ' + rs.text(i, u"Caption") + u' ' + rs.text(i, u"Access");
    return out;
}

// A firm as a program before the backup entry left it: SA with the File menu
// of that time, and BUDI with two of its rows.
void addOlderFirm(Database &db)
{
    test::migrateUpTo(db, kBeforeBackupMenu);
    struct Row
    {
        const char *user;
        int level;
        const char *l1;
        const char *caption;
        int access;
    };
    const Row rows[] = {
        {"SA", 0, "01", "File", 0},
        {"SA", 1, "0101", "Setup Menu", 1},
        {"SA", 1, "0102", "Setup Periode", 2},
        {"SA", 1, "0103", "Lock Periode", 5},
        {"SA", 1, "0104", "Setup Perusahaan", 6},
        {"SA", 1, "0105", "-", 0},
        {"SA", 1, "0106", "Login Ulang", 3},
        {"SA", 1, "0107", "Keluar", 4},
        {"BUDI", 0, "01", "File", 0},
        {"BUDI", 1, "0105", "-", 0},
        {"BUDI", 1, "0107", "Keluar", 4},
    };
    for (const char *user : {"SA", "BUDI"})
        db.exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values (:0, 'x', '')"),
                {QString::fromLatin1(user)});
    for (const Row &r : rows)
        db.exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                               "values (:0, :1, :2, :3, :4, 1)"),
                {QString::fromLatin1(r.user), r.level, QString::fromLatin1(r.l1),
                 QString::fromLatin1(r.caption), r.access});
    db.exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values ('G01', 'Gudang')"));
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Goods enough for a backup and a restore of several steps on either backend.
void addManyGoods(Database &db)
{
    db.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < 6000) insert into dbBarang(KODEBRG, NAMABRG, LOKASI) "
                           "select 'GEN-' || i, 'Barang generik dengan nama yang panjang nomor ' "
                           "|| i, 'Rak ' || (i % 97) from n"));
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::set({}); }

    // Backed up, changed, restored: every table as it was at the backup.
    void restoreDrill_data() { test::addBackendRows(); }
    void restoreDrill()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        postDocuments(t.db());
        const QStringList atBackup = test::dumpAllTables(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("firm.backup"));
        backupTo(t.db(), file);
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("firm.backup")});
        const BackupInfo info = inspectBackup(file);
        QCOMPARE(info.backend, backend);
        QCOMPARE(info.schemaVersion, t->latestSchemaVersion());

        changeDocuments(t.db());
        QVERIFY(test::dumpAllTables(t.db()) != atBackup);
        const RestoreResult result = restoreBackup(t.url(), file).value();
        QCOMPARE(result.backupSchema, t->latestSchemaVersion());
        QCOMPARE(result.schema, t->latestSchemaVersion());
        QCOMPARE(test::dumpAllTables(*t.connectAgain()), atBackup);
        // The connection that was open during the restore reads the restored firm too.
        QCOMPARE(t->query(QStringLiteral("select NAMABRG from dbBarang where KODEBRG = "
                                         "'KBL-0101'"))
                     .text(0, u"NAMABRG"),
                 QStringLiteral("Kabel NYA 1.5 mm Merah"));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("firm.backup")});
    }

    // Stopped through its progress, a backup leaves no file, neither its
    // own nor a partial one, and rotates nothing.
    void stoppedBackupLeavesNoFile_data() { test::addBackendRows(); }
    void stoppedBackupLeavesNoFile()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        addManyGoods(t.db());
        QTemporaryDir dir;
        int calls = 0;
        const BackupProgress stopAtFirst = [&calls](qint64, qint64) { return ++calls > 1; };
        QVERIFY(!backupTo(t.db(), dir.filePath(QStringLiteral("firm.backup")), stopAtFirst));
        QCOMPARE(calls, 1);
        QCOMPARE(filesIn(dir.path()), QStringList());
        calls = 0;
        QCOMPARE(backupIntoFolder(t.db(), {dir.path(), 10}, stopAtFirst), QString());
        QCOMPARE(calls, 1);
        QCOMPARE(filesIn(dir.path()), QStringList());
        // Going on to the end, the same backup is written.
        int steps = 0;
        const QString file = backupIntoFolder(t.db(), {dir.path(), 10}, [&steps](qint64, qint64) {
            ++steps;
            return true;
        });
        QVERIFY(steps > 0);
        QCOMPARE(filesIn(dir.path()), QStringList{QFileInfo(file).fileName()});
    }

    // A restore stopped through its progress, or failing, past the middle
    // (SQLite: while its pages go over the database; PostgreSQL: while psql
    // loads the script) leaves the database as it was, for the open
    // connection and a new one alike, and nothing staged beside it; the same
    // restore then runs to its end.
    void stoppedRestoreLeavesTheDatabase_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("fails");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s stopped", TestDatabase::name(b)) << b << false;
            QTest::addRow("%s failing", TestDatabase::name(b)) << b << true;
        }
    }
    void stoppedRestoreLeavesTheDatabase()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, fails);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        postDocuments(t.db());
        addManyGoods(t.db());
        const QStringList atBackup = test::dumpAllTables(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("firm.backup"));
        backupTo(t.db(), file);
        changeDocuments(t.db());
        const QStringList changed = test::dumpAllTables(t.db());

        qint64 stoppedAt = 0;
        qint64 stoppedOf = 0;
        const BackupProgress pastTheMiddle = [&](qint64 done, qint64 total) {
            if (stoppedAt > 0 || total <= 0 || done * 10 < total * 6)
                return true;
            stoppedAt = done;
            stoppedOf = total;
            if (fails)
                throw DatabaseError(QStringLiteral("disk full"));
            return false;
        };
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, restoreBackup(t.url(), file, pastTheMiddle));
        } else {
            QVERIFY(!restoreBackup(t.url(), file, pastTheMiddle));
        }
        QVERIFY(stoppedAt > 0);
        QVERIFY(stoppedAt < stoppedOf);
        // SQLite: past the copy beside the database, into the pages over it.
        QVERIFY(backend != Backend::SQLite || stoppedAt > QFileInfo(file).size());
        QCOMPARE(test::dumpAllTables(*t.connectAgain()), changed);
        QCOMPARE(test::dumpAllTables(t.db()), changed);
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("firm.backup")});
        if (backend == Backend::SQLite)
            QVERIFY(!QFileInfo::exists(t.url().path + QStringLiteral(".restore")));

        QVERIFY(restoreBackup(t.url(), file, [](qint64, qint64) { return true; }));
        QCOMPARE(test::dumpAllTables(*t.connectAgain()), atBackup);
    }

    // A backup holds the database as it was when it started, while another
    // workstation posts without waiting for it; restored into a place where
    // no database was, it makes one.
    void backupWhileAnotherWorkstationPosts()
    {
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Demo);
        postDocuments(t.db());
        // Goods enough for a backup of several steps.
        t->exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                               "where i < 4000) insert into dbBarang(KODEBRG, NAMABRG) "
                               "select 'GEN-' || i, 'Barang generik nomor ' || i from n"));
        const QStringList atStart = test::dumpAllTables(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("firm.db"));
        const std::unique_ptr<BackupJob> job = BackupJob::start(t.db(), file);
        QVERIFY(!job->step());
        QVERIFY(job->done() > 0);
        QVERIFY(job->done() < job->total());
        const std::unique_ptr<Database> other = t.connectAgain();
        other->setBusyTimeout(0);
        changeDocuments(*other);
        QVERIFY(!QFileInfo::exists(file));
        while (!job->step()) {
        }
        QCOMPARE(job->done(), job->total());

        ConnectionUrl fresh;
        fresh.path = dir.filePath(QStringLiteral("new/firm.db"));
        restoreBackup(fresh, file);
        Database restored(fresh);
        QCOMPARE(test::dumpAllTables(restored), atStart);
        QVERIFY(test::dumpAllTables(*other) != atStart);
    }

    // Nothing is changed by a backup that cannot be restored here.
    void restoreRefuses_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s newer schema", TestDatabase::name(b)) << b << "newer"
                                                                    << "newer than this program";
            QTest::addRow("%s not a backup", TestDatabase::name(b))
                << b << "text"
                << "is not a backup of a stok database";
            QTest::addRow("%s not a stok database", TestDatabase::name(b))
                << b << "foreign"
                << "is not a backup of a stok database";
            // Cut short: refused by the check or by the restore, whichever meets it.
            QTest::addRow("%s damaged", TestDatabase::name(b)) << b << "damaged"
                                                               << "";
        }
        if (TestDatabase::backends().size() > 1)
            QTest::addRow("postgresql into sqlite") << Backend::SQLite << "other backend"
                                                    << "it restores only into a PostgreSQL";
    }
    void restoreRefuses()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("backup"));
        if (kind == u"newer") {
            TestDatabase source(backend, TestDatabase::Content::Firm);
            source->exec(QStringLiteral("insert into schema_version(version, name, applied_at) "
                                        "values (:0, 'future', '2030-01-01 00:00:00')"),
                         {source->latestSchemaVersion() + 1});
            backupTo(source.db(), file);
            QCOMPARE(inspectBackup(file).schemaVersion, source->latestSchemaVersion() + 1);
        } else if (kind == u"text") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("SQLite format 3 is what this text says\n");
        } else if (kind == u"damaged") {
            TestDatabase source(backend, TestDatabase::Content::Demo);
            backupTo(source.db(), file);
            QFile f(file);
            QVERIFY(f.resize(f.size() / 2));
        } else if (kind == u"foreign") {
            test::EmptyDatabase empty(backend);
            const std::unique_ptr<Database> db = empty.open();
            db->exec(QStringLiteral("create table notes (line varchar(20))"));
            backupTo(*db, file);
        } else {
            TestDatabase source(Backend::PostgreSQL, TestDatabase::Content::Firm);
            backupTo(source.db(), file);
        }
        TestDatabase target(backend, TestDatabase::Content::Demo);
        postDocuments(target.db());
        const QStringList before = test::dumpAllTables(target.db());
        try {
            restoreBackup(target.url(), file);
            QFAIL("the restore was not refused");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(test::dumpAllTables(*target.connectAgain()), before);
        QVERIFY(!QFileInfo::exists(target.url().path + QStringLiteral(".restore")));
    }

    // A backup of an older schema is brought to this program's after the
    // restore: SA gains the backup entry, and the rows below it move on for
    // every user.
    void olderBackupIsMigrated_data() { test::addBackendRows(); }
    void olderBackupIsMigrated()
    {
        QFETCH(Backend, backend);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("older"));
        {
            test::EmptyDatabase older(backend);
            const std::unique_ptr<Database> db = older.open();
            addOlderFirm(*db);
            backupTo(*db, file);
        }
        QCOMPARE(inspectBackup(file).schemaVersion, kBeforeBackupMenu);
        TestDatabase target(backend, TestDatabase::Content::Demo);
        const RestoreResult result = restoreBackup(target.url(), file).value();
        QCOMPARE(result.backupSchema, kBeforeBackupMenu);
        const std::unique_ptr<Database> db = target.connectAgain();
        QCOMPARE(result.schema, db->latestSchemaVersion());
        QCOMPARE(db->schemaVersion(), db->latestSchemaVersion());
        db->checkSchema();
        // As a new firm has it.
        TestDatabase fresh(backend, TestDatabase::Content::Firm);
        QCOMPARE(fileMenu(*db, QStringLiteral("SA")), fileMenu(fresh.db(), QStringLiteral("SA")));
        QVERIFY(fileMenu(*db, QStringLiteral("SA")).contains(QStringLiteral("0105 Backup Data 7")));
        QCOMPARE(fileMenu(*db, QStringLiteral("BUDI")),
                 QStringList({QStringLiteral("01 File 0"), QStringLiteral("0106 - 0"),
                              QStringLiteral("0108 Keluar 4")}));
        // The demo firm that was there is gone.
        QVERIFY(db->query(QStringLiteral("select 1 from dbBarang")).isEmpty());
    }

    // The folder keeps the newest N backups of this database, each named by
    // its time and schema; other files stay.
    void rotationKeepsTheNewest_data() { test::addBackendRows(); }
    void rotationKeepsTheNewest()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        QTemporaryDir dir;
        const BackupSettings settings{dir.path(), 3};
        for (const char *name : {"notes.txt", "other-20070101-000000-schema9.db"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString base = backend == Backend::SQLite ? QFileInfo(t.url().path).completeBaseName()
                                                        : t.url().database;
        const QString schema = QStringLiteral("-schema%1").arg(t->latestSchemaVersion());
        const QString ext =
            backend == Backend::SQLite ? QStringLiteral(".db") : QStringLiteral(".dump");
        // Out of order in time, and twice in one second.
        const QDateTime times[] = {
            QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
            QDateTime(QDate(2026, 11, 30), QTime(23, 0)),
            QDateTime(QDate(2026, 12, 2), QTime(8, 0)),
            QDateTime(QDate(2026, 12, 2), QTime(8, 0)),
            QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
        };
        QStringList made;
        for (const QDateTime &at : times) {
            Clock::set([at] { return at; });
            made << QFileInfo(backupIntoFolder(t.db(), settings)).fileName();
        }
        QCOMPARE(made.at(2), base + QStringLiteral("-20261202-080000") + schema + ext);
        QCOMPARE(made.at(3),
                 base + QStringLiteral("-20261202-080000") + schema + QStringLiteral("-2") + ext);
        QStringList expected{
            QStringLiteral("notes.txt"), QStringLiteral("other-20070101-000000-schema9.db"),
            base + QStringLiteral("-20261201-100000") + schema + ext, made.at(2), made.at(3)};
        expected.sort();
        QCOMPARE(filesIn(dir.path()), expected);
        for (const QString &name : filesIn(dir.path()))
            if (name.startsWith(base))
                QCOMPARE(inspectBackup(dir.filePath(name)).schemaVersion, t->latestSchemaVersion());
    }

    // Where the backups go and how many stay, from the environment.
    void settingsFromTheEnvironment()
    {
        // No settings file of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        ConnectionUrl url;
        url.path = QStringLiteral("/data/firm/stok.db");
        qputenv("STOK_BACKUP_DIR", "/elsewhere/backups");
        qputenv("STOK_BACKUP_KEEP", "4");
        BackupSettings s = BackupSettings::load(url);
        QCOMPARE(s.folder, QStringLiteral("/elsewhere/backups"));
        QCOMPARE(s.keep, 4);
        qputenv("STOK_BACKUP_KEEP", "0");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, BackupSettings::load(url));
        qunsetenv("STOK_BACKUP_KEEP");
        qunsetenv("STOK_BACKUP_DIR");
        s = BackupSettings::load(url);
        QCOMPARE(s.folder, QStringLiteral("/data/firm/backups"));
        QCOMPARE(s.keep, 10);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
