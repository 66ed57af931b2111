#include "server/documentheader.h"

#include "database/database.h"
#include "database/databaseerror.h"
#include "server/posting.h"

namespace stok::server {

std::optional<DocumentHeader> findDocumentHeader(Database &db, const QString &table,
                                                 const QString &number)
{
    const RowSet rs = db.query(
        QStringLiteral("select TANGGAL, KODEGDG from %1 where NOBUKTI=:0").arg(table), {number});
    if (rs.isEmpty())
        return std::nullopt;
    DocumentHeader h;
    h.date = rs.date(0, u"TANGGAL");
    if (!h.date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    h.warehouse = postingWarehouse(db, rs.text(0, u"KODEGDG"));
    return h;
}

DocumentHeader readDocumentHeader(Database &db, const QString &table, const QString &number)
{
    if (auto h = findDocumentHeader(db, table, number))
        return *h;
    throw DatabaseError(QStringLiteral("Dokumen %1 tidak ada").arg(number));
}

} // namespace stok::server
