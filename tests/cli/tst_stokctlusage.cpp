// What stokctl says about itself, and the database it takes from a path.
#include "database/database.h"
#include "stokctlrun.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

using Result = test::StokctlResult;

// Every command stokctl knows.
const QStringList commands{
    QStringLiteral("init"),   QStringLiteral("upgrade"),  QStringLiteral("version"),
    QStringLiteral("call"),   QStringLiteral("report"),   QStringLiteral("tax-invoices"),
    QStringLiteral("check"),  QStringLiteral("generate"), QStringLiteral("recalc"),
    QStringLiteral("backup"), QStringLiteral("restore"),  QStringLiteral("user"),
};

// The program itself, for what only a process shows: its standard error
// and whether that is a terminal.
QProcess *startStokctl(QObject *parent, const QStringList &args,
                       const QProcessEnvironment &environment)
{
    // The process is parented to the caller's object, so Qt deletes it along with that object;
    // start only launches it, so the caller must wait for it, as finished does.
    auto *p = new QProcess(parent);
    p->setProcessEnvironment(environment);
    // STOKCTL_PATH has to expand to a string literal, because QStringLiteral accepts nothing else.
    p->start(QStringLiteral(STOKCTL_PATH), args);
    return p;
}

// Collects the exit code and both streams only after the process has ended, so the two channels
// are read whole and never interleaved.
Result finished(QProcess *p)
{
    // waitForFinished gives up after 120000 ms, or at once if the process never started. Either
    // way the result is code -1, empty output and a message in place of standard error, so a hang
    // fails a comparison instead of blocking the run.
    if (!p->waitForFinished(120000))
        return {-1, QString(), QStringLiteral("stokctl did not finish")};
    return {p->exitCode(), QString::fromUtf8(p->readAllStandardOutput()),
            QString::fromUtf8(p->readAllStandardError())};
}

// As cron or ssh start a command: no session variables.
QProcessEnvironment bareEnvironment()
{
    // Starts from an empty environment rather than a copy of this one, so every variable outside
    // the list below is absent for the child.
    QProcessEnvironment env;
    const QProcessEnvironment here = QProcessEnvironment::systemEnvironment();
    // Only these five names are carried over, and each only when it is set here; a missing one
    // stays missing rather than being set empty.
    for (const char *keep : {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LANG"}) {
        const QString name = QString::fromLatin1(keep);
        if (here.contains(name))
            env.insert(name, here.value(name));
    }
    return env;
}

} // namespace

