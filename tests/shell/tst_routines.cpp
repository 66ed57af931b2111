/*
 * Tests the shell's document-number routines against each backend: per-period counters in dbnomor,
 * the numbers nextNumber offers, reservations in dbNOMORPK with their holder host and pid,
 * delivery-note numbers, locked periods and login checks. Most tests build their own TestDatabase
 * for one backend row, set up rows directly with SQL, then call the routines and read the tables
 * back. The racing tests run the same work on two threads through race(), each on its own
 * connection and in step through a barrier. Results go into arrays indexed by side and round, and
 * they are checked only after both threads have joined.
 */
#include "database/database.h"
#include "recordingmessages.h"
#include "shell/password.h"
#include "shell/routines.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QTest>

#include <array>
#include <barrier>
#include <limits>
#include <memory>
#include <thread>

using namespace stok;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// Rounds of the racing tests: enough that two workstations meet in the
// middle of a routine at least once.
constexpr int kRounds = 24;

// Two workstations doing the same work at once, round after round, each on
// its own connection and both starting every round together. Returns the
// errors they met.
template <typename Work> QStringList race(const TestDatabase &t, Work work)
{
    // Two parties: neither side starts a round until the other has arrived, which makes the two
    // calls overlap.
    std::barrier start(2);
    // One list per side, so each thread writes only its own list and needs no lock.
    std::array<QStringList, 2> errors;
    const auto side = [&](int who) {
        // Owned by the thread and closed when the lambda returns, which happens only after the
        // final barrier.
        std::unique_ptr<Database> db;
        try {
            db = t.connectAgain();
        } catch (const std::exception &e) {
            errors[size_t(who)].append(QString::fromStdString(e.what()));
            // Leaves the barrier for good, so the other side's later arrive_and_wait calls
            // complete with one party instead of blocking forever.
            start.arrive_and_drop();
            return;
        }
        // A failed round is recorded and the loop goes on, so both sides make the same number of
        // barrier arrivals.
        for (int round = 0; round < kRounds; ++round) {
            start.arrive_and_wait();
            try {
                work(who, *db, round);
            } catch (const std::exception &e) {
                errors[size_t(who)].append(QString::fromStdString(e.what()));
            }
        }
        // A closed connection's reservations are free to take: both stay
        // open until both are done.
        start.arrive_and_wait();
    };
    // Both threads capture start, errors, t and work by reference; all of these outlive the joins
    // below.
    std::thread first(side, 0);
    std::thread second(side, 1);
    first.join();
    second.join();
    // Side 0's errors come first; the list is empty only if both sides connected and finished
    // every round without throwing.
    return errors[0] + errors[1];
}

// A month and year of its own for every round.
int roundMonth(int round)
{
    // Rounds 0 to 11 give months 1 to 12, and round 12 wraps back to month 1. For example, round
    // 13 gives month 2.
    return round % 12 + 1;
}

int roundYear(int round)
{
    // Round 13 gives 2011 and round 23 gives month 12 of 2011, so the 24 rounds use 24 distinct
    // periods and each round starts on a fresh counter.
    return 2010 + round / 12;
}

// Reads the stored counter straight from dbnomor, so tests see what was written rather than what
// nextNumber would offer.
QString counter(Database &db, int bulan, int tahun, const QString &tipe, const QString &ppn)
{
    const RowSet rs = db.query(QStringLiteral("select nomor from dbnomor "
                                              "where tipe=:0 and ppn=:1 and bulan=:2 and tahun=:3"),
                               {tipe, ppn, bulan, tahun});
    // An empty QString means no counter row exists for that key. If there is a row, the first one
    // is used.
    return rs.isEmpty() ? QString() : rs.text(0, u"nomor");
}

// Who holds the number when a window asks for it.
enum class Holder {
    // Data columns carry these values as int, and the tests cast them back with Holder(holder).
    GonePidZero,    // a holder recorded with pid 0: no process
    GoneNoProcess,  // a pid no process has
    LiveConnection, // another connection of this program, still open
    OtherMachine,   // SQLite: a program on another machine, which cannot be checked
    BeforeHolders,  // a row from before holders were recorded
};

} // namespace

