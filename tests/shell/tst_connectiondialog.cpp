// "Koneksi Database" driven by keys: what it saves is what the program reads
// at its next start, the password only ever in ~/.pgpass (or typed at
// start), and "Tes Koneksi" says whether the chosen database answers.

#include "database/database.h"
#include "guitest.h"
#include "recordingmessages.h"
#include "shell/connectiondialog.h"
#include "shell/connectionsettings.h"
#include "shell/dialogrunner.h"
#include "shell/logfile.h"
#include "shell/preferences.h"
#include "shell/preferencesdialog.h"
#include "core/format.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::focusName;
using stok::test::key;
using stok::test::mnemonic;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;
using stok::test::type;

namespace {

// Where the fields go: a name, then Enter to the next field.
struct Server
{
    QString host;
    QString port;
    QString database;
    QString user;
};

Server serverOf(const ConnectionUrl &url)
{
    return {url.host, QString::number(url.port), url.database, url.user};
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

} // namespace

class TestConnectionDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_typedAtStart; // what the start-up password prompt is given

    QString settingsPath() const
    {
        return m_home.filePath(QStringLiteral(".config/stok/stok.ini"));
    }
    QString pgpass() const { return m_home.filePath(QStringLiteral(".pgpass")); }

    // Opens the dialog as the menu does and waits until it has the keyboard.
    std::unique_ptr<ConnectionDialog> open(RecordingMessages &messages)
    {
        const ConnectionUrl inUse{.backend = Backend::SQLite,
                                  .path = m_home.filePath(QStringLiteral("in-use.db"))};
        auto dialog = std::make_unique<ConnectionDialog>(messages, inUse);
        test::activate(dialog.get());
        return dialog;
    }

    // Alt+P, then the server's fields in order, each left with Enter.
    static void typeServer(const Server &server, const QString &password)
    {
        mnemonic(Qt::Key_P);
        QCOMPARE(focusName(), QStringLiteral("Postgresql"));
        key(Qt::Key_Tab);
        for (const QString &text :
             {server.host, server.port, server.database, server.user, password}) {
            type(text);
            key(Qt::Key_Return);
        }
        QCOMPARE(focusName(), QStringLiteral("SimpanPgpass"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Settings, ~/.pgpass and the log of this test only.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
        qputenv("XDG_STATE_HOME", m_home.filePath(QStringLiteral("state")).toUtf8());
        qunsetenv("PGPASSFILE");
        qunsetenv("STOK_DATABASE");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral(".config")));
        installLog();
    }

