// Document and delivery-note numbers between workstations: each workstation
// is a process of its own (this executable run again as a child), with its
// own connection, working a sales window the way a clerk does.

#include "core/clock.h"
#include "database/database.h"
#include "database/procedures.h"
#include "database/schema.h"
#include "documents/documentcontroller.h"
#include "documents/returnkinds.h"
#include "documents/stockkinds.h"
#include "recordingmessages.h"
#include "shell/routines.h"
#include "bodyswap.h"
#include "testdatabase.h"
#include "workstation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace stok;
using namespace stok::documents;
using stok::test::BodySwap;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

constexpr int kWorkstations = 4;
constexpr int kRounds = 200;
// A workstation gives up on a window that refuses every number it tries.
constexpr int kMaxRefusals = 10000;

const char *const kChildMode = "--workstation";
const char *const kHoldMode = "--hold";

// The line procedure as far as numbers go: the first line writes the header
// with its delivery note, every line its row. Posting plays no part here.
RowSet saleLine(ProcedureCall &call)
{
    Database &db = call.db();
    const QVariant noBukti = call.value(u"NoBukti");
    if (!call.isNull(u"kodeCust"))
        db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, NOSJLN) "
                               "values (:0, :1, :2, :3)"),
                {noBukti, call.value(u"Tanggal"), call.value(u"kodeCust"), call.value(u"NOsjln")});
    db.exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, QNT, ISI, "
                           "HARGA, SATUAN) values (:0, :1, :2, :3, :4, :5, :6, :7)"),
            {noBukti, call.value(u"Urut"), call.value(u"KodeBrgJadi"), call.value(u"JenisBrg"),
             call.value(u"Qnt"), call.value(u"Isi1"), call.value(u"Harga"), call.value(u"Satuan")});
    return RowSet();
}

QString counter(Database &db, const char *tipe)
{
    const RowSet rs = db.query(QStringLiteral("select nomor from dbnomor where tipe=:0 and "
                                              "bulan=3 and tahun=2007"),
                               {QString::fromLatin1(tipe)});
    return rs.isEmpty() ? QString() : rs.text(0, u"nomor");
}

// The running part of a document number ("0000042/03/RQ/2007") and of a
// delivery note ("004203-07").
qint64 running(const QString &number)
{
    return number.section(u'/', 0, 0).toLongLong();
}

qint64 noteRunning(const QString &note)
{
    return note.left(4).toLongLong();
}

// How a round leaves its sale: from the grid with a line; from a header
// field with a line, which leaves the counters where they are; from the
// grid without a line, which uses no number.
enum class Ending { Left, Abandoned, Empty };

Ending endingOf(int round)
{
    switch (round % 10) {
    case 3:
        return Ending::Abandoned;
    case 7:
        return Ending::Empty;
    default:
        return Ending::Left;
    }
}

// One window of a workstation on its own connection, clock in the working month.
struct Desk
{
    explicit Desk(const QString &url)
        : db(*ConnectionUrl::parse(url))
        , session(test::marchSession(QStringLiteral("SA")))
        , env{db, session, messages}
        , line(QStringLiteral("sp_Jlr"), saleLine)
        , window(env, sales())
    {
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        window.open();
    }
    ~Desk() { Clock::set({}); }

    Database db;
    Session session;
    RecordingMessages messages;
    Env env;
    BodySwap line;
    SalesController window;
};

// Takes a number for a new sale as a clerk does: the one offered, until the
// window takes it. A sale found written under it is told, left alone, and
// the next number typed.
QString takeNumber(SalesController &w)
{
    int refused = 0;
    for (;;) {
        if (!w.enterNumber()) {
            if (++refused == kMaxRefusals)
                throw std::runtime_error("every number refused");
            continue;
        }
        const QString number = w.documentNumber();
        if (!w.isExisting())
            return number;
        std::cout << "existing " << number.toStdString() << std::endl;
        w.abandon();
        w.setNumber(QString::number(running(number) + 1));
    }
}

