/*
 * Named queries for the administration dialogs. Reads are plain selects. Deleting a user, setting
 * a period and locking months go through server procedures called with ProcedureArgs. lockedMonths
 * turns rows into month numbers, and setLockedMonths sends the months back as one twelve-character
 * mask.
 */
#include "data/admindata.h"

#include "database/database.h"
#include "database/procedures.h"

namespace stok::data {

QStringList userNames(Database &db)
{
    const RowSet rows = db.query(QStringLiteral("Select * from dbFLpass\norder by UserID"));
    QStringList names;
    names.reserve(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r)
        names.append(rows.text(r, u"USERID"));
    return names;
}

void deleteUser(Database &db, const QString &user)
{
    db.call(ProcedureArgs(u"sp_HapusUser").set(u"UserID", user));
}

void setWorkingPeriod(Database &db, const QString &user, int month, int year)
{
    db.call(ProcedureArgs(u"sp_SetPeriode")
                .set(u"Pemakai", user)
                .set(u"Bulan", month)
                .set(u"Tahun", year));
}

QList<int> lockedMonths(Database &db, int year)
{
    // The year is bound as text.
    const RowSet rows = db.query(QStringLiteral("Select * from dbLockPeriode\nWhere Tahun=:0"),
                                 {QString::number(year)});
    QList<int> months;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        bool whole = false;
        // The ok flag lets non-numeric text be skipped. Example: "13" and "" are both left out;
        // "7" gives 7.
        const int month = rows.text(r, u"Bulan").toInt(&whole);
        if (whole && month >= 1 && month <= 12)
            months.append(month);
    }
    return months;
}

void setLockedMonths(Database &db, int year, const QList<int> &months)
{
    // One character a month, "1" where it is locked.
    QString mask(12, u'0');
    // Each month must be 1 to 12, because it indexes the mask at month - 1. Example: {1, 3} gives
    // "101000000000".
    for (const int month : months)
        mask[month - 1] = u'1';
    // A month that is not in the list becomes "0", so the whole year's locks are replaced at once.
    db.call(ProcedureArgs(u"sp_LockPeriode").set(u"Tahun", year).set(u"Kunci", mask));
}

std::optional<FirmDetails> firmDetails(Database &db)
{
    const RowSet rows = db.query(QStringLiteral("select * from dbkoneksi"));
    if (rows.isEmpty())
        return std::nullopt;
    FirmDetails firm;
    // koneksi1 to koneksi5 are filled by index plus one.
    for (size_t i = 0; i < firm.firmTexts.size(); ++i)
        firm.firmTexts[i] = rows.text(0, QStringLiteral("koneksi%1").arg(i + 1));
    firm.npwp = rows.text(0, u"NPWP");
    firm.nitku = rows.text(0, u"NITKU");
    // Any nonzero stored value reads as true.
    firm.openOrdersCount = rows.integer(0, u"PlafondHitungSO") != 0;
    return firm;
}

void setFirmDetails(Database &db, const FirmDetails &firm)
{
    QVariantList values;
    for (const QString &text : firm.firmTexts)
        values.append(text);
    // The values must follow the placeholder order :0 to :7: the five texts, NPWP, NITKU, then the
    // flag as 1 or 0.
    values << firm.npwp << firm.nitku << (firm.openOrdersCount ? 1 : 0);
    db.exec(QStringLiteral("Update dbkoneksi\nset koneksi1=:0,koneksi2=:1,koneksi3=:2,"
                           "koneksi4=:3,koneksi5=:4,NPWP=:5,NITKU=:6,PlafondHitungSO=:7"),
            values);
}

} // namespace stok::data
