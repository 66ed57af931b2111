/*
 * Reads the login's session rows: the user's working period from dbPeriode, whether a month is
 * locked in dbLockPeriode, and the configuration texts from dbkoneksi, each with one query.
 */
#include "data/sessiondata.h"

#include "database/database.h"

namespace stok::data {

std::optional<WorkingPeriod> workingPeriod(Database &db, const QString &user)
{
    const RowSet rs = db.query(QStringLiteral("select Bulan, Tahun from dbPeriode\n"
                                              "where Pemakai=:0"),
                               {user});
    if (rs.isEmpty())
        return std::nullopt;
    // Only the first row counts if a user has several.
    return WorkingPeriod{rs.text(0, u"Bulan"), rs.text(0, u"Tahun")};
}

bool monthLocked(Database &db, const QString &bulan, const QString &tahun)
{
    // Only whether a row exists matters.
    return !db.query(QStringLiteral("select 1 from dbLockPeriode\nwhere Bulan=:0 and Tahun=:1"),
                     {bulan, tahun})
                .isEmpty();
}

std::optional<std::array<QString, 5>> configurationTexts(Database &db)
{
    const RowSet rows = db.query(QStringLiteral("select * from dbkoneksi"));
    if (rows.isEmpty())
        return std::nullopt;
    std::array<QString, 5> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = rows.text(0, QStringLiteral("koneksi%1").arg(i));
    return texts;
}

} // namespace stok::data