    void init()
    {
        QFile::remove(settingsPath());
        QFile::remove(pgpass());
        DialogRunner::setHook([this](QDialog &d) {
            if (auto *files = qobject_cast<QFileDialog *>(&d)) {
                files->selectFile(m_home.filePath(QStringLiteral("chosen.db")));
                return int(QDialog::Accepted);
            }
            if (auto *asked = qobject_cast<QInputDialog *>(&d)) {
                asked->setTextValue(m_typedAtStart);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }

    void cleanup() { DialogRunner::setHook({}); }

    // An SQLite file chosen with "Cari..." is saved as the URL the program
    // reads at start.
    void savesSqliteFile()
    {
        writeFile(m_home.filePath(QStringLiteral("chosen.db")), QString());
        RecordingMessages messages;
        auto dialog = open(messages);
        QVERIFY(
            dialog->findChild<QLabel *>(QStringLiteral("FileLog"))->text().contains(logFilePath()));
        mnemonic(Qt::Key_Q);
        mnemonic(Qt::Key_C);
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("File"))->text(),
                 m_home.filePath(QStringLiteral("chosen.db")));
        mnemonic(Qt::Key_S);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Koneksi database disimpan. Koneksi baru dipakai saat "
                                            "program dibuka lagi.")});
        QCOMPARE(chooseConnectionUrl(QString()),
                 QStringLiteral("sqlite:") + m_home.filePath(QStringLiteral("chosen.db")));
        QVERIFY(!QFile::exists(pgpass()));
    }

    // A server saved with its password in ~/.pgpass: the URL holds none, the
    // line of the same host, port, database and user is replaced where it
    // stood (never a second one), other lines stay, and the file is its
    // owner's alone.
    void savesServerWithPgpass_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString line = QStringLiteral("db.firma:5433:stok:kasir:");
        const QString written = line + QStringLiteral("rah\\:asia\\\\1");
        QTest::newRow("no file") << QString() << written + u'\n';
        QTest::newRow("other lines kept")
            << QStringLiteral("# firm\nlain:5432:*:x:y\n")
            << QStringLiteral("# firm\nlain:5432:*:x:y\n") + written + u'\n';
        QTest::newRow("same line replaced in place, once")
            << QStringLiteral("a:1:b:c:d\n") + line + QStringLiteral("lama\nz:1:b:c:d\n") + line +
                   QStringLiteral("lama2\n")
            << QStringLiteral("a:1:b:c:d\n") + written + QStringLiteral("\nz:1:b:c:d\n");
        QTest::newRow("another user's line kept")
            << QStringLiteral("db.firma:5433:stok:admin:x\n")
            << QStringLiteral("db.firma:5433:stok:admin:x\n") + written + u'\n';
    }
    void savesServerWithPgpass()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        if (!before.isEmpty()) {
            writeFile(pgpass(), before);
            QFile::setPermissions(pgpass(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        const QString password = QStringLiteral("rah:asia\\1");
        RecordingMessages messages;
        auto dialog = open(messages);
        typeServer({QStringLiteral("db.firma"), QStringLiteral("5433"), QStringLiteral("stok"),
                    QStringLiteral("kasir")},
                   password);
        mnemonic(Qt::Key_S);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(chooseConnectionUrl(QString()),
                 QStringLiteral("postgresql://kasir@db.firma:5433/stok"));
        QCOMPARE(readAll(pgpass()), after);
        QCOMPARE(QFile::permissions(pgpass()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser);
        QVERIFY(!asksPasswordAtStart(chooseConnectionUrl(QString())));
        QVERIFY(!readAll(settingsPath()).contains(QStringLiteral("asia")));
    }

    // "Tanya saat program mulai": nothing is written anywhere but the URL and
    // the choice; at start the password is asked for and given to the
    // connection only.
    void savesServerAskedAtStart()
    {
        RecordingMessages messages;
        auto dialog = open(messages);
        typeServer({QStringLiteral("db.firma"), QStringLiteral("5432"), QStringLiteral("stok"),
                    QStringLiteral("kasir")},
                   QStringLiteral("rahasia9"));
        mnemonic(Qt::Key_N);
        mnemonic(Qt::Key_S);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const QString url = chooseConnectionUrl(QString());
        QCOMPARE(url, QStringLiteral("postgresql://kasir@db.firma:5432/stok"));
        QVERIFY(!QFile::exists(pgpass()));
        QVERIFY(!readAll(settingsPath()).contains(QStringLiteral("rahasia9")));
        m_typedAtStart = QStringLiteral("rahasia9");
        QCOMPARE(startPassword(url, *ConnectionUrl::parse(url)), m_typedAtStart);
        // Only for the URL saved: another one given on the command line is
        // opened as it always was.
        const QString other = QStringLiteral("postgresql://kasir@lain:5432/stok");
        QCOMPARE(startPassword(other, *ConnectionUrl::parse(other)), QString());
        // Opening the dialog again shows the choice as saved.
        auto again = open(messages);
        QVERIFY(again->findChild<QWidget *>(QStringLiteral("TanyaPassword"))
                    ->property("checked")
                    .toBool());
        QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("Host"))->text(),
                 QStringLiteral("db.firma"));
        QVERIFY(again->findChild<QLineEdit *>(QStringLiteral("Password"))->text().isEmpty());
    }

    // The password typed at start reaches the connection, and the
    // connection keeps it for opening again, not the URL.
    void passwordReachesConnection()
    {
        if (!TestDatabase::backends().contains(Backend::PostgreSQL))
            QSKIP("needs STOK_TEST_PG_URL");
        const TestDatabase t(Backend::PostgreSQL, TestDatabase::Content::Schema);
        Database db(t.url(), Database::OpenMode::MustExist, QStringLiteral("rahasia9"));
        QCOMPARE(db.handle().password(), QStringLiteral("rahasia9"));
        QVERIFY(!db.url().toString().contains(QStringLiteral("rahasia9")));
    }

    // A field left empty is refused with the caret on it; nothing is saved.
    void missingFieldIsRefused()
    {
        RecordingMessages messages;
        auto dialog = open(messages);
        typeServer({QStringLiteral("db.firma"), QStringLiteral("5432"), QString(),
                    QStringLiteral("kasir")},
                   QString());
        mnemonic(Qt::Key_S);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Database harus di isi !")});
        QCOMPARE(focusName(), QStringLiteral("NamaDatabase"));
        QVERIFY(dialog->isVisible());
        QVERIFY(!QFile::exists(settingsPath()));
    }

    // "Tes Koneksi" opens what the fields name and says how it went; the
    // server's own words when it did not, and those are in the log too.
    void testButton_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("closedPort");
        QTest::newRow("sqlite") << Backend::SQLite << false;
        if (TestDatabase::backends().contains(Backend::PostgreSQL)) {
            QTest::newRow("postgresql") << Backend::PostgreSQL << false;
            QTest::newRow("postgresql, closed port") << Backend::PostgreSQL << true;
        }
    }
    void testButton()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, closedPort);
        const TestDatabase t(backend, TestDatabase::Content::Schema);
        RecordingMessages messages;
        auto dialog = open(messages);
        if (backend == Backend::SQLite) {
            mnemonic(Qt::Key_Q);
            key(Qt::Key_Tab);
            type(t.url().path);
        } else {
            Server server = serverOf(t.url());
            // Port 1 of the loopback: nothing listens there.
            if (closedPort)
                server.port = QStringLiteral("1");
            typeServer(server, QString());
        }
        mnemonic(Qt::Key_T);
        QCOMPARE(messages.entries().size(), 1);
        const RecordingMessages::Entry told = messages.entries().first();
        if (!closedPort) {
            QCOMPARE(told.text, QStringLiteral("Koneksi berhasil."));
            QCOMPARE(told.icon, Messages::Icon::Information);
        } else {
            QCOMPARE(told.icon, Messages::Icon::Error);
            QVERIFY2(told.text.startsWith(QStringLiteral("Koneksi gagal:\n")),
                     qPrintable(told.text));
            QVERIFY2(told.text.contains(t.url().host), qPrintable(told.text));
            const QString log = readAll(logFilePath());
            // The driver's account before it, the message as shown.
            QVERIFY2(log.contains(QStringLiteral("cannot connect to %1@%2:1/%3")
                                      .arg(t.url().user, t.url().host, t.url().database)),
                     qPrintable(log));
            QVERIFY2(log.contains(QStringLiteral("error stok.messages: Koneksi gagal:")),
                     qPrintable(log));
        }
        // Testing saves nothing.
        QVERIFY(dialog->isVisible());
        QVERIFY(!QFile::exists(settingsPath()));
    }

    // "Bahasa dan Format" by keys: what it saves is what the next start
    // applies; a value typed into the file by hand survives a save.
    void languageAndFormat_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("formatDowns");
        QTest::addColumn<QString>("savedFormat");
        QTest::addRow("nothing stored, English numbers") << QString() << 1 << "en_US";
        QTest::addRow("hand-typed format kept") << "de_DE" << 0 << "de_DE";
    }
    void languageAndFormat()
    {
        QFETCH(QString, stored);
        QFETCH(int, formatDowns);
        QFETCH(QString, savedFormat);
        if (!stored.isEmpty())
            writeFile(settingsPath(), QStringLiteral("[format]\nlocale=%1\n").arg(stored));
        RecordingMessages messages;
        PreferencesDialog dialog(messages);
        test::activate(&dialog);
        QCOMPARE(focusName(), QStringLiteral("Bahasa"));
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("Bahasa"))->currentText(),
                 QStringLiteral("Indonesia"));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("FormatAngka"));
        for (int i = 0; i < formatDowns; ++i)
            key(Qt::Key_Down);
        mnemonic(Qt::Key_S);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(messages.last(),
                 QStringLiteral("Bahasa dan format angka dipakai saat program dibuka lagi."));
        {
            const QSettings saved(settingsPath(), QSettings::IniFormat);
            QCOMPARE(saved.value(QStringLiteral("ui/language")).toString(), QStringLiteral("en"));
            QCOMPARE(saved.value(QStringLiteral("format/locale")).toString(), savedFormat);
        }
        applyUserSettings();
        const QString menuText = QCoreApplication::translate("stok::Menu", "Koneksi Database");
        const QString amount =
            format::number(*Fixed4::parse(u"1234.5"), u",0.00", format::numberLocale());
        setLanguage(QStringLiteral("id"));
        format::setNumberLocale(format::numberLocaleFromSetting({}));
        QCOMPARE(menuText, QStringLiteral("Database Connection"));
        QCOMPARE(amount,
                 savedFormat == u"en_US" ? QStringLiteral("1,234.50") : QStringLiteral("1.234,50"));
    }
};

STOK_TEST_MAIN(TestConnectionDialog)
#include "tst_connectiondialog.moc"