// Most checks run stokctl through test::runStokctl. A real QProcess is used only where the exact
// environment and the whole of standard error matter. Each _data function fills the rows for the
// slot of the same name.
class TestStokctlUsage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program's help and version need nothing; unknown words say where
    // to look and fail as wrong usage.
    void programHelpAndVersion_data()
    {
        // The out and err columns are regular expressions. "^$" accepts an empty stream, and also
        // a lone trailing newline, since PCRE's $ may match before a final newline.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out"); // a pattern
        QTest::addColumn<QString>("err"); // a pattern
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                                << "^Usage: stokctl \\[OPTION\\]\\.\\.\\. COMMAND"
                                << "^$";
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0
                            << "^Usage: stokctl \\[OPTION\\]\\.\\.\\. COMMAND"
                            << "^$";
        QTest::newRow("help") << QStringList{QStringLiteral("help")} << 0 << "^Usage: stokctl"
                              << "^$";
        // For example "stokctl 1.4.0\n" passes, while a version with a fourth part or any trailing
        // words fails.
        QTest::newRow("--version")
            << QStringList{QStringLiteral("--version")} << 0 << "^stokctl \\d+\\.\\d+\\.\\d+\\n$"
            << "^$";
        // --version still succeeds after --database names a path that does not exist, so printing
        // the version must not depend on opening that database.
        QTest::newRow("after the database")
            << QStringList{QStringLiteral("--database"), QStringLiteral("/nowhere/x.db"),
                           QStringLiteral("--version")}
            << 0 << "^stokctl \\d"
            << "^$";
        // With no arguments at all, the call is wrong usage: exit 2, nothing on standard output,
        // and a hint on standard error.
        QTest::newRow("nothing") << QStringList{} << 2 << "^$"
                                 << "Try \"stokctl --help\"";
        // The pattern requires the hint on the line directly after the complaint.
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << "^$"
                                         << "unknown command frobnicate\\nTry";
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--verbose")} << 2 << "^$"
                                        << "unknown option --verbose\\nTry";
    }
    void programHelpAndVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Result r = test::runStokctl(args);
        QCOMPARE(r.code, code);
        // On a mismatch the actual stream is printed, so a changed message shows in the test log.
        QVERIFY2(QRegularExpression(out).match(r.out).hasMatch(), qPrintable(r.out));
        QVERIFY2(QRegularExpression(err).match(r.err).hasMatch(), qPrintable(r.err));
    }

    // The program's help names every command with its synopsis and summary.
    void helpNamesEveryCommand()
    {
        const Result r = test::runStokctl({QStringLiteral("--help")});
        // Each command must start a line, indented by two spaces, and be followed by a space or a
        // newline. "\n  check " matches, but "\n  checker" or a name found mid-line does not.
        for (const QString &c : commands)
            QVERIFY2(
                QRegularExpression(QStringLiteral("\n  %1[ \n]").arg(c)).match(r.out).hasMatch(),
                qPrintable(c));
        QVERIFY(r.out.contains(QStringLiteral("Exit status:")));
        // The exit-status section must also document the special code 3 of version.
        QVERIFY(r.out.contains(QStringLiteral("3 (version) an upgrade is pending")));
    }

    // Each command's help, asked in every way, opens no database and makes none.
    void commandHelpNeedsNoDatabase_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        for (const QString &c : commands) {
            // Help for report is checked against its own lowercase "usage: report". Every other
            // command is checked against the common header followed by its name.
            const QString usage = c == u"report"
                                      ? QStringLiteral("usage: report")
                                      : QStringLiteral("Usage: stokctl [OPTION]... ") + c;
            // There are three rows for each of the twelve commands, 36 in all, plus the three
            // special rows below.
            QTest::addRow("%s --help", qPrintable(c))
                << QStringList{c, QStringLiteral("--help")} << usage;
            QTest::addRow("%s -h", qPrintable(c)) << QStringList{c, QStringLiteral("-h")} << usage;
            QTest::addRow("help %s", qPrintable(c))
                << QStringList{QStringLiteral("help"), c} << usage;
        }
        // --help still wins when it comes after an option and its value. The output must then
        // continue with recalc's option synopsis.
        QTest::newRow("recalc, help after an option")
            << QStringList{QStringLiteral("recalc"), QStringLiteral("--from"),
                           QStringLiteral("2007-01"), QStringLiteral("--help")}
            << "Usage: stokctl [OPTION]... recalc --from";
        // Help after a user action and a name must show the user command's whole help, which
        // contains the passwd example.
        QTest::newRow("user, help after the action")
            << QStringList{QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("KASIR"),
                           QStringLiteral("--help")}
            << "user passwd SA";
        // The expected text keeps the procedure name exactly as it was typed, in mixed case.
        QTest::newRow("a procedure's help")
            << QStringList{QStringLiteral("call"), QStringLiteral("Sp_Grp"), QStringLiteral("-h")}
            << "Usage: stokctl [OPTION]... call Sp_Grp";
    }
    void commandHelpNeedsNoDatabase()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        // QTemporaryDir removes itself at the end of the scope. The database path points into a
        // folder, typo, that does not exist.
        QTemporaryDir home;
        const QString path = home.filePath(QStringLiteral("typo/stok.db"));
        const Result r = test::runStokctl(
            QStringList{QStringLiteral("--database"), QStringLiteral("sqlite:") + path} + args);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(r.err, QString());
        QVERIFY2(r.out.contains(says), qPrintable(r.out));
        // The typo folder must still be absent afterwards: asking for help neither opened the
        // database nor created its parent directory.
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
    }

    // A procedure's help: each parameter by name, type and width, in order,
    // and the rights that let a user run it.
    void callHelpListsParameters_data()
    {
        QTest::addColumn<QString>("procedure");
        // Each search starts where the previous match began, not where it ended. So the lines must
        // appear in order, but two entries that match at the same place still pass.
        QTest::addColumn<QStringList>("lines"); // in this order
        QTest::newRow("master record")
            << "sp_grp"
            << QStringList{QStringLiteral("It writes"), QStringLiteral("  11  Group\n"),
                           QStringLiteral("  Choice   text(1)\n"),
                           QStringLiteral("  KodeGrp  text(20)\n"),
                           QStringLiteral("  NamaGrp  text(100)\n")};
        QTest::newRow("purchase line")
            << "sp_Blr"
            << QStringList{QStringLiteral("  21  Pembelian, when Kodet=BL\n"),
                           QStringLiteral("  23  Retur Pembelian, when Kodet=BR\n"),
                           QStringLiteral("decimal(18,"), QStringLiteral("datetime"),
                           QStringLiteral("the signed-in user, whatever is given")};
        QTest::newRow("report") << "sp_reportJual"
                                << QStringList{QStringLiteral("It only reads: no user signs in.")};
    }
    void callHelpListsParameters()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, lines);
        const Result r =
            test::runStokctl({QStringLiteral("--database"), QStringLiteral("sqlite:/nowhere/x.db"),
                              QStringLiteral("call"), procedure, QStringLiteral("--help")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        qsizetype at = 0;
        for (const QString &line : lines) {
            const qsizetype found = r.out.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(line + u'\n' + r.out));
            at = found;
        }
        // Asked without --database, an unknown procedure must exit 1 and name itself in the error,
        // rather than print help and exit 0.
        const Result unknown = test::runStokctl(
            {QStringLiteral("call"), QStringLiteral("sp_tidak_ada"), QStringLiteral("--help")});
        QCOMPARE(unknown.code, 1);
        QVERIFY(unknown.err.contains(QStringLiteral("unknown procedure sp_tidak_ada")));
    }

    // A path without a scheme is an SQLite file; a text that only looks
    // like one, or names another scheme, is refused rather than guessed.
    void plainPathIsSqlite_data()
    {
        // %1 is replaced by the temporary folder's path, which lets rows test absolute paths.
        QTest::addColumn<QString>("database"); // %1: the test's folder
        // An empty file means the URL must be refused.
        QTest::addColumn<QString>("file");     // empty: refused
        QTest::addColumn<QString>("err");
        QTest::newRow("relative") << "firm.db"
                                  << "firm.db" << QString();
        QTest::newRow("dot") << "./sub/firm.db"
                             << "sub/firm.db" << QString();
        QTest::newRow("absolute") << "%1/abs.db"
                                  << "abs.db" << QString();
        // After "./", a colon is part of the file name and is not read as a scheme.
        QTest::newRow("colon inside") << "./a:b.db"
                                      << "a:b.db" << QString();
        QTest::newRow("sqlite: keeps its meaning") << "sqlite:%1/s.db"
                                                   << "s.db" << QString();
        // In the C++ literal the backslashes are escaped, so the argument passed is
        // C:\firma\firm.db.
        QTest::newRow("drive letter")
            << "C:\\firma\\firm.db" << QString() << "adalah path drive Windows";
        QTest::newRow("drive letter, slash")
            << "c:/firm.db" << QString() << "adalah path drive Windows";
        // "firm:" looks like a scheme, so the text is refused instead of being taken as a file
        // name.
        QTest::newRow("word and colon") << "firm:2.db" << QString() << "Bukan URL database";
        QTest::newRow("other scheme") << "mysql://db/stok" << QString() << "Bukan URL database";
        // A postgresql URL with a user and a host but no path names no database, so it is refused.
        QTest::newRow("postgres without database")
            << "postgresql://kasir@db.local" << QString() << "tidak menyebut nama database";
    }
    void plainPathIsSqlite()
    {
        QFETCH(QString, database);
        QFETCH(QString, file);
        QFETCH(QString, err);
        QTemporaryDir dir;
        // The current directory is shared by the whole process, so it is saved here and restored
        // before any check. Relative rows are meant to resolve inside the temporary folder.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // The sub folder exists only for the "./sub/firm.db" row; nothing in this test creates
        // missing folders for the URL.
        QDir().mkpath(QStringLiteral("sub"));
        const QString url = database.contains(u"%1") ? database.arg(dir.path()) : database;
        // The admin password goes into a file named pw, which is also the only file allowed to
        // remain after a refused URL.
        QFile pw(dir.filePath(QStringLiteral("pw")));
        QVERIFY(pw.open(QIODevice::WriteOnly));
        pw.write("geheim123\n");
        pw.close();
        const Result init =
            test::runStokctl({QStringLiteral("--database"), url, QStringLiteral("init"),
                              QStringLiteral("--admin-password-file"), pw.fileName()});
        // version runs even for refused rows, but its result is checked only for accepted ones.
        const Result version =
            test::runStokctl({QStringLiteral("--database"), url, QStringLiteral("version")});
        // The directory is restored before the first comparison, so a failed check cannot leave
        // the process inside a folder that is about to be deleted.
        QDir::setCurrent(before);
        if (file.isEmpty()) {
            QCOMPARE(init.code, 1);
            QVERIFY2(init.err.contains(err), qPrintable(init.err));
            // For a refused URL, pw must be the only file in the folder. For example, no stray
            // "firm:2.db" may have been created.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("pw")});
            return;
        }
        QVERIFY2(init.code == 0, qPrintable(init.err));
        QVERIFY2(version.code == 0, qPrintable(version.err));
        QVERIFY(QFile::exists(dir.filePath(file)));
        // The file is reopened directly with an explicit sqlite: scheme and must be at the newest
        // schema, which shows that init built a complete schema at the expected place.
        Database db(*ConnectionUrl::parse(QStringLiteral("sqlite:") + dir.filePath(file)));
        QCOMPARE(db.schemaVersion(), db.latestSchemaVersion());
    }

    // version: 0 when the schema is this program's, 3 when an upgrade is
    // pending, 1 when the schema is newer.
    void versionExitCodes_data()
    {
        QTest::addColumn<Backend>("backend");
        // A change of -1 deletes the newest row, +1 inserts a row one past it, and 0 leaves the
        // table as it is.
        QTest::addColumn<int>("change"); // to the newest schema row's number
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // There are three rows for each backend, covering exit codes 0, 3 and 1.
            QTest::addRow("%s current", n) << b << 0 << 0 << QString();
            QTest::addRow("%s upgrade pending", n) << b << -1 << 3 << "upgrade pending";
            QTest::addRow("%s newer", n) << b << 1 << 1 << "lebih baru dari program ini";
        }
    }
    void versionExitCodes()
    {
        QFETCH(Backend, backend);
        QFETCH(int, change);
        QFETCH(int, code);
        QFETCH(QString, err);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        const int latest = t->latestSchemaVersion();
        // Only the comparisons below rely on this deletion, not the exact number it leaves.
        if (change < 0)
            t->exec(QStringLiteral("delete from schema_version where version=:0"), {latest});
        // With a latest of 12, this inserts row 13. The name and the timestamp only fill the other
        // columns.
        if (change > 0)
            t->exec(QStringLiteral("insert into schema_version(version, name, applied_at) "
                                   "values (:0, 'future', '2030-01-01 00:00:00')"),
                    {latest + change});
        const int schema = t->schemaVersion();
        // These two checks guard the setup: if the change did not move schemaVersion as intended,
        // the test fails here instead of on the exit code.
        QCOMPARE(schema > latest, change > 0);
        QCOMPARE(schema < latest, change < 0);
        const Result r = test::runStokctl(
            {QStringLiteral("--database"), t.url().toString(), QStringLiteral("version")});
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        // Whatever the exit code, the output must give both numbers, for example "schema 11 of
        // 12".
        QVERIFY2(r.out.contains(QStringLiteral("schema %1 of %2").arg(schema).arg(latest)),
                 qPrintable(r.out));
    }

    // Run as cron or ssh run it, the program writes nothing on standard
    // error but what the command says: no warning about the session, no
    // server notice before init refuses a firm or when upgrade finds nothing to do.
    void nothingExtraOnStandardError_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("code");
        // The expected error is compared whole, so any extra line, such as a warning, fails the
        // row.
        QTest::addColumn<QString>("err"); // the whole of it, %1: the URL
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s version", n)
                << b << QStringList{QStringLiteral("version")} << 0 << QString();
            // %1 becomes the URL exactly as it was passed on the command line.
            QTest::addRow("%s init over a firm", n)
                << b << QStringList{QStringLiteral("init")} << 1
                << "error: %1 already holds a stok firm; init makes a new one only (upgrade "
                   "brings an older one up to date)\n";
            QTest::addRow("%s upgrade of a current firm", n)
                << b << QStringList{QStringLiteral("upgrade")} << 0 << QString();
            QTest::addRow("%s report list", n)
                << b << QStringList{QStringLiteral("report"), QStringLiteral("--list")} << 0
                << QString();
        }
    }
    void nothingExtraOnStandardError()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, command);
        QFETCH(int, code);
        QFETCH(QString, err);
        // Content::Firm provides an existing firm, so init must refuse it and upgrade finds
        // nothing to do.
        TestDatabase t(backend, TestDatabase::Content::Firm);
        QProcessEnvironment env = bareEnvironment();
        // This is the only variable added to the bare set, so any command that wants an admin
        // password gets one without a file argument.
        env.insert(QStringLiteral("STOK_ADMIN_PASSWORD"), QStringLiteral("geheim123"));
        // A real process is used here, because only then are the environment and standard error
        // exactly what the child sees and writes.
        const Result r = finished(startStokctl(
            this, QStringList{QStringLiteral("--database"), t.url().toString()} + command, env));
        // The text is compared before the exit code, so a mismatch shows the unexpected message
        // itself.
        QCOMPARE(r.err, err.contains(u"%1") ? err.arg(t.url().toString()) : err);
        QCOMPARE(r.code, code);
    }
};

// This generates main with a QCoreApplication and no GUI, then runs every private slot in order.
QTEST_GUILESS_MAIN(TestStokctlUsage)
#include "tst_stokctlusage.moc"
