// A PostgreSQL server stopped and started under a connection, as happens
// when the firm's server is restarted while workstations are open: what
// fails says so, nothing is half-saved, and the next action after the
// server is back works.

#include "core/clock.h"
#include "guitest.h"
#include "database/database.h"
#include "database/procedures.h"
#include "documents/documents.h"
#include "documents/documentwindow.h"
#include "pgcluster.h"
#include "recordingmessages.h"
#include "testmain.h"
#include "workstation.h"
#include "seed/seed.h"
#include "server/server.h"
#include "shell/dialogrunner.h"
#include "shell/session.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace stok;
using stok::test::focused;
using stok::test::focusName;
using stok::test::key;
using stok::test::PgCluster;
using stok::test::RecordingMessages;
using stok::test::type;

namespace {

struct Failure
{
    DatabaseError::Kind kind;
    QString message;
};

// What `action` threw; nothing when it worked.
std::optional<Failure> failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const DatabaseError &e) {
        return Failure{e.kind(), e.message()};
    }
    return std::nullopt;
}

ProcedureArgs newGroup(const QString &code)
{
    return ProcedureArgs(u"Sp_Grp")
        .set(u"Choice", QStringLiteral("I"))
        .set(u"KodeGrp", code)
        .set(u"NamaGrp", QStringLiteral("grup %1").arg(code));
}

QStringList groups(Database &db)
{
    QStringList codes;
    const RowSet rs = db.query(
        QStringLiteral("select KODEGRP from dbGroup where KODEGRP like 'RC%' order by KODEGRP"));
    for (int r = 0; r < rs.size(); ++r)
        codes.append(rs.text(r, u"KODEGRP"));
    return codes;
}

// The groups this test writes, by their codes "RC...".
QString code(const char *name)
{
    return QStringLiteral("RC") + QLatin1String(name);
}

// What the desk does with the database: writes through a call, a
// transaction of calls, reads, a batch of reads, a cursor. A write adds the
// group `code` (and "code-2" for the transaction).
enum class Action { Call, Transaction, Query, Batch, Cursor, Migrate };

