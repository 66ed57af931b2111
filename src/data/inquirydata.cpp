/*
 * Sets or clears the CEK flag of one item in its goods kind's master, storing 1 or 0.
 */
#include "data/inquirydata.h"

#include "database/database.h"

namespace stok::data {

void setItemMark(Database &db, GoodsKind kind, const QString &code, bool marked)
{
    const GoodsKindInfo &goods = goodsKind(kind);
    db.exec(QStringLiteral("update %1 set CEK=:0 where %2=:1")
                .arg(QLatin1String(goods.master), QLatin1String(goods.code)),
            {marked ? 1 : 0, code});
}

} // namespace stok::data
