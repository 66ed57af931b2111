// The log a user sends: errors shown with the database's own account of
// them, lost and regained connections, no password, and a size it keeps.

#include "database/database.h"
#include "recordingmessages.h"
#include "shell/logfile.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the installed log gained since it was made.
class LogTail
{
public:
    LogTail()
        : m_from(QFileInfo(logFilePath()).size())
    {}
    QString text() const { return readAll(logFilePath()).mid(m_from); }

private:
    qint64 m_from;
};

} // namespace

Q_DECLARE_METATYPE(stok::Messages::Icon)

class TestLogFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_state;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_state.isValid());
        qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
        installLog();
    }

    void pathFollowsStateHome()
    {
        QCOMPARE(logFilePath(), m_state.filePath(QStringLiteral("stok/stok.log")));
    }

    // Past the limit the file moves to stok.log.1 and so on; the oldest
    // beyond stok.log.4 goes. No file grows past the limit, and read from
    // the oldest kept to the newest the records follow each other.
    void rotatesAtLimit()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stok.log"));
        const auto record = [](int n) {
            return QStringLiteral("record %1").arg(n, 2, 10, QChar(u'0'));
        };
        LogFile probe(dir.filePath(QStringLiteral("probe.log")));
        QVERIFY(probe.append(QStringLiteral("info stok.test"), record(0)));
        const qint64 size = QFileInfo(dir.filePath(QStringLiteral("probe.log"))).size();
        // Two records to a file.
        LogFile log(path, 2 * size + size / 2);
        for (int n = 1; n <= 12; ++n)
            QVERIFY(log.append(QStringLiteral("info stok.test"), record(n)));

        QStringList files{path + QStringLiteral(".4"), path + QStringLiteral(".3"),
                          path + QStringLiteral(".2"), path + QStringLiteral(".1"), path};
        QVERIFY(!QFile::exists(path + QStringLiteral(".5")));
        QString all;
        for (const QString &file : files) {
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QVERIFY(QFileInfo(file).size() <= 2 * size + size / 2);
            all += readAll(file);
        }
        static const QRegularExpression recordText(QStringLiteral("record (\\d\\d)"));
        QList<int> order;
        for (const auto &m : recordText.globalMatch(all))
            order.append(m.captured(1).toInt());
        QCOMPARE(order, (QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    }

    // A record starts with its time stamp; a text of several lines stays
    // one record, its further lines indented.
    void recordsAreStamped()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stok.log"));
        LogFile log(path);
        QVERIFY(log.append(QStringLiteral("warning stok.test"), QStringLiteral("satu\ndua")));
        const QStringList lines = readAll(path).split(u'\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(QRegularExpression(
                     QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d) )"
                                    R"(warning stok\.test: satu$)"))
                     .match(lines[0])
                     .hasMatch(),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("    dua"));
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // A password that reaches a text by any way is masked.
    void passwordsAreMasked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("url") << "postgresql://kasir:geheim@db:5432/stok"
                             << "postgresql://kasir:***@db:5432/stok";
        QTest::newRow("option") << "host=db password=geheim dbname=stok"
                                << "host=db password=*** dbname=stok";
        QTest::newRow("environment") << "PGPASSWORD=geheim psql"
                                     << "PGPASSWORD=*** psql";
        QTest::newRow("no password") << "postgresql://kasir@db:5432/stok"
                                     << "postgresql://kasir@db:5432/stok";
    }
    void passwordsAreMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stok.log"));
        QVERIFY(LogFile(path).append(QStringLiteral("info stok.test"), text));
        QVERIFY2(readAll(path).trimmed().endsWith(QStringLiteral(": ") + logged),
                 qPrintable(readAll(path)));
    }

    // Errors and warnings shown are logged as shown; information is not.
    void shownMessagesAreLogged_data()
    {
        QTest::addColumn<Messages::Icon>("icon");
        QTest::addColumn<QString>("logged"); // empty: not logged
        QTest::newRow("error") << Messages::Icon::Error << "error stok.messages: ";
        QTest::newRow("warning") << Messages::Icon::Warning << "warning stok.messages: ";
        QTest::newRow("information") << Messages::Icon::Information << QString();
    }
    void shownMessagesAreLogged()
    {
        QFETCH(Messages::Icon, icon);
        QFETCH(QString, logged);
        const LogTail tail;
        RecordingMessages messages;
        const QString text = QStringLiteral("Kode harus di isi !");
        if (icon == Messages::Icon::Error)
            messages.error(text);
        else if (icon == Messages::Icon::Warning)
            messages.warning(text);
        else
            messages.info(text);
        QCOMPARE(messages.texts(), QStringList{text});
        if (logged.isEmpty())
            QCOMPARE(tail.text(), QString());
        else
            QVERIFY2(tail.text().contains(logged + text + u'\n'), qPrintable(tail.text()));
    }

    // A refused statement shown to the user: the log holds the database's
    // whole account (its code, its text and the statement) before the
    // message the user saw.
    void errorShownWithItsDetail_data() { test::addBackendRows(); }
    void errorShownWithItsDetail()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        const QString insert =
            QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values (:0, :1)");
        t->exec(insert, {QStringLiteral("G1"), QStringLiteral("satu")});
        const LogTail tail;
        RecordingMessages messages;
        const QString failed = QStringLiteral("Proses Gagal !, ");
        try {
            t->exec(insert, {QStringLiteral("G1"), QStringLiteral("lagi")});
            QFAIL("a second G1 was taken");
        } catch (const DatabaseError &e) {
            messages.error(failed + e.message());
        }
        const QString log = tail.text();
        // SQLite's extended code of a primary key, PostgreSQL's SQLSTATE.
        const QString code =
            backend == Backend::SQLite ? QStringLiteral("1555") : QStringLiteral("23505");
        const qsizetype detail = log.indexOf(QStringLiteral("warning stok.database: code ") + code);
        QVERIFY2(detail >= 0, qPrintable(log));
        const qsizetype statement = log.indexOf(QStringLiteral("statement: insert into dbGroup"));
        const qsizetype shown = log.indexOf(QStringLiteral("error stok.messages: ") +
                                            messages.last().section(u'\n', 0, 0));
        QVERIFY2(detail < statement && statement < shown, qPrintable(log));
        // The values are bound, never part of the statement.
        QVERIFY(!log.contains(QStringLiteral("lagi")));
    }

    // A connection the server cut is logged as lost and then as opened
    // again, with where it goes.
    void reconnectIsLogged()
    {
        if (!TestDatabase::backends().contains(Backend::PostgreSQL))
            QSKIP("needs STOK_TEST_PG_URL");
        TestDatabase t(Backend::PostgreSQL, TestDatabase::Content::Schema);
        Database &db = t.db();
        const auto admin = t.connectAgain();
        const qint64 pid =
            db.query(QStringLiteral("select pg_backend_pid() as pid")).integer(0, u"pid");
        const LogTail tail;
        admin->query(QStringLiteral("select pg_terminate_backend(:0)"), {pid});
        QCOMPARE(db.query(QStringLiteral("select 1 as n")).integer(0, u"n"), 1);
        const ConnectionUrl url = t.url();
        const QString where =
            QStringLiteral("%1@%2:%3/%4").arg(url.user, url.host).arg(url.port).arg(url.database);
        const QString log = tail.text();
        const qsizetype lost = log.indexOf(
            QStringLiteral("warning stok.connection: connection to %1 lost: ").arg(where));
        const qsizetype again = log.indexOf(
            QStringLiteral("info stok.connection: connection to %1 opened again").arg(where));
        QVERIFY2(lost >= 0 && again > lost, qPrintable(log));
    }
};

STOK_TEST_MAIN(TestLogFile)
#include "tst_logfile.moc"