// Each private slot is a Qt Test function, and those with a _data companion run once per data row.
// Every test builds its own TestDatabase, so no table state passes from one test to the next.
class TestRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textHelpers()
    {
        QCOMPARE(zeroPad(QStringLiteral("12"), 7), QStringLiteral("0000012"));
        // A string longer than the width comes back whole and is not cut to seven characters.
        QCOMPARE(zeroPad(QStringLiteral("12345678"), 7), QStringLiteral("12345678"));
        // It starts with a value so the lowercase-key call below can show that an unrecognised key
        // leaves it alone.
        QString part = QStringLiteral("unchanged");
        // BULAN gives the date's month as two digits: September gives "09".
        datePart(QStringLiteral("BULAN"), part, QDate(2007, 9, 3));
        QCOMPARE(part, QStringLiteral("09"));
        datePart(QStringLiteral("TAHUN"), part, QDate(2007, 9, 3));
        QCOMPARE(part, QStringLiteral("2007"));
        // The key is matched by case: "bulan" is not recognised, and part keeps the "2007" from
        // the call before.
        datePart(QStringLiteral("bulan"), part, QDate(2007, 9, 3));
        QCOMPARE(part, QStringLiteral("2007"));
    }

    // Cases for advanceNumber: the counter becomes used+1, padded to width, when used is at or
    // above the stored value, and otherwise it is left as it is.
    void counterMoves_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("stored"); // empty: no counter row
        QTest::addColumn<QString>("used");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected"); // empty: still no counter row
        struct Case
        {
            const char *name;
            const char *stored;
            const char *used;
            int width;
            const char *expected;
        };
        // For example, used 0000005 over stored 0000003 gives 5+1 = 6, written as "0000006".
        // Stored "20" against used "0000100" compares as numbers and gives 101, padded to
        // "0000101". "00x" and "12x" are not numbers, so the counter stays.
        static const Case cases[] = {
            {"used above stored", "0000003", "0000005", 7, "0000006"},
            {"used equals stored", "0000005", "0000005", 7, "0000006"},
            {"used below stored", "0000009", "0000005", 7, "0000009"},
            {"longer used number", "20", "0000100", 7, "0000101"},
            {"shorter used number", "0000012", "9", 7, "0000012"},
            {"width 4", "0003", "0005", 4, "0006"},
            {"not a number", "0000000", "00x", 7, "0000000"},
            {"digits then letters", "0000003", "12x", 7, "0000003"},
            {"no counter row", "", "0000005", 7, ""},
        };
        // Each case runs once on every backend, and each row is named "<backend> <case>".
        for (const Backend b : TestDatabase::backends()) {
            for (const Case &c : cases) {
                QTest::addRow("%s %s", TestDatabase::name(b), c.name)
                    << b << QString::fromLatin1(c.stored) << QString::fromLatin1(c.used) << c.width
                    << QString::fromLatin1(c.expected);
            }
        }
    }
    void counterMoves()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, stored);
        QFETCH(QString, used);
        QFETCH(int, width);
        QFETCH(QString, expected);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        const QString pbl = QStringLiteral("PBL");
        const QString star = QStringLiteral("*");
        // nextNumber creates the counter row for PBL, *, 3/2007. The update has no where clause,
        // so it sets every counter row, including this one.
        if (!stored.isEmpty()) {
            QVERIFY(nextNumber(db, 3, 2007, pbl, star));
            db.exec(QStringLiteral("update dbnomor set nomor=:0"), {stored});
        }
        // Month and year go in here as strings, while nextNumber and counter take ints; all three
        // reach the same row.
        advanceNumber(db, QStringLiteral("3"), QStringLiteral("2007"), pbl, width, used, star);
        QCOMPARE(counter(db, 3, 2007, pbl, star), expected);
    }

    // A counter is keyed by bulan, tahun, tipe and ppn together.
    void countersStaySeparate_data() { test::addBackendRows(); }
    void countersStaySeparate()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        // On a fresh Firm database the first request creates the counter and offers 0000001.
        const auto first = nextNumber(db, 3, 2007, QStringLiteral("PBL"), QStringLiteral("*"));
        QVERIFY(first);
        QCOMPARE(first->nomor, QStringLiteral("0000001"));
        QCOMPARE(first->tipe, QStringLiteral("PBL"));
        QCOMPARE(first->ppn, QStringLiteral("*"));
        struct Other
        {
            int bulan;
            int tahun;
            const char *tipe;
            const char *ppn;
        };
        // Each entry differs from the first key in exactly one of the four parts.
        static const Other others[] = {{3, 2007, "RBL", "*"},
                                       {4, 2007, "PBL", "*"},
                                       {3, 2008, "PBL", "*"},
                                       {3, 2007, "PBL", "1"}};
        for (const Other &o : others) {
            const auto created = nextNumber(db, o.bulan, o.tahun, QString::fromLatin1(o.tipe),
                                            QString::fromLatin1(o.ppn));
            QVERIFY(created);
            QCOMPARE(created->nomor, QStringLiteral("0000001"));
        }
        // Moves only PBL, *, 3/2007: used 5 gives 0000006.
        advanceNumber(db, QStringLiteral("3"), QStringLiteral("2007"), QStringLiteral("PBL"), 7,
                      QStringLiteral("0000005"), QStringLiteral("*"));
        QCOMPARE(nextNumber(db, 3, 2007, QStringLiteral("PBL"), QStringLiteral("*"))->nomor,
                 QStringLiteral("0000006"));
        // Each of the four others was created and not moved, so each still holds 0000001.
        for (const Other &o : others) {
            QCOMPARE(counter(db, o.bulan, o.tahun, QString::fromLatin1(o.tipe),
                             QString::fromLatin1(o.ppn)),
                     QStringLiteral("0000001"));
        }
    }

    // The number offered is the first from the counter on that no document
    // of the kind has and no live holder holds.
    void offersOnlyFreeNumbers_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("written"); // table|number of documents that exist
        QTest::addColumn<int>("held");            // Holder of 0000003, -1: none
        QTest::addColumn<QString>("offered");
        struct Case
        {
            const char *name;
            QStringList written;
            int held;
            const char *offered;
        };
        // The part after the bar is the NOBUKTI, whose number, month and year the offer is matched
        // against.
        const QString beli = QStringLiteral("dbBeli|");
        const Case cases[] = {
            {"nothing written", {}, -1, "0000003"},
            {"written at the counter", {beli + "0000003/03/2007"}, -1, "0000004"},
            {"written at and after the counter",
             {beli + "0000004/03/2007", beli + "0000003/03/2007"},
             -1,
             "0000005"},
            {"written below the counter", {beli + "0000002/03/2007"}, -1, "0000003"},
            {"written in another month", {beli + "0000003/04/2007"}, -1, "0000003"},
            {"another kind written", {QStringLiteral("dbRBeli|0000003/03/2007")}, -1, "0000003"},
            {"held by a live connection", {}, int(Holder::LiveConnection), "0000004"},
            {"held by a gone holder", {}, int(Holder::GoneNoProcess), "0000003"},
            {"held by an unknown holder", {}, int(Holder::BeforeHolders), "0000004"},
        };
        for (const Backend b : TestDatabase::backends()) {
            for (const Case &c : cases) {
                QTest::addRow("%s %s", TestDatabase::name(b), c.name)
                    << b << c.written << c.held << QString::fromLatin1(c.offered);
            }
        }
    }
    void offersOnlyFreeNumbers()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, written);
        QFETCH(int, held);
        QFETCH(QString, offered);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        const QString pbl = QStringLiteral("PBL");
        const QString star = QStringLiteral("*");
        // Creates the counter row so the update below has a row to set.
        QVERIFY(nextNumber(t.db(), 3, 2007, pbl, star));
        t->exec(QStringLiteral("update dbnomor set nomor='0000003'"));
        for (const QString &document : written) {
            // The table name is spliced into the SQL with arg because a table name cannot be a
            // bound parameter. Only the NOBUKTI is bound.
            t->exec(QStringLiteral("insert into %1 (NOBUKTI) values (:0)")
                        .arg(document.section(u'|', 0, 0)),
                    {document.section(u'|', 1)});
        }
        const QString no = QStringLiteral("0000003/03/2007");
        // A second connection, so that a live reservation comes from a connection other than the
        // one asking.
        auto other = t.connectAgain();
        RecordingMessages messages;
        Session kasir2{QStringLiteral("KASIR2"), {}, {}, {}, {}};
        Env env2{*other, kasir2, messages};
        // Writes a reservation row by hand for KASIR2, as a holder that left it would, with the
        // host and pid the case chooses.
        const auto leave = [&](const QVariant &host, const QVariant &pid) {
            t->exec(QStringLiteral("insert into dbNOMORPK (tipe, NoBukti, pemakai, HolderHost, "
                                   "HolderPid) values (:0, :1, 'KASIR2', :2, :3)"),
                    {pbl, no, host, pid});
        };
        // On PostgreSQL the row gets an empty host. On SQLite it gets this machine's name, so the
        // pid is treated as a process here.
        const QString here =
            backend == Backend::PostgreSQL ? QStringLiteral("") : QSysInfo::machineHostName();
        switch (held) {
        case int(Holder::LiveConnection):
            // reserveNumber returns false when the number was reserved. KASIR2 now holds 0000003
            // through a connection that stays open.
            QCOMPARE(reserveNumber(env2, pbl, no), false);
            break;
        case int(Holder::GoneNoProcess):
            // No process has this pid, so the row counts as gone and its number can be offered.
            leave(here, std::numeric_limits<qint32>::max());
            break;
        case int(Holder::BeforeHolders):
            // Typed null QVariants give a row with no host and no pid, and such a row is not
            // treated as gone.
            leave(QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<int>()));
            break;
        default:
            break;
        }
        // For example, a live holder of 0000003 makes the offer 0000004.
        QCOMPARE(nextNumber(t.db(), 3, 2007, pbl, star)->nomor, offered);
        // Offering writes nothing: the counter stays for the window that leaves.
        QCOMPARE(counter(t.db(), 3, 2007, pbl, star), QStringLiteral("0000003"));
    }

    void racingCounters_data() { test::addBackendRows(); }
    // Every round uses a fresh period. Side 0 records 0000009 as used and side 1 records 0000005,
    // so an offer of 0000001 means the counter was new, 0000006 means side 1 moved it first, and
    // 0000010 means side 0 did.
    void racingCounters()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        const QString pbl = QStringLiteral("PBL");
        const QString star = QStringLiteral("*");
        std::array<std::array<QString, kRounds>, 2> offered;
        // Both take the new counter; the one that used 5 may finish last.
        const QStringList errors = race(t, [&](int who, Database &db, int round) {
            const int bulan = roundMonth(round);
            const int tahun = roundYear(round);
            // When nothing is offered, the empty string is recorded, and the possible list then
            // fails on it.
            offered[size_t(who)][size_t(round)] =
                nextNumber(db, bulan, tahun, pbl, star).value_or(Nomor{}).nomor;
            advanceNumber(db, QString::number(bulan), QString::number(tahun), pbl, 7,
                          who == 0 ? QStringLiteral("0000009") : QStringLiteral("0000005"), star);
        });
        QCOMPARE(errors, QStringList());
        // A workstation sees the counter as new or as moved by the other.
        const QStringList possible{QStringLiteral("0000001"), QStringLiteral("0000006"),
                                   QStringLiteral("0000010")};
        for (int round = 0; round < kRounds; ++round) {
            QVERIFY2(possible.contains(offered[0][size_t(round)]),
                     qPrintable(offered[0][size_t(round)]));
            QVERIFY2(possible.contains(offered[1][size_t(round)]),
                     qPrintable(offered[1][size_t(round)]));
            // The end is 0000010 in either order: 9 then 5 gives 10, then 5 is below 10 and leaves
            // it; 5 then 9 gives 6, then 10.
            QCOMPARE(counter(t.db(), roundMonth(round), roundYear(round), pbl, star),
                     QStringLiteral("0000010"));
        }
    }

    void reservations_data() { test::addBackendRows(); }
    // reserveNumber returns false when the number is now the caller's, and true when it is refused
    // with "Nomor Masih dipakai !". Both Envs share one message recorder.
    void reservations()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        RecordingMessages messages;
        Session kasir1{QStringLiteral("KASIR1"), {}, {}, {}, {}};
        Session kasir2{QStringLiteral("KASIR2"), {}, {}, {}, {}};
        Env env1{t.db(), kasir1, messages};
        auto other = t.connectAgain();
        Env env2{*other, kasir2, messages};
        const QString no = QStringLiteral("0000001/03/2007");
        // KASIR1 reserves through the test's own connection, and no message is shown.
        QCOMPARE(reserveNumber(env1, QStringLiteral("PBL"), no), false);
        QVERIFY(messages.entries().isEmpty());
        QCOMPARE(reserveNumber(env2, QStringLiteral("PBL"), no), true);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nomor Masih dipakai !")});
        // A reservation is keyed by kind as well as number, so RBL with the same number is free.
        QCOMPARE(reserveNumber(env2, QStringLiteral("RBL"), no), false); // other kind, same number
        releaseNumber(env1, QStringLiteral("PBL"), no);
        messages.clear();
        // After KASIR1 releases it, KASIR2 gets it, and the table records KASIR2.
        QCOMPARE(reserveNumber(env2, QStringLiteral("PBL"), no), false);
        QVERIFY(messages.entries().isEmpty());
        QCOMPARE(t->query(QStringLiteral("select pemakai from dbNOMORPK where tipe='PBL'"))
                     .text(0, u"pemakai"),
                 QStringLiteral("KASIR2"));
    }

    void racingReservations_data() { test::addBackendRows(); }
    // In every round both sides ask for one fresh number at once. Exactly one must get it, and the
    // loser sees the message once.
    void racingReservations()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        std::array<Session, 2> sessions{Session{QStringLiteral("KASIR1"), {}, {}, {}, {}},
                                        Session{QStringLiteral("KASIR2"), {}, {}, {}, {}}};
        std::array<RecordingMessages, 2> messages;
        std::array<std::array<bool, kRounds>, 2> held{};
        const auto number = [](int round) {
            // Round 0 gives "0000001/03/2007" and round 23 gives "0000024/03/2007", so each round
            // contends for a number of its own.
            return zeroPad(QString::number(round + 1), 7) + QStringLiteral("/03/2007");
        };
        const QStringList errors = race(t, [&](int who, Database &db, int round) {
            // Each side builds its Env over its own connection, session and recorder, so the
            // threads share no message list.
            Env env{db, sessions[size_t(who)], messages[size_t(who)]};
            held[size_t(who)][size_t(round)] =
                reserveNumber(env, QStringLiteral("PBL"), number(round));
        });
        QCOMPARE(errors, QStringList());
        for (int round = 0; round < kRounds; ++round) {
            // Exactly one of the two has the number, and the table says which.
            const bool first = !held[0][size_t(round)];
            QCOMPARE(first, held[1][size_t(round)]);
            QCOMPARE(t->query(QStringLiteral("select pemakai from dbNOMORPK where NoBukti=:0"),
                              {number(round)})
                         .text(0, u"pemakai"),
                     sessions[first ? 0 : 1].userName);
        }
        const QStringList shown = messages[0].texts() + messages[1].texts();
        // 24 rounds with one refusal each make exactly 24 messages across both recorders.
        QCOMPARE(shown, QStringList(kRounds, QStringLiteral("Nomor Masih dipakai !")));
    }

    void reservationThatFails_data() { test::addBackendRows(); }
    // With dbNOMORPK dropped, the reservation cannot be written. reserveNumber reports this as a
    // refusal with its own message instead of throwing, which is why errors are not caught here.
    void reservationThatFails()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        RecordingMessages messages;
        Session kasir{QStringLiteral("KASIR1"), {}, {}, {}, {}};
        Env env{t.db(), kasir, messages};
        t->exec(QStringLiteral("drop table dbNOMORPK"));
        // Nothing is reserved, so the window must not go on with the number.
        QCOMPARE(reserveNumber(env, QStringLiteral("PBL"), QStringLiteral("0000001/03/2007")),
                 true);
        // Only the failure message is shown, not the "still in use" one.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Proses Daftar Nomor Gagal !")});
    }

    // takenOver means KASIR1 gets the number even though KASIR2's row is already there.
    void reservationHolders_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("holder");
        QTest::addColumn<bool>("takenOver");
        struct Case
        {
            const char *name;
            Holder holder;
            bool takenOver;
        };
        static const Case cases[] = {
            {"holder pid 0 is gone", Holder::GonePidZero, true},
            {"holder process is gone", Holder::GoneNoProcess, true},
            {"live connection keeps it", Holder::LiveConnection, false},
            {"other machine keeps it", Holder::OtherMachine, false},
            {"unknown holder keeps it", Holder::BeforeHolders, false},
        };
        for (const Backend b : TestDatabase::backends()) {
            for (const Case &c : cases) {
                QTest::addRow("%s %s", TestDatabase::name(b), c.name)
                    << b << int(c.holder) << c.takenOver;
            }
        }
    }
    void reservationHolders()
    {
        QFETCH(Backend, backend);
        QFETCH(int, holder);
        QFETCH(bool, takenOver);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        RecordingMessages messages;
        Session kasir1{QStringLiteral("KASIR1"), {}, {}, {}, {}};
        Session kasir2{QStringLiteral("KASIR2"), {}, {}, {}, {}};
        Env env1{t.db(), kasir1, messages};
        auto other = t.connectAgain();
        Env env2{*other, kasir2, messages};
        const QString pbl = QStringLiteral("PBL");
        const QString no = QStringLiteral("0000001/03/2007");
        const bool pg = backend == Backend::PostgreSQL;
        const QString here = pg ? QString() : QSysInfo::machineHostName();
        const auto leave = [&](const QVariant &host, const QVariant &pid) {
            t->exec(QStringLiteral("insert into dbNOMORPK (tipe, NoBukti, pemakai, HolderHost, "
                                   "HolderPid) values (:0, :1, 'KASIR2', :2, :3)"),
                    {pbl, no, host, pid});
        };
        switch (Holder(holder)) {
        case Holder::GonePidZero:
            // This keeps the host from being a null QString on PostgreSQL, so the row has an empty
            // host and is unlike the BeforeHolders row, whose host is an explicitly null QVariant.
            leave(QVariant(here.isNull() ? QStringLiteral("") : here), 0);
            break;
        case Holder::GoneNoProcess:
            // Above any pid the kernel hands out.
            leave(QVariant(here.isNull() ? QStringLiteral("") : here),
                  std::numeric_limits<qint32>::max());
            break;
        case Holder::LiveConnection:
            QCOMPARE(reserveNumber(env2, pbl, no), false);
            break;
        case Holder::OtherMachine:
            // A host other than this one: the row is kept on both backends, whatever its pid.
            leave(QStringLiteral("elsewhere.invalid"), 0);
            break;
        case Holder::BeforeHolders:
            leave(QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<int>()));
            break;
        }
        // false means reserved, so the number is expected to be reserved exactly when the old row
        // counts as gone.
        QCOMPARE(reserveNumber(env1, pbl, no), !takenOver);
        QCOMPARE(messages.texts(),
                 takenOver ? QStringList() : QStringList{QStringLiteral("Nomor Masih dipakai !")});
        const RowSet rows = t->query(
            QStringLiteral("select pemakai, HolderPid from dbNOMORPK where tipe=:0 and NoBukti=:1"),
            {pbl, no});
        // Taking a number over rewrites the holder's row and does not add a second one.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, u"pemakai"), takenOver ? kasir1.userName : kasir2.userName);
        if (takenOver) {
            // The new row records the holder's pid: the connection's server backend pid on
            // PostgreSQL, or this program's pid on SQLite.
            const qint64 mine =
                pg ? t->query(QStringLiteral("select pg_backend_pid() as pid")).integer(0, u"pid")
                   : QCoreApplication::applicationPid();
            QCOMPARE(rows.integer(0, u"HolderPid"), mine);
        }
    }

    // A window releases its own reservation and nobody else's.
    void releaseOnlyOwn_data() { test::addBackendRows(); }
    // KASIR1 releases three numbers: its own, one held by KASIR2, and a stale one left by KASIR3.
    // Only its own row goes, and releasing the others shows no message.
    void releaseOnlyOwn()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        RecordingMessages messages;
        Session kasir1{QStringLiteral("KASIR1"), {}, {}, {}, {}};
        Env env1{t.db(), kasir1, messages};
        const QString pbl = QStringLiteral("PBL");
        const QString mine = QStringLiteral("0000001/03/2007");
        const QString theirs = QStringLiteral("0000002/03/2007");
        const QString gone = QStringLiteral("0000003/03/2007");
        QCOMPARE(reserveNumber(env1, pbl, mine), false);
        // PostgreSQL: another open connection; SQLite: a program on another machine.
        auto other = t.connectAgain();
        Session kasir2{QStringLiteral("KASIR2"), {}, {}, {}, {}};
        Env env2{*other, kasir2, messages};
        if (backend == Backend::PostgreSQL) {
            QCOMPARE(reserveNumber(env2, pbl, theirs), false);
        } else {
            t->exec(QStringLiteral("insert into dbNOMORPK (tipe, NoBukti, pemakai, HolderHost, "
                                   "HolderPid) values (:0, :1, 'KASIR2', 'elsewhere.invalid', 1)"),
                    {pbl, theirs});
        }
        // A stale reservation is free to take, not to delete.
        t->exec(
            QStringLiteral("insert into dbNOMORPK (tipe, NoBukti, pemakai, HolderHost, "
                           "HolderPid) values (:0, :1, 'KASIR3', :2, 0)"),
            {pbl, gone,
             backend == Backend::PostgreSQL ? QStringLiteral("") : QSysInfo::machineHostName()});
        for (const QString &no : {mine, theirs, gone})
            releaseNumber(env1, pbl, no);
        QVERIFY(messages.entries().isEmpty());
        const RowSet left =
            t->query(QStringLiteral("select NoBukti from dbNOMORPK order by NoBukti"));
        // Ordered by NoBukti, so 0000002 comes before 0000003.
        QCOMPARE(left.size(), 2);
        QCOMPARE(left.text(0, u"NoBukti"), theirs);
        QCOMPARE(left.text(1, u"NoBukti"), gone);
    }

    void deliveryNotes_data() { test::addBackendRows(); }
    // A delivery-note number is the four-digit NSJ counter followed by the session's month and
    // two-digit year: "0001" with "03" and "-07" gives "000103-07". Every number offered is
    // reserved under NSJ until it is released.
    void deliveryNotes()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        RecordingMessages messages;
        Session session{QStringLiteral("SA"),
                        QStringLiteral("03"),
                        QStringLiteral("2007"),
                        QDate(2007, 3, 1),
                        {}};
        Env env{t.db(), session, messages};
        const QString nsj = QStringLiteral("NSJ");
        // A number given is held until let go: the next one goes to the next window.
        QCOMPARE(nextDeliveryNoteNumber(env), QStringLiteral("000103-07"));
        // 000103-07 is still reserved, so the next offer skips to 0002.
        QCOMPARE(nextDeliveryNoteNumber(env), QStringLiteral("000203-07"));
        releaseNumber(env, nsj, QStringLiteral("000103-07"));
        // Once released, 000103-07 is free again and is offered first.
        QCOMPARE(nextDeliveryNoteNumber(env), QStringLiteral("000103-07"));
        // Marks 0001 as used, so the counter moves to 0002 and 0001 is no longer offered.
        advanceDeliveryNoteNumber(env, QStringLiteral("0001"));
        releaseNumber(env, nsj, QStringLiteral("000103-07"));
        releaseNumber(env, nsj, QStringLiteral("000203-07"));
        QCOMPARE(nextDeliveryNoteNumber(env), QStringLiteral("000203-07"));
        // Released, so only the dbJual row below can keep 000203-07 from being offered.
        releaseNumber(env, nsj, QStringLiteral("000203-07"));
        // A sale that has a note (its window left without moving the
        // counter) keeps it to itself.
        t->exec(QStringLiteral("insert into dbJual (NOBUKTI, NOSJLN) values ('0000001/03/RQ/2007', "
                               "'000203-07')"));
        QCOMPARE(nextDeliveryNoteNumber(env), QStringLiteral("000303-07"));
        QVERIFY(messages.entries().isEmpty());
    }

    // The same rule as counterMoves at width four: stored "20" with used "0100" gives 100+1 = 101,
    // written as "010103-07". "abcd" leaves the counter at 0003.
    void deliveryNoteCounterMoves_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("expected");
        struct Case
        {
            const char *name;
            const char *stored;
            const char *used;
            const char *expected;
        };
        static const Case cases[] = {
            {"used above stored", "0001", "0007", "000803-07"},
            {"used equals stored", "0005", "0005", "000603-07"},
            {"used below stored", "0005", "0002", "000503-07"},
            {"longer used number", "20", "0100", "010103-07"},
            {"not a number", "0003", "abcd", "000303-07"},
        };
        for (const Backend b : TestDatabase::backends()) {
            for (const Case &c : cases) {
                QTest::addRow("%s %s", TestDatabase::name(b), c.name)
                    << b << QString::fromLatin1(c.stored) << QString::fromLatin1(c.used)
                    << QString::fromLatin1(c.expected);
            }
        }
    }
    void deliveryNoteCounterMoves()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, stored);
        QFETCH(QString, used);
        QFETCH(QString, expected);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        RecordingMessages messages;
        Session session{QStringLiteral("SA"),
                        QStringLiteral("03"),
                        QStringLiteral("2007"),
                        QDate(2007, 3, 1),
                        {}};
        Env env{t.db(), session, messages};
        // The first request creates the NSJ counter row that the update then sets. The number it
        // reserves, 000103-07, is below every expected result.
        QCOMPARE(nextDeliveryNoteNumber(env), QStringLiteral("000103-07"));
        t->exec(QStringLiteral("update dbnomor set nomor=:0 where tipe='NSJ'"), {stored});
        advanceDeliveryNoteNumber(env, used);
        QCOMPARE(nextDeliveryNoteNumber(env), expected);
    }

    void racingDeliveryNotes_data() { test::addBackendRows(); }
    // Each round both sides ask for a note in a fresh period, then mark 0007 (side 0) or 0003
    // (side 1) as used. The reservation keeps their offers apart, and the counter ends at 0008 in
    // either order.
    void racingDeliveryNotes()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        std::array<std::array<QString, kRounds>, 2> offered;
        // The month is padded to two digits to match the number format. The date is left null
        // because these routines use only the month and year here.
        const auto sessionOf = [](int round) {
            return Session{QStringLiteral("SA"),
                           zeroPad(QString::number(roundMonth(round)), 2),
                           QString::number(roundYear(round)),
                           QDate(),
                           {}};
        };
        const QStringList errors = race(t, [&](int who, Database &db, int round) {
            Session session = sessionOf(round);
            RecordingMessages messages;
            Env env{db, session, messages};
            offered[size_t(who)][size_t(round)] = nextDeliveryNoteNumber(env);
            advanceDeliveryNoteNumber(env,
                                      who == 0 ? QStringLiteral("0007") : QStringLiteral("0003"));
        });
        QCOMPARE(errors, QStringList());
        for (int round = 0; round < kRounds; ++round) {
            // Each is given a number of its own, and the counter ends past both.
            QVERIFY2(offered[0][size_t(round)] != offered[1][size_t(round)],
                     qPrintable(offered[0][size_t(round)]));
            // The delivery-note counter lives in dbnomor under tipe NSJ and ppn "*", keyed by the
            // same int month and year.
            QCOMPARE(counter(t.db(), roundMonth(round), roundYear(round), QStringLiteral("NSJ"),
                             QStringLiteral("*")),
                     QStringLiteral("0008"));
        }
    }

    void periodsAndLocks_data() { test::addBackendRows(); }
    // Uses the Demo content: SA's period there includes March 2007 but not April 2007.
    void periodsAndLocks()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        QVERIFY(checkPeriod(db, QStringLiteral("SA"), QDate(2007, 3, 15)));
        QVERIFY(!checkPeriod(db, QStringLiteral("SA"), QDate(2007, 4, 1)));
        // isPeriodLocked takes a "/MM/YYYY" suffix. Only a dbLockPeriode row with that exact Bulan
        // and Tahun locks the period.
        QVERIFY(!isPeriodLocked(db, QStringLiteral("/03/2007")));
        db.exec(QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('03', '2007')"));
        QVERIFY(isPeriodLocked(db, QStringLiteral("/03/2007")));
        QVERIFY(!isPeriodLocked(db, QStringLiteral("/03/2008")));
        QVERIFY(!isPeriodLocked(db, QStringLiteral("/04/2007")));

        Session session;
        session.workingMonth = QStringLiteral("11");
        // An unknown user returns false and leaves the session as it was.
        QVERIFY(!loadWorkingPeriod(db, session, QStringLiteral("NOBODY")));
        QCOMPARE(session.workingMonth, QStringLiteral("11"));
        // "sa" finds SA's row, so the user name is matched without regard to case.
        QVERIFY(loadWorkingPeriod(db, session, QStringLiteral("sa")));
        QCOMPARE(session.workingMonth, QStringLiteral("03"));
        QCOMPARE(session.workingYear, QStringLiteral("2007"));
    }

    void login_data() { test::addBackendRows(); }
    // checkLogin fails on a wrong password, an empty password or an unknown user. SA's stored UID
    // is a hash.
    void login()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        QVERIFY(checkLogin(db, QStringLiteral("SA"), TestDatabase::adminPassword()));
        QVERIFY(!checkLogin(db, QStringLiteral("SA"), QStringLiteral("salah")));
        QVERIFY(!checkLogin(db, QStringLiteral("SA"), QString()));
        QVERIFY(!checkLogin(db, QStringLiteral("NOBODY"), TestDatabase::adminPassword()));
        QVERIFY(
            password::isHash(db.query(QStringLiteral("select UID from dbFlPass where UserID='SA'"))
                                 .text(0, u"UID")));

        // A plain password from an older database works once, then is a hash.
        db.exec(QStringLiteral(
            "insert into dbFlPass(UserID, UID, Mode) values ('KASIR', 'Abc123', '')"));
        // The plain password is compared by case, so "abc123" does not match "Abc123".
        QVERIFY(!checkLogin(db, QStringLiteral("KASIR"), QStringLiteral("abc123")));
        QVERIFY(checkLogin(db, QStringLiteral("KASIR"), QStringLiteral("Abc123")));
        const QString stored =
            db.query(QStringLiteral("select UID from dbFlPass where UserID='KASIR'"))
                .text(0, u"UID");
        // A successful login with the plain password replaces it with a hash, and the same
        // password still works against the hash.
        QVERIFY(password::isHash(stored));
        QVERIFY(checkLogin(db, QStringLiteral("KASIR"), QStringLiteral("Abc123")));
    }
};

// Runs the tests under a QCoreApplication with no GUI. The moc include that follows supplies the
// Q_OBJECT code for the class defined in this file.
QTEST_GUILESS_MAIN(TestRoutines)
#include "tst_routines.moc"
