#include "server/admin.h"

#include "database/database.h"
#include "database/procedures.h"

namespace stok::server {

namespace {

// The template of every menu; its rows are what the rights are copied from.
const QString kTemplateUser = QStringLiteral("SA");

// The period dialog's ranges: a month has a first day, a year four digits.
QString monthText(const ProcedureCall &c)
{
    const qint64 month = c.integer(u"Bulan");
    if (month < 1 || month > 12)
        throw DatabaseError(QStringLiteral("Penulisan Bulan Tidak Sesuai !"));
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

QString yearText(const ProcedureCall &c)
{
    const qint64 year = c.integer(u"Tahun");
    if (year < 1900 || year > 9999)
        throw DatabaseError(QStringLiteral("Penulisan Tahun minimal 1900 dan maksimal 9999 !"));
    return QString::number(year);
}

// sp_SetPeriode: the user's working month and year; a user without a row gets one.
RowSet setPeriod(ProcedureCall &c)
{
    const QString user = c.text(u"Pemakai");
    if (user.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("Pemakai harus di isi !"));
    c.db().exec(QStringLiteral("insert into dbPeriode(bulan,tahun,pemakai) values (:0,:1,:2) "
                               "on conflict (pemakai) do update "
                               "set Bulan=excluded.Bulan, Tahun=excluded.Tahun"),
                {monthText(c), yearText(c), user});
    return RowSet();
}

// sp_LockPeriode: the year's locks rewritten as a whole. `Kunci` holds a
// character a month from January, "1" locked and "0" not; months it does not
// reach are not locked.
RowSet lockPeriod(ProcedureCall &c)
{
    Database &db = c.db();
    const QString year = yearText(c);
    const QString months = c.text(u"Kunci");
    for (const QChar ch : months) {
        if (ch != u'0' && ch != u'1')
            throw DatabaseError(
                QStringLiteral("Kunci ditulis satu angka 0 atau 1 per bulan: %1").arg(months));
    }
    db.exec(QStringLiteral("delete from dbLockPeriode where Tahun=:0"), {year});
    for (qsizetype i = 0; i < months.size(); ++i) {
        if (months[i] == u'1')
            db.exec(QStringLiteral("insert into dbLockPeriode(Bulan,Tahun) values (:0,:1)"),
                    {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), year});
    }
    return RowSet();
}

// sp_HapusUser: the user's password row and menu rows go together; the
// template user stays.
RowSet deleteUser(ProcedureCall &c)
{
    Database &db = c.db();
    const QString user = c.text(u"UserID");
    if (user.trimmed().compare(kTemplateUser, Qt::CaseInsensitive) == 0)
        throw DatabaseError(QStringLiteral("User %1 tidak dapat dihapus").arg(kTemplateUser));
    db.exec(QStringLiteral("delete from dbFlPass where UserID=:0"), {user});
    db.exec(QStringLiteral("delete from dbFlMenu where UserID=:0"), {user});
    return RowSet();
}

} // namespace

void registerAdmin()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_SetPeriode", setPeriod);
    registry.setBody(u"sp_LockPeriode", lockPeriod);
    registry.setBody(u"sp_HapusUser", deleteUser);
}

} // namespace stok::server
