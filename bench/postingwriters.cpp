#include "postingwriters.h"

#include "benchdatabase.h"
#include "database/procedures.h"
#include "server/server.h"
#include "server/stockcheck.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace stok::bench {

namespace {

constexpr int kDocuments = 4; // of each kind
constexpr int kItems = 4;
// Writer w numbers its lines from (w + 1) * kUrutSpan; the set-up's lines are below.
constexpr int kUrutSpan = 100000;
// A clerk reads the message before trying again.
constexpr int kPauseAfterLostMs = 200;
const QString kSupplier = QStringLiteral("GS0000000");
const QString kCustomer = QStringLiteral("GC0000000");

enum class Kind { Purchase, Sale };

struct Family
{
    Kind kind;
    const char *procedure;
    const char *itemArgument;
    const char *header;
    const char *lines;
};

const Family kFamilies[] = {
    {Kind::Purchase, "sp_Blr", "KodeBrg", "dbBeli", "dbBelidet"},
    {Kind::Sale, "sp_Jlr", "KodeBrgJadi", "dbJual", "dbJualdet"},
};

const Family &family(Kind kind)
{
    return kFamilies[kind == Kind::Purchase ? 0 : 1];
}

QString documentNumber(Kind kind, int i)
{
    return QStringLiteral("%1").arg(800000 + i, 7, 10, QLatin1Char('0')) +
           (kind == Kind::Purchase ? QStringLiteral("/03/2007") : QStringLiteral("/03/RQ/2007"));
}

QString itemCode(int i)
{
    return QStringLiteral("GB%1").arg(i, 7, 10, QLatin1Char('0'));
}

// A line's stored state as a writer and the check both spell it: quantity
// and price, or "-" for no line.
QString state(Fixed4 qnt, Fixed4 price)
{
    return QStringLiteral("%1x%2").arg(qnt.toString(2), price.toString(2));
}

const QString kGone = QStringLiteral("-");

ProcedureArgs lineCall(Kind kind, const QString &choice, const QString &document, int urut,
                       const QString &item, int qnt, int price)
{
    const Family &f = family(kind);
    ProcedureArgs a(QString::fromLatin1(f.procedure));
    a.set(u"Choice", choice)
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", document)
        .set(u"Urut", urut)
        .set(QString::fromLatin1(f.itemArgument), item)
        .set(u"JenisBrg", QStringLiteral("Barang Dasar"))
        .set(u"Qnt", QVariant::fromValue(Fixed4(qnt)))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Isi1", 1)
        .set(u"Harga", QVariant::fromValue(Fixed4(price)))
        .set(u"Tanggal", QDateTime(QDate(2007, 3, 15), QTime(0, 0)))
        .set(u"kodeCust", kind == Kind::Purchase ? kSupplier : kCustomer)
        .set(u"TglInput", QDateTime(QDate(2007, 3, 15), QTime(10, 0)))
        .set(u"Pemakai", QStringLiteral("SA"));
    return a;
}

// A failure that tells the clerk the database was away, so nothing was saved.
bool saysDatabaseIsAway(const DatabaseError &e)
{
    return e.kind() == DatabaseError::Kind::Connection &&
           (e.message().startsWith(u"Database tidak menjawab") ||
            e.message().startsWith(u"Hubungan ke database terputus"));
}

// One line a writer made, as it last knows it.
struct Line
{
    Kind kind;
    QString document;
    int urut = 0;
    QString item;
    QString state;       // what the last call that answered left
    QString alternative; // after a call lost on the way: what it would have left; else empty
};

QString lineKey(Kind kind, const QString &document, int urut)
{
    return QStringLiteral("%1 %2 %3")
        .arg(kind == Kind::Purchase ? u'P' : u'S')
        .arg(document)
        .arg(urut);
}

// Runs the newest pg_ctl on the cluster in `dataDir`, as the folder's owner
// when run as root (PostgreSQL refuses root).
bool pgCtl(const QString &dataDir, const QStringList &args)
{
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    if (versions.isEmpty())
        throw DatabaseError(QStringLiteral("no PostgreSQL programs under /usr/lib/postgresql"));
    const QString pgctl = QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(versions.last());
    const QStringList full = QStringList{QStringLiteral("-D"), dataDir} + args;
    const QFileInfo info(dataDir);
    QProcess process;
    process.setWorkingDirectory(dataDir);
    if (::geteuid() == 0 && info.ownerId() != 0)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), info.owner(), QStringLiteral("--"), pgctl} +
                          full);
    else
        process.start(pgctl, full);
    const bool ok = process.waitForFinished(120000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok)
        err() << "pg_ctl " << args.join(u' ') << " failed: " << process.readAllStandardError()
              << Qt::endl;
    return ok;
}