// A workstation: `rounds` sales, each taken the way a clerk takes one, told
// on standard output:
//   existing NUMBER                  a number taken named a written sale
//   ENDING NUMBER NOTE PNJ NSJ       one a round: the sale, its delivery
//                                    note, the two counters once it was left
int workstation(const QString &url, int rounds)
{
    Desk d(url);
    SalesController &w = d.window;
    const QString item =
        d.db.query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
            .text(0, u"KODEBRG");
    for (int round = 0; round < rounds; ++round) {
        const QString number = takeNumber(w);
        const Ending ending = endingOf(round);
        w.header().kodeCust = QStringLiteral("C0001");
        if (!w.enterGrid())
            throw std::runtime_error("grid refused");
        if (ending != Ending::Empty) {
            DocumentLine l;
            l.kodeBrg = item;
            l.jenisBrg = QStringLiteral("Barang Dasar");
            l.satuan = QStringLiteral("PCS");
            l.harga = 1500;
            if (!w.beginAdd() || !w.saveLine(l))
                throw std::runtime_error(d.messages.last().toStdString());
            w.closeLinePanel();
        }
        const QString note = w.header().noSJLN;
        if (ending == Ending::Abandoned)
            w.abandon();
        else
            w.leave();
        static const char *const names[] = {"left", "abandoned", "empty"};
        std::cout << names[int(ending)] << ' ' << number.toStdString() << ' ' << note.toStdString()
                  << ' ' << counter(d.db, "PNJ").toStdString() << ' '
                  << counter(d.db, "NSJ").toStdString() << std::endl;
    }
    return 0;
}

// A window that takes a number for a new sale, says which, and holds it
// until its standard input closes or it is killed.
int holder(const QString &url)
{
    Desk d(url);
    if (!d.window.enterNumber())
        throw std::runtime_error("no number");
    std::cout << "held " << d.window.documentNumber().toStdString() << ' '
              << d.window.header().noSJLN.toStdString() << std::endl;
    std::string rest;
    std::getline(std::cin, rest);
    return 0;
}

int child(const QStringList &args)
{
    try {
        if (args.value(1) == QLatin1String(kChildMode))
            return workstation(args.value(2), args.value(3).toInt());
        return holder(args.value(2));
    } catch (const std::exception &e) {
        std::cout << "error " << e.what() << std::endl;
        return 1;
    }
}

std::unique_ptr<QProcess> startChild(const QStringList &args)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(), args);
    return p;
}

// Every number that is used and the counters seen once each sale was left.
struct Round
{
    QString ending;
    QString number;
    QString note;
    qint64 pnj = 0;
    qint64 nsj = 0;
};

} // namespace

