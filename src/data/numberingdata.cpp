/*
 * Reads and writes the running-number counters of dbnomor, the reservations of dbNOMORPK and the
 * documents that hold a number, each as one statement with bound values through Database query or
 * exec. The counter read and move add a PPN condition only when a flag is given, binding it as the
 * next placeholder after the fixed ones. The inserts end in "on conflict do nothing", so a row
 * that clashes with one already stored is dropped without an error. serverProcess and
 * serverProcessAlive query PostgreSQL's own pg_backend_pid and pg_stat_activity.
 */
#include "data/numberingdata.h"

#include "database/database.h"

namespace stok::data {

std::optional<NumberCounter> numberCounter(Database &db, const QString &tipe,
                                           const std::optional<QString> &ppn, int bulan, int tahun)
{
    QVariantList values{tipe, bulan, tahun};
    QString sql = QStringLiteral("select Nomor, Tipe, PPN from dbnomor\n"
                                 "where Tipe=:0 and Bulan=:1 and Tahun=:2");
    // The flag takes :3 because three values are bound already; with no flag, row 0 of whichever
    // PPN rows match is returned.
    if (ppn) {
        sql += QStringLiteral(" and PPN=:3");
        values.append(*ppn);
    }
    const RowSet rs = db.query(sql, values);
    if (rs.isEmpty())
        return std::nullopt;
    return NumberCounter{rs.text(0, u"Nomor"), rs.text(0, u"Tipe"), rs.text(0, u"PPN")};
}

void addNumberCounter(Database &db, const QString &tipe, const QString &ppn, int bulan, int tahun,
                      const QString &first)
{
    db.exec(QStringLiteral("insert into dbnomor(Bulan,Tahun,Tipe,PPN,Nomor)\n"
                           "values(:0,:1,:2,:3,:4)\non conflict do nothing"),
            {bulan, tahun, tipe, ppn, first});
}

void moveNumberCounter(Database &db, const QString &tipe, const std::optional<QString> &ppn,
                       int bulan, int tahun, const QString &next, qint64 used)
{
    QVariantList values{next, tipe, bulan, tahun, used};
    // Nomor is cast to bigint so that it compares as a number: a stored "9" is at or below a used
    // 10, though as text "9" sorts after "10".
    QString sql = QStringLiteral("update dbnomor set Nomor=:0\n"
                                 "where Tipe=:1 and Bulan=:2 and Tahun=:3\n"
                                 "and cast(Nomor as bigint) <= :4");
    // :5 follows the five fixed values.
    if (ppn) {
        sql += QStringLiteral(" and PPN=:5");
        values.append(*ppn);
    }
    db.exec(sql, values);
}

bool documentNumberUsed(Database &db, const QString &table, const QString &column,
                        const QString &number)
{
    // The second condition is the delivery notes' key's own, so that both
    // backends look the note up in that partial key.
    const QString sql = QStringLiteral("select 1 as used from %1 where %2 = :0 and %2 <> ''");
    // Only whether a row came back matters; the selected value is never read.
    return !db.query(sql.arg(table, column), {number}).isEmpty();
}

NumberReservation numberReservation(Database &db, const QString &tipe, const QString &noBukti)
{
    const RowSet rs = db.query(QStringLiteral("select HolderHost, HolderPid from dbNOMORPK\n"
                                              "where tipe =:0 and NoBukti =:1"),
                               {tipe, noBukti});
    // No row gives the default: exists false and no holder.
    if (rs.isEmpty())
        return {};
    // A null host or pid leaves the holder empty while the reservation still exists.
    if (rs.value(0, u"HolderHost").isNull() || rs.value(0, u"HolderPid").isNull())
        return {true, std::nullopt};
    return {true, NumberHolder{rs.text(0, u"HolderHost"), rs.integer(0, u"HolderPid")}};
}

bool insertReservation(Database &db, const QString &tipe, const QString &noBukti,
                       const QString &user, const NumberHolder &holder)
{
    // The result is true only when exec returns above 0; a clash on the key drops the insert
    // instead of failing.
    return db.exec(QStringLiteral("Insert into dbNOMORPK (tipe,NoBukti,pemakai,HolderHost,"
                                  "HolderPid)\nValues (:0, :1, :2, :3, :4)\n"
                                  "on conflict do nothing"),
                   {tipe, noBukti, user, holder.host, holder.pid}) > 0;
}

void deleteReservation(Database &db, const QString &tipe, const QString &noBukti,
                       const NumberHolder &holder)
{
    // Matching the host and pid as well leaves a reservation of the same number held by anyone
    // else in place.
    db.exec(QStringLiteral("Delete from dbNOMORPK\nWhere tipe =:0 and NoBukti =:1\n"
                           "and HolderHost =:2 and HolderPid =:3"),
            {tipe, noBukti, holder.host, holder.pid});
}

qint64 serverProcess(Database &db)
{
    return db.query(QStringLiteral("select pg_backend_pid() as pid")).integer(0, u"pid");
}

bool serverProcessAlive(Database &db, qint64 pid)
{
    // No row in pg_stat_activity for the pid means that server process is gone.
    return !db.query(QStringLiteral("select pid from pg_stat_activity where pid = :0"), {pid})
                .isEmpty();
}

} // namespace stok::data