// Every line of the shared documents that a writer made, by key, with its state.
QHash<QString, QString> storedLines(Database &db)
{
    QHash<QString, QString> out;
    for (const Family &f : kFamilies) {
        const RowSet rs =
            db.query(QStringLiteral("select NOBUKTI, URUT, QNT, HARGA from %1 where URUT>=:0 "
                                    "and NOBUKTI like '08%'")
                         .arg(QLatin1String(f.lines)),
                     {kUrutSpan});
        for (int r = 0; r < rs.size(); ++r)
            out.insert(lineKey(f.kind, rs.text(r, u"NOBUKTI"), int(rs.integer(r, u"URUT"))),
                       state(rs.fixed(r, u"QNT"), rs.fixed(r, u"HARGA")));
    }
    return out;
}

} // namespace

int writerMain(const QStringList &args)
{
    int writer = 0;
    int lines = 0;
    QString url;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--writer")
            writer = args[i + 1].toInt();
        else if (args[i] == u"--lines")
            lines = args[i + 1].toInt();
        else if (args[i] == u"--url")
            url = args[i + 1];
    }
    const auto parsed = ConnectionUrl::parse(url);
    if (!parsed)
        throw DatabaseError(QStringLiteral("the writer has no database URL"));
    server::registerProcedures();
    Database db(*parsed);
    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    std::string go;
    std::getline(std::cin, go);

    QRandomGenerator random(quint32(20070315 + writer));
    std::vector<Line> made;
    std::vector<size_t> live; // made lines this writer may still change
    int calls = 0, done = 0, errors = 0, unclear = 0;
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < lines; ++i) {
        const int roll = int(random.bounded(100));
        const int qnt = 1 + int(random.bounded(5));
        const int price = 1000 + 250 * int(random.bounded(16));
        QString choice;
        size_t index = made.size();
        if (live.empty() || roll < 50) {
            choice = QStringLiteral("I");
            const Kind kind = random.bounded(2) == 0 ? Kind::Purchase : Kind::Sale;
            made.push_back({kind, documentNumber(kind, int(random.bounded(kDocuments))),
                            (writer + 1) * kUrutSpan + i, itemCode(int(random.bounded(kItems))),
                            kGone, QString()});
            live.push_back(index);
        } else {
            const size_t pick = random.bounded(quint32(live.size()));
            index = live[pick];
            choice = roll < 80 ? QStringLiteral("U") : QStringLiteral("D");
        }
        Line &line = made[index];
        const QString after = choice == u"D" ? kGone : state(qnt, price);
        ++calls;
        try {
            db.call(lineCall(line.kind, choice, line.document, line.urut, line.item, qnt, price));
            ++done;
            line.state = after;
        } catch (const DatabaseError &e) {
            ++errors;
            if (!saysDatabaseIsAway(e)) {
                ++unclear;
                err() << "writer " << writer << ": " << e.message() << Qt::endl;
            }
            // Only a lost connection leaves open whether the call was saved;
            // such a line is left alone from then on.
            if (e.kind() == DatabaseError::Kind::Connection) {
                line.alternative = after;
                QThread::msleep(kPauseAfterLostMs);
            }
        }
        if (line.state == kGone || !line.alternative.isEmpty())
            live.erase(std::find(live.begin(), live.end(), index));
    }
    const qint64 ended = QDateTime::currentMSecsSinceEpoch();
    for (const Line &l : made)
        out << "line " << lineKey(l.kind, l.document, l.urut) << ' ' << l.state << ' '
            << (l.alternative.isEmpty() ? l.state : l.alternative) << '\n';
    out << "done start=" << started << " end=" << ended << " calls=" << calls << " ok=" << done
        << " errors=" << errors << " unclear=" << unclear << Qt::endl;
    return 0;
}