class TestNumbering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Four workstations, two hundred sales each, at once: no two sales share
    // a number or a delivery note, no clerk is handed the number of a
    // written sale, the counters only ever move up, and every number is let
    // go at the end.
    void workstationsNeverShareANumber_data() { test::addBackendRows(); }
    void workstationsNeverShareANumber()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        std::vector<std::unique_ptr<QProcess>> desks;
        for (int i = 0; i < kWorkstations; ++i)
            desks.push_back(startChild(
                {QLatin1String(kChildMode), t.url().toString(), QString::number(kRounds)}));
        std::vector<std::vector<Round>> rounds(kWorkstations);
        QStringList handedUsed;
        for (int i = 0; i < kWorkstations; ++i) {
            QProcess &p = *desks[size_t(i)];
            QVERIFY(p.waitForFinished(-1));
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     qPrintable(out.right(2000) + QString::fromUtf8(p.readAllStandardError())));
            for (const QString &text : out.split(u'\n', Qt::SkipEmptyParts)) {
                const QStringList f = text.split(u' ');
                if (f.value(0) == u"existing") {
                    handedUsed.append(f.value(1));
                    continue;
                }
                QCOMPARE(f.size(), 5);
                rounds[size_t(i)].push_back(
                    {f[0], f[1], f[2], f[3].toLongLong(), f[4].toLongLong()});
            }
        }
        std::set<QString> numbers;
        std::set<QString> notes;
        qint64 highestLeft = 0;
        qint64 highestNote = 0;
        int used = 0;
        int sharedNumbers = 0;
        int sharedNotes = 0;
        int movedBack = 0;
        for (const std::vector<Round> &desk : rounds) {
            qint64 pnj = 0;
            qint64 nsj = 0;
            for (const Round &r : desk) {
                // As one workstation saw them, one sale after another.
                if (r.pnj < pnj || r.nsj < nsj)
                    ++movedBack;
                pnj = r.pnj;
                nsj = r.nsj;
                if (r.ending == u"empty")
                    continue;
                ++used;
                sharedNumbers += numbers.insert(r.number).second ? 0 : 1;
                sharedNotes += notes.insert(r.note).second ? 0 : 1;
                if (r.ending == u"left") {
                    highestLeft = std::max(highestLeft, running(r.number));
                    highestNote = std::max(highestNote, noteRunning(r.note));
                }
            }
        }
        // Every fault counted, so that a failure shows them all.
        const auto faults = [](qsizetype handed, int shared, int sharedNote, int back) {
            return QStringLiteral("numbers of written sales handed out %1, numbers shared %2, "
                                  "delivery notes shared %3, counters moved back %4")
                .arg(handed)
                .arg(shared)
                .arg(sharedNote)
                .arg(back);
        };
        QCOMPARE(faults(handedUsed.size(), sharedNumbers, sharedNotes, movedBack),
                 faults(0, 0, 0, 0));
        for (const std::vector<Round> &desk : rounds)
            QCOMPARE(int(desk.size()), kRounds);
        QCOMPARE(used, kWorkstations * (kRounds - kRounds / 10));
        // What the sales hold agrees, and nothing is left held.
        QCOMPARE(t->query(QStringLiteral("select NOBUKTI from dbJual")).size(), used);
        QCOMPARE(t->query(QStringLiteral("select NOSJLN from dbJual group by NOSJLN "
                                         "having count(*) > 1"))
                     .size(),
                 0);
        QCOMPARE(t->query(QStringLiteral("select * from dbNOMORPK")).size(), 0);
        QVERIFY(counter(t.db(), "PNJ").toLongLong() > highestLeft);
        QVERIFY(counter(t.db(), "NSJ").toLongLong() > highestNote);
    }

    // Leaving a sale moves both counters before either number is let go:
    // what the counters stood at as each number was released.
    void leavingMovesTheCountersFirst_data() { test::addBackendRows(); }
    void leavingMovesTheCountersFirst()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        t->exec(QStringLiteral("create table seen (tipe varchar(10), nomor varchar(20))"));
        const QString record =
            QStringLiteral("insert into seen select old.Tipe, nomor from dbnomor "
                           "where tipe = old.Tipe and bulan = 3 and tahun = 2007;");
        if (backend == Backend::SQLite) {
            t->exec(QStringLiteral("create trigger seen_release after delete on dbNOMORPK "
                                   "begin %1 end")
                        .arg(record));
        } else {
            t->exec(QStringLiteral("create function seen_release() returns trigger "
                                   "language plpgsql as $$ begin %1 return old; end $$")
                        .arg(record));
            t->exec(QStringLiteral("create trigger seen_release after delete on dbNOMORPK "
                                   "for each row execute function seen_release()"));
        }
        Desk d(t.url().toString());
        SalesController &w = d.window;
        QVERIFY(w.enterNumber());
        w.header().kodeCust = QStringLiteral("C0001");
        QVERIFY(w.enterGrid());
        QVERIFY(w.beginAdd());
        DocumentLine l;
        l.kodeBrg = t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG "
                                            "limit 1"))
                        .text(0, u"KODEBRG");
        l.jenisBrg = QStringLiteral("Barang Dasar");
        l.satuan = QStringLiteral("PCS");
        QVERIFY(w.saveLine(l));
        w.closeLinePanel();
        w.leave();
        const RowSet seen = t->query(QStringLiteral("select tipe, nomor from seen order by tipe"));
        QStringList released;
        for (qsizetype r = 0; r < seen.size(); ++r)
            released.append(seen.text(r, u"tipe") + u' ' + seen.text(r, u"nomor"));
        QCOMPARE(released,
                 (QStringList{QStringLiteral("NSJ 0002"), QStringLiteral("PNJ 0000002")}));
    }

    // A window's numbers stay its own while it lives, and are taken over
    // once it is killed.
    void holdersLiveAndKilled_data() { test::addBackendRows(); }
    void holdersLiveAndKilled()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        std::unique_ptr<QProcess> other =
            startChild({QLatin1String(kHoldMode), t.url().toString()});
        QVERIFY(other->waitForStarted());
        while (!other->canReadLine())
            QVERIFY2(other->waitForReadyRead(-1), qPrintable(other->readAllStandardError()));
        const QStringList held = QString::fromUtf8(other->readLine()).trimmed().split(u' ');
        QCOMPARE(held, (QStringList{QStringLiteral("held"), QStringLiteral("0000001/03/RQ/2007"),
                                    QStringLiteral("000103-07")}));
        const QString pnj = QStringLiteral("PNJ");
        const QString star = QStringLiteral("*");

        RecordingMessages messages;
        Session session = test::marchSession(QStringLiteral("KASIR2"));
        Env env{t.db(), session, messages};
        // Alive: its numbers are offered to nobody, and typed they are refused.
        QCOMPARE(nextNumber(t.db(), 3, 2007, pnj, star)->nomor, QStringLiteral("0000002"));
        QCOMPARE(reserveNumber(env, pnj, held[1]), true);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nomor Masih dipakai !")});
        const QString note = nextDeliveryNoteNumber(env);
        QCOMPARE(note, QStringLiteral("000203-07"));
        releaseNumber(env, QStringLiteral("NSJ"), note);

        const QVariant pid = t->query(QStringLiteral("select HolderPid from dbNOMORPK where "
                                                     "NoBukti=:0"),
                                      {held[1]})
                                 .value(0, u"HolderPid");
        other->kill();
        QVERIFY(other->waitForFinished(-1));
        if (backend == Backend::PostgreSQL) {
            // The server ends the killed program's session once it notices.
            QTRY_VERIFY_WITH_TIMEOUT(
                t->query(QStringLiteral("select pid from pg_stat_activity where pid=:0"), {pid})
                    .isEmpty(),
                30000);
        }
        // Killed: both its numbers are offered again and taken over.
        messages.clear();
        QCOMPARE(nextNumber(t.db(), 3, 2007, pnj, star)->nomor, QStringLiteral("0000001"));
        QCOMPARE(reserveNumber(env, pnj, held[1]), false);
        QCOMPARE(nextDeliveryNoteNumber(env), held[2]);
        QCOMPARE(messages.texts(), QStringList());
        const RowSet rows = t->query(QStringLiteral("select pemakai from dbNOMORPK"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.text(0, u"pemakai"), session.userName);
        QCOMPARE(rows.text(1, u"pemakai"), session.userName);
    }

    // Every window's kind: a written document's number is never offered,
    // and refused when the window offered it before the document was
    // written; typed on purpose it opens the document.
    void writtenDocumentsAreNotOffered_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        for (Backend b : TestDatabase::backends()) {
            for (size_t i = 0; i < kinds().size(); ++i)
                QTest::addRow("%s %s", TestDatabase::name(b), kinds()[i]->typeCode) << b << int(i);
        }
    }
    void writtenDocumentsAreNotOffered()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        const DocumentKind &k = *kinds()[size_t(kind)];
        TestDatabase t(backend, TestDatabase::Content::Demo);
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        RecordingMessages messages;
        Session session = test::marchSession(QStringLiteral("SA"));
        Env env{t.db(), session, messages};
        DocumentController late(env, k);
        late.open();
        QCOMPARE(late.number(), QStringLiteral("0000001"));
        // Written meanwhile, elsewhere, under the number this window offers.
        const QString first = late.documentNumber();
        t->exec(QStringLiteral("insert into %1 (NOBUKTI) values (:0)")
                    .arg(QLatin1String(k.headerTable)),
                {first});

        DocumentController fresh(env, k);
        fresh.open();
        QCOMPARE(fresh.number(), QStringLiteral("0000002"));

        QVERIFY(!late.enterNumber());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nomor Masih dipakai !")});
        QCOMPARE(late.number(), QStringLiteral("0000002"));
        QVERIFY(late.enterNumber());
        QVERIFY(!late.isExisting());
        QVERIFY(!fresh.enterNumber()); // held by the late window now
        // Entered again, the number it holds opens what it wrote under it.
        t->exec(QStringLiteral("insert into %1 (NOBUKTI) values (:0)")
                    .arg(QLatin1String(k.headerTable)),
                {late.documentNumber()});
        QVERIFY(late.enterNumber());
        QVERIFY(late.isExisting());
        late.abandon();
        QCOMPARE(late.number(), QStringLiteral("0000003"));

        // Typed, it opens the written document.
        late.setNumber(QStringLiteral("1"));
        QVERIFY(late.enterNumber());
        QVERIFY(late.isExisting());
        QCOMPARE(late.documentNumber(), first);
        Clock::set({});
    }

    // Sales sharing a delivery note from before each note named one sale:
    // the first keeps it, the others are marked with their own number, and
    // from then on the key refuses a second sale with a note in use.
    void sharedDeliveryNotesAreMarked_data() { test::addBackendRows(); }
    void sharedDeliveryNotesAreMarked()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        const QStringList migration =
            QDir(QStringLiteral(":/migrations"))
                .entryList({QStringLiteral("*_delivery_note_numbers.sql")});
        QCOMPARE(migration.size(), 1);
        QFile file(QStringLiteral(":/migrations/") + migration.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The table as it stood before.
        t->exec(QStringLiteral("drop index ux_dbjual_nosjln"));
        const std::map<QString, QVariant> before{
            {QStringLiteral("0000002/03/RQ/2007"), QStringLiteral("000103-07")},
            {QStringLiteral("0000001/03/RQ/2007"), QStringLiteral("000103-07")},
            {QStringLiteral("0000003/03/RQ/2007"), QStringLiteral("000103-07")},
            {QStringLiteral("0000004/03/RQ/2007"), QStringLiteral("000203-07")},
            {QStringLiteral("0000005/03/RQ/2007"), QStringLiteral("")},
            {QStringLiteral("0000006/03/RQ/2007"), QStringLiteral("")},
            {QStringLiteral("0000007/03/RQ/2007"), QVariant(QMetaType::fromType<QString>())},
        };
        for (const auto &[number, note] : before)
            t->exec(QStringLiteral("insert into dbJual (NOBUKTI, NOSJLN) values (:0, :1)"),
                    {number, note});
        for (const QString &statement : adaptSchemaText(QString::fromUtf8(file.readAll()), backend))
            t->exec(statement);

        const RowSet after =
            t->query(QStringLiteral("select NOBUKTI, NOSJLN from dbJual order by NOBUKTI"));
        QStringList notes;
        for (qsizetype r = 0; r < after.size(); ++r)
            notes.append(after.value(r, u"NOSJLN").isNull() ? QStringLiteral("null")
                                                            : after.text(r, u"NOSJLN"));
        QCOMPARE(notes,
                 (QStringList{QStringLiteral("000103-07"), QStringLiteral("000103-07/0000002"),
                              QStringLiteral("000103-07/0000003"), QStringLiteral("000203-07"),
                              QString(), QString(), QStringLiteral("null")}));
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            t->exec(QStringLiteral("insert into dbJual (NOBUKTI, NOSJLN) values (:0, :1)"),
                    {QStringLiteral("0000008/03/RQ/2007"), QStringLiteral("000203-07")}));
        t->exec(QStringLiteral("insert into dbJual (NOBUKTI, NOSJLN) values (:0, '')"),
                {QStringLiteral("0000009/03/RQ/2007")});
    }

private:
    // The kinds of every document window.
    static const std::vector<const DocumentKind *> &kinds()
    {
        static const std::vector<const DocumentKind *> all = [] {
            std::vector<const DocumentKind *> out{&purchases(), &purchaseReturns(), &sales(),
                                                  &salesReturns(), &salesOrders()};
            for (GoodsKind g : {GoodsKind::Jadi, GoodsKind::Rakit1, GoodsKind::Rakit2})
                out.push_back(&production(g));
            for (GoodsKind g :
                 {GoodsKind::Dasar, GoodsKind::Jadi, GoodsKind::Rakit1, GoodsKind::Rakit2})
                out.push_back(&correction(g));
            return out;
        }();
        return all;
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2 &&
        (args[1] == QLatin1String(kChildMode) || args[1] == QLatin1String(kHoldMode)))
        return child(args);
    TestNumbering test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_numbering.moc"
