/*
 * Lists every code of a goods kind's master table in code order, taking the column and table names
 * from the kind's info and copying each row's code as text.
 */
#include "data/productiondata.h"

#include "database/database.h"

namespace stok::data {

QStringList itemCodes(Database &db, GoodsKind kind)
{
    const GoodsKindInfo &k = goodsKind(kind);
    const QString code = QString::fromLatin1(k.code);
    const RowSet rows = db.query(
        QStringLiteral("Select %1 from %2 order by %1").arg(code, QString::fromLatin1(k.master)));
    QStringList codes;
    codes.reserve(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r)
        codes.append(rows.text(r, code));
    return codes;
}

} // namespace stok::data
