#include "shell/routines.h"

#include "core/documentkinds.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "shell/password.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSysInfo>

#include <array>
#include <limits>
#include <vector>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace stok {

namespace {

const QString kSelectNomor = QStringLiteral("Select *\nFrom dbNOMOR\n"
                                            "Where tipe =:0 and PPN =:1 and Bulan=:2 and tahun=:3\n"
                                            "Order by Tipe");

const QString kNotaTipe = QString::fromLatin1(kTipeNomorSJ);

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
    const QString month = IsiNol(QString::number(bulan), 2);
    const QString year = QString::number(tahun);
    if (k.infix.isEmpty())
        return running + month + u'-' + yearSuffix(year);
    return IsiNol(running.trimmed().toUpper(), k.width) + u'/' + month + k.infix + year;
}

bool documentExists(Database &db, const NumberedKind &k, const QString &number)
{
    // The second condition is the delivery notes' key's own, so that both
    // backends look the note up in that partial key.
    const QString sql = QStringLiteral("select 1 as used from %1 where %2 = :0 and %2 <> ''");
    return !db.query(sql.arg(k.table, k.column), {number}).isEmpty();
}

// Who holds a reservation: on PostgreSQL the server process of the
// connection (host empty, not NULL, so that it compares), on SQLite this
// program on this machine.
struct Holder
{
    QString host;
    qint64 pid = 0;
};

Holder thisHolder(Database &db)
{
    if (db.backend() == Backend::PostgreSQL) {
        return {QStringLiteral(""),
                db.query(QStringLiteral("select pg_backend_pid() as pid")).integer(0, u"pid")};
    }
    return {QSysInfo::machineHostName(), QCoreApplication::applicationPid()};
}

// True only when the holder is known to be gone. A process of another
// machine cannot be checked, and a pid used again by a new process looks
// alive: both keep the number held, never free it wrongly.
bool holderGone(Database &db, const Holder &holder)
{
    if (db.backend() == Backend::PostgreSQL) {
        if (!holder.host.isEmpty())
            return false;
        return db
            .query(QStringLiteral("select pid from pg_stat_activity where pid = :0"), {holder.pid})
            .isEmpty();
    }
    if (holder.host.isEmpty() ||
        holder.host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return false;
    if (holder.pid <= 0 || holder.pid > std::numeric_limits<pid_t>::max())
        return true;
    return ::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH;
}

// A reservation as stored.
struct Stored
{
    bool exists = false;
    // Empty for rows from before holders were recorded, which name nobody to check.
    std::optional<Holder> holder;
};

Stored storedReservation(Database &db, const QString &tipe, const QString &noBukti)
{
    const RowSet rs = db.query(QStringLiteral("select HolderHost, HolderPid from dbNOMORPK\n"
                                              "where tipe =:0 and NoBukti =:1"),
                               {tipe, noBukti});
    if (rs.isEmpty())
        return {};
    if (rs.value(0, u"HolderHost").isNull() || rs.value(0, u"HolderPid").isNull())
        return {true, std::nullopt};
    return {true, Holder{rs.text(0, u"HolderHost"), rs.integer(0, u"HolderPid")}};
}

// Held by anyone not known to be gone, this program included.
bool heldByLiveHolder(Database &db, const QString &tipe, const QString &noBukti)
{
    const Stored stored = storedReservation(db, tipe, noBukti);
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
        running = IsiNol(QString::number(++n), k.width);
    }
}

// The key of dbNOMORPK decides: of two workstations taking the same number
// at once, exactly one insert lands.
bool reserve(Env &env, const QString &tipe, const QString &noBukti, const Holder &me)
{
    return env.db.exec(QStringLiteral("Insert into dbNOMORPK (tipe,NoBukti,pemakai,HolderHost,"
                                      "HolderPid)\nValues (:0, :1, :2, :3, :4)\n"
                                      "on conflict do nothing"),
                       {tipe, noBukti, env.session.userAktif, me.host, me.pid}) > 0;
}

// Deletes the reservation only when `holder` has it.
void unreserve(Database &db, const QString &tipe, const QString &noBukti, const Holder &holder)
{
    db.exec(QStringLiteral("Delete from dbNOMORPK\nWhere tipe =:0 and NoBukti =:1\n"
                           "and HolderHost =:2 and HolderPid =:3"),
            {tipe, noBukti, holder.host, holder.pid});
}

// Takes over a reservation whose holder is gone. Only the row of that very
// holder is deleted, so of two windows taking it over at once one wins, and
// a window that took it meanwhile keeps it.
bool takeOverStale(Env &env, const QString &tipe, const QString &noBukti, const Holder &me)
{
    const Stored stored = storedReservation(env.db, tipe, noBukti);
    if (!stored.exists)
        return reserve(env, tipe, noBukti, me); // released meanwhile
    if (!stored.holder || !holderGone(env.db, *stored.holder))
        return false;
    Database::Transaction tx(env.db);
    unreserve(env.db, tipe, noBukti, *stored.holder);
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
    unreserve(env.db, k.tipe, noBukti, me);
    return false;
}

} // namespace

