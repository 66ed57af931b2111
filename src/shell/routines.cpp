#include "shell/routines.h"

#include "core/documentkinds.h"
#include "core/goodskinds.h"
#include "data/accountsdata.h"
#include "data/sessiondata.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "shell/password.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSysInfo>

#include <limits>
#include <vector>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace stok {

namespace {

const QString kNotaTipe = QString::fromLatin1(kDeliveryNoteKind);

constexpr int kDocumentWidth = 7;
constexpr int kNotaWidth = 4;

// The number a document used, when it is a whole number the counter can move past.
std::optional<qint64> usedNumber(const QString &text)
{
    bool valid = false;
    const qint64 used = text.trimmed().toLongLong(&valid);
    if (!valid || used == std::numeric_limits<qint64>::max())
        return std::nullopt;
    return used;
}

QString yearSuffix(const QString &tahun)
{
    return tahun.mid(2, 2);
}

// Where the documents a kind numbers are kept, and how their numbers read. A
// number whose document stands there is used, whoever wrote it.
struct NumberedKind
{
    QString tipe;
    QString table;
    QString column;
    // Between month and year of a document number; empty for delivery
    // notes, which read running number + MM + "-" + YY.
    QString infix;
    int width; // of the running number
};

const std::vector<NumberedKind> &numberedKinds()
{
    static const std::vector<NumberedKind> kinds = [] {
        const QString no = QStringLiteral("NOBUKTI");
        std::vector<NumberedKind> out;
        for (const DocumentTypeInfo &t : documentTypes())
            out.push_back({QString::fromLatin1(t.typeCode), QString::fromLatin1(t.header), no,
                           QString::fromLatin1(t.infix), kDocumentWidth});
        out.push_back({kNotaTipe,
                       QString::fromLatin1(documentType(DocumentType::Sale).header),
                       QStringLiteral("NOSJLN"),
                       {},
                       kNotaWidth});
        return out;
    }();
    return kinds;
}

const NumberedKind &numberedKind(const QString &tipe)
{
    for (const NumberedKind &k : numberedKinds()) {
        if (k.tipe.compare(tipe, Qt::CaseInsensitive) == 0)
            return k;
    }
    throw DatabaseError(QStringLiteral("no documents are numbered as %1").arg(tipe));
}

// The full number of a running number in a month, as the windows build it.
QString fullNumber(const NumberedKind &k, const QString &running, int bulan, int tahun)
{
    const QString month = zeroPad(QString::number(bulan), 2);
    const QString year = QString::number(tahun);
    if (k.infix.isEmpty())
        return running + month + u'-' + yearSuffix(year);
    return zeroPad(running.trimmed().toUpper(), k.width) + u'/' + month + k.infix + year;
}

bool documentExists(Database &db, const NumberedKind &k, const QString &number)
{
    return data::documentNumberUsed(db, k.table, k.column, number);
}

using Holder = data::NumberHolder;

Holder thisHolder(Database &db)
{
    if (db.backend() == Backend::PostgreSQL)
        return {QStringLiteral(""), data::serverProcess(db)};
    return {QSysInfo::machineHostName(), QCoreApplication::applicationPid()};
}

// True only when the holder is known to be gone. A process of another
// machine cannot be checked, and a pid used again by a new process looks
// alive: both keep the number held, never free it wrongly.
bool holderGone(Database &db, const Holder &holder)
{
    if (db.backend() == Backend::PostgreSQL)
        return holder.host.isEmpty() && !data::serverProcessAlive(db, holder.pid);
    if (holder.host.isEmpty() ||
        holder.host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return false;
    if (holder.pid <= 0 || holder.pid > std::numeric_limits<pid_t>::max())
        return true;
    return ::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH;
}

// Held by anyone not known to be gone, this program included.
bool heldByLiveHolder(Database &db, const QString &tipe, const QString &noBukti)
{
    const data::NumberReservation stored = data::numberReservation(db, tipe, noBukti);
    return stored.exists && (!stored.holder || !holderGone(db, *stored.holder));
}

// The first running number from `start` on whose document does not exist
// and which nobody holds: what a window may offer. `start` itself when it is
// not a number; the reservation then decides.
QString firstFree(Database &db, const NumberedKind &k, const QString &start, int bulan, int tahun)
{
    const std::optional<qint64> first = usedNumber(start);
    if (!first)
        return start;
    QString running = start;
    for (qint64 n = *first;;) {
        const QString number = fullNumber(k, running, bulan, tahun);
        if (!documentExists(db, k, number) && !heldByLiveHolder(db, k.tipe, number))
            return running;
        running = zeroPad(QString::number(++n), k.width);
    }
}

bool reserve(Env &env, const QString &tipe, const QString &noBukti, const Holder &me)
{
    return data::insertReservation(env.db, tipe, noBukti, env.session.userName, me);
}

// Takes over a reservation whose holder is gone. Only the row of that very
// holder is deleted, so of two windows taking it over at once one wins, and
// a window that took it meanwhile keeps it.
bool takeOverStale(Env &env, const QString &tipe, const QString &noBukti, const Holder &me)
{
    const data::NumberReservation stored = data::numberReservation(env.db, tipe, noBukti);
    if (!stored.exists)
        return reserve(env, tipe, noBukti, me); // released meanwhile
    if (!stored.holder || !holderGone(env.db, *stored.holder))
        return false;
    Database::Transaction tx(env.db);
    data::deleteReservation(env.db, tipe, noBukti, *stored.holder);
    const bool taken = reserve(env, tipe, noBukti, me);
    tx.commit();
    return taken;
}

bool hold(Env &env, const QString &tipe, const QString &noBukti, const Holder &me)
{
    return reserve(env, tipe, noBukti, me) || takeOverStale(env, tipe, noBukti, me);
}

// Holds a number for a new document. The document is looked for once the
// number is held: one written before is found, and no window writes one
// after, as a window writes only under a number it holds.
bool holdNew(Env &env, const NumberedKind &k, const QString &noBukti, const Holder &me)
{
    if (!hold(env, k.tipe, noBukti, me))
        return false;
    if (!documentExists(env.db, k, noBukti))
        return true;
    data::deleteReservation(env.db, k.tipe, noBukti, me);
    return false;
}

} // namespace

std::optional<Nomor> nextNumber(Database &db, int bulan, int tahun, const QString &tipe,
                                const QString &ppn)
{
    std::optional<Nomor> found = data::numberCounter(db, tipe, ppn, bulan, tahun);
    if (!found) {
        // Another workstation may create the same row between the read and the insert.
        data::addNumberCounter(db, tipe, ppn, bulan, tahun, QStringLiteral("0000001"));
        found = data::numberCounter(db, tipe, ppn, bulan, tahun);
    }
    if (found)
        found->nomor = firstFree(db, numberedKind(tipe), found->nomor, bulan, tahun);
    return found;
}

void advanceNumber(Database &db, const QString &bulan, const QString &tahun, const QString &tipe,
                   int lebar, const QString &nomorDipakai, const QString &ppn)
{
    const std::optional<qint64> used = usedNumber(nomorDipakai);
    if (!used)
        return;
    // One conditional statement, so a slower workstation can never move the
    // counter back past a number another one has just used.
    data::moveNumberCounter(db, tipe, ppn, bulan.toInt(), tahun.toInt(),
                            zeroPad(QString::number(*used + 1), lebar), *used);
}

bool reserveNumber(Env &env, const QString &tipe, const QString &noBukti, Reservation reservation)
{
    try {
        const Holder me = thisHolder(env.db);
        const bool held = reservation == Reservation::NewDocument
                              ? holdNew(env, numberedKind(tipe), noBukti, me)
                              : hold(env, tipe, noBukti, me);
        if (held)
            return false;
    } catch (const DatabaseError &) {
        // Not reserved, so the window must not go on with this number.
        env.messages.info(
            QCoreApplication::translate("stok::Routines", "Proses Daftar Nomor Gagal !"));
        return true;
    }
    env.messages.info(QCoreApplication::translate("stok::Routines", "Nomor Masih dipakai !"));
    return true;
}

void releaseNumber(Env &env, const QString &tipe, const QString &noBukti)
{
    try {
        data::deleteReservation(env.db, tipe, noBukti, thisHolder(env.db));
    } catch (const DatabaseError &) {
        env.messages.info(
            QCoreApplication::translate("stok::Routines", "Hapus Daftar Nomor Gagal !"));
    }
}

QString nextDeliveryNoteNumber(Env &env)
{
    const int bulan = env.session.workingMonth.toInt();
    const int tahun = env.session.workingYear.toInt();
    const NumberedKind &nota = numberedKind(kNotaTipe);
    // Delivery notes count under any tax flag; a new counter gets "*".
    std::optional<Nomor> stored =
        data::numberCounter(env.db, kNotaTipe, std::nullopt, bulan, tahun);
    if (!stored) {
        data::addNumberCounter(env.db, kNotaTipe, QStringLiteral("*"), bulan, tahun,
                               QStringLiteral("0001"));
        stored = data::numberCounter(env.db, kNotaTipe, std::nullopt, bulan, tahun);
    }
    // A counter that is no number (edited by hand) counts from the first.
    QString running = stored && usedNumber(stored->nomor) ? stored->nomor : QStringLiteral("0001");
    const Holder me = thisHolder(env.db);
    for (;;) {
        running = firstFree(env.db, nota, running, bulan, tahun);
        const QString number = fullNumber(nota, running, bulan, tahun);
        if (holdNew(env, nota, number, me))
            return number;
        // Taken by another workstation in between.
        running = zeroPad(QString::number(*usedNumber(running) + 1), nota.width);
    }
}

void advanceDeliveryNoteNumber(Env &env, const QString &counterPart)
{
    const std::optional<qint64> used = usedNumber(counterPart);
    if (!used)
        return;
    data::moveNumberCounter(env.db, kNotaTipe, std::nullopt, env.session.workingMonth.toInt(),
                            env.session.workingYear.toInt(),
                            zeroPad(QString::number(*used + 1), kNotaWidth), *used);
}

bool checkPeriod(Database &db, const QString &user, const QDate &date)
{
    const std::optional<data::WorkingPeriod> period = data::workingPeriod(db, user);
    return period && period->bulan == zeroPad(QString::number(date.month()), 2) &&
           period->tahun == QString::number(date.year());
}

void datePart(const QString &part, QString &out, const QDate &date)
{
    if (part == u"BULAN")
        out = zeroPad(QString::number(date.month()), 2);
    else if (part == u"TAHUN")
        out = QString::number(date.year());
}

QString zeroPad(const QString &text, int width)
{
    return text.size() < width ? QString(width - text.size(), u'0') + text : text;
}

bool isPeriodLocked(Database &db, const QString &periode)
{
    return data::monthLocked(db, periode.mid(1, 2), periode.mid(4, 4));
}

bool checkLogin(Database &db, const QString &user, const QString &typed)
{
    if (user.isEmpty() || typed.isEmpty())
        return false;
    const std::optional<data::PasswordRow> row = data::passwordRow(db, user);
    if (!row || !password::verify(row->uid, typed))
        return false;
    if (!password::isHash(row->uid))
        data::setPasswordHash(db, row->user, password::hash(typed), row->uid);
    return true;
}

bool loadWorkingPeriod(Database &db, Session &session, const QString &user)
{
    const std::optional<data::WorkingPeriod> period = data::workingPeriod(db, user);
    if (!period)
        return false;
    session.workingMonth = period->bulan;
    session.workingYear = period->tahun;
    return true;
}

void pumpEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (timer.elapsed() < milliseconds);
}

bool callSayingRefusal(Env &env, const ProcedureArgs &args)
{
    try {
        env.db.call(args);
    } catch (const DatabaseError &e) {
        if (!e.isRefusal())
            throw;
        env.messages.error(refusalText(e.message()));
        return false;
    }
    return true;
}

} // namespace stok
