/*
 * Reads what barcode labels print: an item's name, unit and prices from its goods master, its
 * barcodes, and a purchase's lines, each through one query with bound values.
 */
#include "data/labelsdata.h"

#include "database/database.h"

namespace stok::data {

RowSet labelGoods(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsKindInfo &info = goodsKind(kind);
    // Base goods select three sell prices and every other kind only HRGJUAL_1, so the row holds
    // one or three price columns.
    return db.query(
        QStringLiteral("select %1 as NAMA, %2 as SATUAN, HRGJUAL_1%3 from %4 where %5=:0")
            .arg(QLatin1String(info.name), QLatin1String(info.unit),
                 kind == GoodsKind::Dasar ? QStringLiteral(", HRGJUAL_2, HRGJUAL_3") : QString(),
                 QLatin1String(info.master), QLatin1String(info.code)),
        {code});
}

RowSet itemBarcodes(Database &db, GoodsKind kind, const QString &code)
{
    // dbBarcode stores the goods kind as its text, so the kind is passed as that text rather than
    // as the enum.
    return db.query(QStringLiteral("select Barcode, Satuan from dbBarcode where JenisBrg=:0 and "
                                   "KodeBrg=:1 order by Barcode"),
                    {QString::fromLatin1(goodsKind(kind).text), code});
}

bool purchaseExists(Database &db, const QString &number)
{
    return !db.query(QStringLiteral("select NOBUKTI from dbBeli where NOBUKTI=:0"), {number})
                .isEmpty();
}

RowSet purchaseLabelLines(Database &db, const QString &number)
{
    return db.query(QStringLiteral("select KODEBRG, JENISBRG, NOSAT, SATUAN, QNT "
                                   "from dbBelidet where NOBUKTI=:0 order by URUT"),
                    {number});
}

} // namespace stok::data