std::optional<Nomor> AmbilNomor(Database &db, int bulan, int tahun, const QString &tipe,
                                const QString &ppn)
{
    const auto read = [&]() -> std::optional<Nomor> {
        const RowSet rs = db.query(kSelectNomor, {tipe, ppn, bulan, tahun});
        if (rs.isEmpty())
            return std::nullopt;
        return Nomor{rs.text(0, u"Nomor"), rs.text(0, u"Tipe"), rs.text(0, u"PPn")};
    };
    std::optional<Nomor> found = read();
    if (!found) {
        // Another workstation may create the same row between the read and the insert.
        db.exec(QStringLiteral(
                    "insert into dbNomor(Bulan,Tahun,tipe,ppn,nomor)\nvalues(:0,:1,:2,:3,:4)\n"
                    "on conflict do nothing"),
                {bulan, tahun, tipe, ppn, QStringLiteral("0000001")});
        found = read();
    }
    if (found)
        found->nomor = firstFree(db, numberedKind(tipe), found->nomor, bulan, tahun);
    return found;
}

void UpdateNomor(Database &db, const QString &bulan, const QString &tahun, const QString &tipe,
                 int lebar, const QString &nomorDipakai, const QString &ppn)
{
    const std::optional<qint64> used = usedNumber(nomorDipakai);
    if (!used)
        return;
    // One conditional statement, so a slower workstation can never move the
    // counter back past a number another one has just used.
    db.exec(QStringLiteral("Update dbNOMOR\nSet Nomor =:0\n"
                           "Where (Tipe =:1) and (PPn =:2) and Bulan=:3 and tahun=:4\n"
                           "and cast(Nomor as bigint) <= :5"),
            {IsiNol(QString::number(*used + 1), lebar), tipe, ppn, bulan, tahun, *used});
}

bool DaftarNomor(Env &env, const QString &tipe, const QString &noBukti, Reservation reservation)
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

void HapusDaftarNomor(Env &env, const QString &tipe, const QString &noBukti)
{
    try {
        unreserve(env.db, tipe, noBukti, thisHolder(env.db));
    } catch (const DatabaseError &) {
        env.messages.info(
            QCoreApplication::translate("stok::Routines", "Hapus Daftar Nomor Gagal !"));
    }
}

QString AmbilNomorSJ(Env &env)
{
    const int bulan = env.session.bulanAktif.toInt();
    const int tahun = env.session.tahunAktif.toInt();
    const NumberedKind &nota = numberedKind(kNotaTipe);
    const auto read = [&]() -> std::optional<QString> {
        const RowSet rs = env.db.query(
            QStringLiteral("select nomor from dbnomor where tipe=:0 and bulan=:1 and tahun=:2"),
            {kNotaTipe, bulan, tahun});
        if (rs.isEmpty())
            return std::nullopt;
        return rs.text(0, u"nomor");
    };
    std::optional<QString> stored = read();
    if (!stored) {
        env.db.exec(QStringLiteral("insert into dbnomor (tipe,ppn,nomor,bulan,tahun)\n"
                                   "values(:0,:1,:2,:3,:4)\non conflict do nothing"),
                    {kNotaTipe, QStringLiteral("*"), QStringLiteral("0001"), bulan, tahun});
        stored = read();
    }
    // A counter that is no number (edited by hand) counts from the first.
    QString running = stored && usedNumber(*stored) ? *stored : QStringLiteral("0001");
    const Holder me = thisHolder(env.db);
    for (;;) {
        running = firstFree(env.db, nota, running, bulan, tahun);
        const QString number = fullNumber(nota, running, bulan, tahun);
        if (holdNew(env, nota, number, me))
            return number;
        // Taken by another workstation in between.
        running = IsiNol(QString::number(*usedNumber(running) + 1), nota.width);
    }
}

void UpdateNomorSJ(Env &env, const QString &counterPart)
{
    const std::optional<qint64> used = usedNumber(counterPart);
    if (!used)
        return;
    env.db.exec(QStringLiteral("update dbnomor set nomor=:0 where tipe=:1 and bulan=:2 and "
                               "tahun=:3 and cast(nomor as bigint) <= :4"),
                {IsiNol(QString::number(*used + 1), kNotaWidth), kNotaTipe,
                 env.session.bulanAktif.toInt(), env.session.tahunAktif.toInt(), *used});
}