WriterResult runWriters(Database &db, const ConnectionUrl &url, const WriterOptions &options)
{
    WriterResult result;
    // Every document is there before the writers come, stocked with plenty
    // of every item, so no sale waits for goods.
    for (int d = 0; d < kDocuments; ++d) {
        for (int i = 0; i < kItems; ++i)
            db.call(lineCall(Kind::Purchase, QStringLiteral("I"), documentNumber(Kind::Purchase, d),
                             i + 1, itemCode(i), 100000, 1000));
        db.call(lineCall(Kind::Sale, QStringLiteral("I"), documentNumber(Kind::Sale, d), 1,
                         itemCode(d % kItems), 1, 2000));
    }

    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < options.writers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--writer"), QString::number(w), QStringLiteral("--url"),
                  url.toString(), QStringLiteral("--lines"), QString::number(options.lines)});
        writers.push_back(std::move(p));
    }
    for (auto &p : writers) {
        if (!p->waitForReadyRead(120000) || !p->readLine().startsWith("ready"))
            throw DatabaseError(QStringLiteral("a writer did not start"));
    }
    for (auto &p : writers) {
        p->write("go\n");
        p->waitForBytesWritten(); // no event loop runs to send it later
    }

    if (!options.pgData.isEmpty()) {
        // Down for a while, up for a while, while the writers keep posting.
        for (int r = 0; r < options.restarts; ++r) {
            QThread::msleep(3000);
            if (!pgCtl(options.pgData, {QStringLiteral("-m"), QStringLiteral("fast"),
                                        QStringLiteral("-w"), QStringLiteral("stop")}))
                break;
            QThread::msleep(2000);
            if (!pgCtl(options.pgData,
                       {QStringLiteral("-l"),
                        QDir(options.pgData).filePath(QStringLiteral("bench-restart.log")),
                        QStringLiteral("-w"), QStringLiteral("start")}))
                throw DatabaseError(QStringLiteral("the server did not start again"));
            ++result.restarts;
        }
    }

    // What each writer saw committed, by line: the state and the alternative.
    QHash<QString, std::pair<QString, QString>> seen;
    qint64 first = 0, last = 0;
    int succeeded = 0;
    for (size_t w = 0; w < writers.size(); ++w) {
        const auto &p = writers[w];
        p->waitForFinished(-1);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            ++result.died;
        while (p->canReadLine()) {
            const QString text = QString::fromUtf8(p->readLine()).trimmed();
            const QStringList parts = text.split(u' ');
            if (parts.value(0) == u"line" && parts.size() == 6) {
                seen.insert(parts.mid(1, 3).join(u' '), {parts[4], parts[5]});
            } else if (parts.value(0) == u"done") {
                err() << "writer " << w << ": " << text.mid(5) << Qt::endl;
                QHash<QString, qint64> v;
                for (const QString &field : parts.mid(1))
                    v.insert(field.section(u'=', 0, 0), field.section(u'=', 1).toLongLong());
                first = first == 0 ? v[QStringLiteral("start")]
                                   : std::min(first, v[QStringLiteral("start")]);
                last = std::max(last, v[QStringLiteral("end")]);
                succeeded += int(v[QStringLiteral("ok")]);
                result.errors += int(v[QStringLiteral("errors")]);
                result.unclearErrors += int(v[QStringLiteral("unclear")]);
            }
        }
    }
    result.linesPerSecond = last > first ? succeeded / (double(last - first) / 1000) : 0;

    // Nothing a writer saw committed is missing or different, and nothing
    // it did not make is there.
    const QHash<QString, QString> stored = storedLines(db);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        const QString now = stored.value(it.key(), kGone);
        if (now != it.value().first && now != it.value().second) {
            ++result.lost;
            err() << "line " << it.key() << " is " << now << ", its writer saw " << it.value().first
                  << Qt::endl;
        }
    }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (!seen.contains(it.key())) {
            ++result.lost;
            err() << "line " << it.key() << " was made by no writer" << Qt::endl;
        }
    }
    // No discount and no VAT: a sale's total is the sum of its lines. A
    // purchase keeps no total of its own; its window sums the lines.
    for (const Family &f : kFamilies) {
        const RowSet rs =
            f.kind != Kind::Sale
                ? RowSet()
                : db.query(QStringLiteral("select h.NOBUKTI, h.BRUTTO, (select "
                                          "coalesce(sum(d.QNT * d.HARGA), 0) from %2 d where "
                                          "d.NOBUKTI=h.NOBUKTI) as lines from %1 h "
                                          "where h.NOBUKTI like '08%'")
                               .arg(QLatin1String(f.header), QLatin1String(f.lines)));
        for (int r = 0; r < rs.size(); ++r) {
            if (rs.fixed(r, u"BRUTTO") != rs.fixed(r, u"lines")) {
                ++result.totalsWrong;
                err() << f.header << ' ' << rs.text(r, u"NOBUKTI") << ": total "
                      << rs.fixed(r, u"BRUTTO").toString(2) << ", lines "
                      << rs.fixed(r, u"lines").toString(2) << Qt::endl;
            }
        }
        result.duplicateNumbers +=
            db.query(QStringLiteral("select NOBUKTI from %1 group by NOBUKTI having count(*) > 1")
                         .arg(QLatin1String(f.header)))
                .size();
        result.duplicateNumbers +=
            db.query(QStringLiteral("select NOBUKTI, URUT from %1 group by NOBUKTI, URUT "
                                    "having count(*) > 1")
                         .arg(QLatin1String(f.lines)))
                .size();
    }
    result.stockWrong = int(server::checkStock(db).size());
    return result;
}

} // namespace stok::bench