void act(Database &db, Action action, const QString &code)
{
    const QString count = QStringLiteral("select count(*) as n from dbGroup where KODEGRP<>:0");
    switch (action) {
    case Action::Call:
        db.call(newGroup(code));
        break;
    case Action::Transaction: {
        Database::Transaction tx(db);
        db.call(newGroup(code));
        db.call(newGroup(code + QStringLiteral("-2")));
        tx.commit();
        break;
    }
    case Action::Query:
        db.query(count, {code});
        break;
    case Action::Batch:
        db.queries({{count, {code}}, {count, {code}}});
        break;
    case Action::Cursor: {
        QSqlQuery rows = db.cursor(count, {code});
        if (!rows.next())
            throw DatabaseError(QStringLiteral("the cursor gave no row"));
        break;
    }
    case Action::Migrate: // an upgrade started while the server is away
        db.migrate();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestReconnect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (PgCluster::programs().isEmpty())
            QSKIP("no PostgreSQL programs on this system");
        m_cluster = std::make_unique<PgCluster>();
        QVERIFY2(m_cluster->isRunning(), qPrintable(m_cluster->error()));
        server::registerProcedures();
        documents::registerWindows();
        Database admin(m_cluster->url());
        admin.exec(QStringLiteral("create database firm"));
        Database db(firmUrl(QStringLiteral("firm")));
        InitOptions init;
        init.adminPassword = QStringLiteral("rahasia");
        initDatabase(db, init);
        addDemoData(db, 2007, 3);
    }

    void init()
    {
        if (m_cluster && !m_cluster->isRunning())
            QVERIFY2(m_cluster->start(), qPrintable(m_cluster->error()));
    }

    // With the server down every kind of action fails with the clear
    // message, as often as it is tried, and the object stays usable; once
    // the server is back (at the first try or later) the same action works.
    void downServerFailsClearly_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("backAtFirstTry");
        const QList<std::pair<const char *, Action>> actions{
            {"call", Action::Call},     {"transaction", Action::Transaction},
            {"query", Action::Query},   {"batch", Action::Batch},
            {"cursor", Action::Cursor}, {"migrate", Action::Migrate}};
        for (const auto &[name, action] : actions) {
            QTest::addRow("%s, down", name) << action << false;
            QTest::addRow("%s, back", name) << action << true;
        }
    }
    void downServerFailsClearly()
    {
        QFETCH(Action, action);
        QFETCH(bool, backAtFirstTry);
        Database db(freshFirm());
        QStringList told;
        db.setNotifier([&](const QString &message) { told.append(message); });
        act(db, action, code("A"));

        QVERIFY2(m_cluster->stop(), qPrintable(m_cluster->error()));
        if (!backAtFirstTry) {
            for (const char *name : {"B", "C"}) {
                const auto failed = failureOf([&] { act(db, action, code(name)); });
                QVERIFY(failed);
                QCOMPARE(failed->kind, DatabaseError::Kind::Connection);
                QVERIFY2(failed->message.startsWith(QStringLiteral("Database tidak menjawab")),
                         qPrintable(failed->message));
            }
            QCOMPARE(told, QStringList());
        }
        QVERIFY2(m_cluster->start(), qPrintable(m_cluster->error()));
        act(db, action, code("D"));
        QCOMPARE(told, QStringList{
                           QStringLiteral("Hubungan ke database terputus dan sudah dibuka lagi.")});

        QStringList expected;
        if (action == Action::Call)
            expected = QStringList{code("A"), code("D")};
        if (action == Action::Transaction)
            expected = QStringList{code("A"), code("A-2"), code("D"), code("D-2")};
        QCOMPARE(groups(db), expected);
    }

    // A transaction cut by the stop keeps nothing: the statement that meets
    // the stop fails, so does every later one of the same transaction (even
    // with the server back, where it would otherwise run and stay on its
    // own), and so does its commit. The next transaction works.
    void cutTransactionKeepsNothing_data()
    {
        QTest::addColumn<bool>("backAtFirstTry");
        QTest::addColumn<QString>("firstFailure");
        QTest::newRow("down") << false << "Database tidak menjawab";
        QTest::newRow("back") << true << "Hubungan ke database terputus";
    }
    void cutTransactionKeepsNothing()
    {
        QFETCH(bool, backAtFirstTry);
        QFETCH(QString, firstFailure);
        Database db(freshFirm());
        {
            Database::Transaction tx(db);
            db.call(newGroup(code("A")));
            QVERIFY2(m_cluster->stop(), qPrintable(m_cluster->error()));
            if (backAtFirstTry)
                QVERIFY2(m_cluster->start(), qPrintable(m_cluster->error()));
            const auto first = failureOf([&] { db.call(newGroup(code("B"))); });
            QVERIFY(first);
            QCOMPARE(first->kind, DatabaseError::Kind::Connection);
            QVERIFY2(first->message.startsWith(firstFailure), qPrintable(first->message));
            QVERIFY(first->message.contains(backAtFirstTry
                                                ? QStringLiteral("tidak disimpan")
                                                : QStringLiteral("tidak ada yang disimpan")));
            if (!backAtFirstTry)
                QVERIFY2(m_cluster->start(), qPrintable(m_cluster->error()));
            for (const auto &later : std::initializer_list<std::function<void()>>{
                     [&] { db.call(newGroup(code("C"))); },
                     [&] {
                         db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) "
                                                "values ('RCE', 'e')"));
                     },
                     [&] { tx.commit(); }}) {
                const auto failed = failureOf(later);
                QVERIFY(failed);
                QCOMPARE(failed->kind, DatabaseError::Kind::Connection);
                QVERIFY2(failed->message.contains(QStringLiteral("tidak disimpan")),
                         qPrintable(failed->message));
            }
        }
        QCOMPARE(groups(db), QStringList());
        db.call(newGroup(code("D")));
        QCOMPARE(groups(db), QStringList{code("D")});
    }

    // The clerk saves a purchase line with Enter while the server is down:
    // the window says why and stays, with the line still typed in; Enter
    // through it again once the server is back saves the line.
    void documentWindowOutlivesTheStop()
    {
        Database db(freshFirm());
        RecordingMessages messages;
        db.setNotifier([&](const QString &text) { messages.info(text); });
        Session session = test::marchSession();
        Env env{db, session, messages};
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        DialogRunner::setHook([](QDialog &) { return int(QDialog::Rejected); });
        const auto restore = qScopeGuard([] {
            DialogRunner::setHook({});
            Clock::set({});
        });
        const QString item =
            db.query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");

        std::unique_ptr<QWidget> window(
            WindowRegistry::instance().find(Access::Purchases)->create(env, nullptr));
        auto *w = qobject_cast<documents::DocumentWindow *>(window.get());
        QVERIFY(w);
        test::activate(w);
        key(Qt::Key_Return); // the proposed number
        key(Qt::Key_Return); // the date
        type(QStringLiteral("S0001"));
        for (int i = 0;
             i < 8 && w->controller().state() != documents::DocumentController::State::Grid; ++i)
            key(Qt::Key_Return);
        QCOMPARE(w->controller().state(), documents::DocumentController::State::Grid);
        key(Qt::Key_Insert);
        QPushButton *save = nullptr;
        for (QPushButton *button : w->findChildren<QPushButton *>())
            if (button->text() == u"&Simpan")
                save = button;
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
        QVERIFY(save && grid);
        const auto fillLine = [&](const char *qnt) {
            auto *jenis = w->findChild<QComboBox *>(QStringLiteral("JenisBrg"));
            while (jenis->currentText() != u"Barang Dasar" && jenis->currentIndex() > 0)
                key(Qt::Key_Up);
            key(Qt::Key_Return);
            type(item);
            key(Qt::Key_Return);
            type(QString::fromLatin1(qnt));
            key(Qt::Key_Return);
            type(QStringLiteral("1500"));
            key(Qt::Key_Return);
        };
        fillLine("3");
        QCOMPARE(focused(), save);
        key(Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(grid->rowCount(), 1);

        fillLine("2");
        QVERIFY2(m_cluster->stop(), qPrintable(m_cluster->error()));
        QCOMPARE(focused(), save);
        key(Qt::Key_Return);
        QVERIFY(!messages.texts().isEmpty());
        QVERIFY2(messages.texts().first().startsWith(QStringLiteral("Database tidak menjawab")),
                 qPrintable(messages.texts().join(u'\n')));
        QVERIFY(w->isVisible());
        messages.clear();

        QVERIFY2(m_cluster->start(), qPrintable(m_cluster->error()));
        // The panel keeps what was typed: Enter through it to "&Simpan".
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Qnt"))->text(), QStringLiteral("2"));
        for (int i = 0; i < 8 && focused() != save; ++i)
            key(Qt::Key_Return);
        QCOMPARE(focused(), save);
        key(Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                       "Hubungan ke database terputus dan sudah dibuka lagi.")});
        QCOMPARE(grid->rowCount(), 2);
        const RowSet lines = db.query(QStringLiteral("select QNT from dbBelidet order by URUT"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.fixed(1, u"QNT"), Fixed4(2));
    }

    void cleanupTestCase() { m_cluster.reset(); }

private:
    ConnectionUrl firmUrl(const QString &name) const
    {
        ConnectionUrl url = m_cluster->url();
        url.database = name;
        return url;
    }

    // A copy of the demo firm for one test.
    ConnectionUrl freshFirm()
    {
        const QString name = QStringLiteral("firm_%1").arg(++m_firms);
        Database admin(m_cluster->url());
        admin.exec(QStringLiteral("create database %1 template firm").arg(name));
        return firmUrl(name);
    }

    std::unique_ptr<PgCluster> m_cluster;
    int m_firms = 0;
};

STOK_TEST_MAIN(TestReconnect)
#include "tst_reconnect.moc"