QString Terbilang(qint64 amount)
{
    static const std::array<const char *, 20> words = {"",
                                                       "Satu ",
                                                       "Dua ",
                                                       "Tiga ",
                                                       "Empat ",
                                                       "Lima ",
                                                       "Enam ",
                                                       "Tujuh ",
                                                       "Delapan ",
                                                       "Sembilan ",
                                                       "Sepuluh ",
                                                       "Sebelas ",
                                                       "Dua Belas ",
                                                       "Tiga Belas ",
                                                       "Empat Belas ",
                                                       "Lima Belas ",
                                                       "Enam Belas ",
                                                       "Tujuh Belas ",
                                                       "Delapan Belas ",
                                                       "Sembilan Belas "};
    // Nineteen digits at most: seven groups of three.
    static const std::array<const char *, 7> scale = {
        "", "Ribu ", "Juta ", "Milyard ", "Triliun ", "Kuadriliun ", "Kuintiliun "};
    const auto word = [](int i) { return QString::fromLatin1(words[size_t(i)]); };

    const bool negative = amount < 0;
    const quint64 magnitude = negative ? 0ull - quint64(amount) : quint64(amount);
    QString digits = QString::number(magnitude);
    while (digits.size() % 3 != 0)
        digits.prepend(u'0');
    const int n = int(digits.size() / 3);
    QString out = negative ? QStringLiteral("Minus ") : QString();
    for (int k = 1; k <= n; ++k) {
        const QString group = digits.mid((k - 1) * 3, 3);
        const int h = group[0].digitValue();
        const int t = group[1].digitValue();
        const int u = group[2].digitValue();
        bool seribu = false;
        if (h == 1)
            out += QStringLiteral("Seratus ");
        else if (h >= 2)
            out += word(h) + QStringLiteral("Ratus ");
        if (t == 1) {
            out += word(10 + u);
        } else if (t >= 2) {
            out += word(t) + QStringLiteral(" Puluh ") + word(u);
        } else if (u >= 1) {
            // After millions the thousands are said "Satu Ribu", as the
            // printed documents always have.
            if (n - k == 1 && group == u"001" && n != 3) {
                out += QStringLiteral("Seribu ");
                seribu = true;
            } else {
                out += word(u);
            }
        }
        if (group != u"000" && !seribu)
            out += QString::fromLatin1(scale[size_t(n - k)]);
    }
    return out + QStringLiteral("Rupiah");
}

QString Terbilang(Fixed4 amount)
{
    return Terbilang(amount.toInteger());
}

RowSet BukaQuery(Database &db, const QString &sql, const QVariantList &values)
{
    return db.query(sql, values);
}

bool CekPeriode(Database &db, const QString &user, const QDate &date)
{
    const RowSet rs =
        db.query(QStringLiteral("Select * from dbPeriode\n"
                                "Where pemakai=:0 and Bulan=:1 and tahun=:2"),
                 {user, IsiNol(QString::number(date.month()), 2), QString::number(date.year())});
    return !rs.isEmpty();
}

void BagianTanggal(const QString &part, QString &out, const QDate &date)
{
    if (part == u"BULAN")
        out = IsiNol(QString::number(date.month()), 2);
    else if (part == u"TAHUN")
        out = QString::number(date.year());
}

QString IsiNol(const QString &text, int width)
{
    return text.size() < width ? QString(width - text.size(), u'0') + text : text;
}

bool CekLockPeriode(Database &db, const QString &periode)
{
    const RowSet rs =
        db.query(QStringLiteral("Select * from dbLockPeriode\nWhere Bulan=:0 and Tahun=:1"),
                 {periode.mid(1, 2), periode.mid(4, 4)});
    return !rs.isEmpty();
}

bool CekLogin(Database &db, const QString &user, const QString &typed)
{
    if (user.isEmpty() || typed.isEmpty())
        return false;
    const RowSet rs =
        db.query(QStringLiteral("Select UserID, UID from dbFlpass Where UserID=:0"), {user});
    if (rs.isEmpty())
        return false;
    const QString stored = rs.text(0, u"UID");
    if (!password::verify(stored, typed))
        return false;
    if (!password::isHash(stored)) {
        db.exec(QStringLiteral("update dbFlpass set UID=:0 where UserID=:1 and UID=:2"),
                {password::hash(typed), rs.text(0, u"UserID"), stored});
    }
    return true;
}

bool AmbilPeriode(Database &db, Session &session, const QString &user)
{
    const RowSet rs = db.query(QStringLiteral("Select * from dbPeriode\nWhere pemakai=:0"), {user});
    if (rs.isEmpty())
        return false;
    session.bulanAktif = rs.text(0, u"Bulan");
    session.tahunAktif = rs.text(0, u"Tahun");
    return true;
}

void Tunda(int milliseconds)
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
        env.messages.error(
            QCoreApplication::translate("stok::Routines", "Proses Gagal !, %1").arg(e.message()));
        return false;
    }
    return true;
}

} // namespace stok
