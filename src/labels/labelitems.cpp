/*
 * Builds the label items of a purchase or of one goods item from the database. The name and sell
 * price come from the item's master row, and the barcode comes from its barcode list, falling back
 * to the first barcode and then to the item code. A purchase line gets one label per unit, rounded
 * up. A line whose kind tradeLineKind does not recognise is still kept, with its code as the
 * barcode and an empty name and price.
 */
#include "labels/labelitems.h"

#include "data/labelsdata.h"
#include "database/databaseerror.h"

namespace stok::labels {

namespace {

struct MasterRow
{
    QString name;
    QString firstUnit;
    Fixed4 prices[3];
};

// Only base goods have units 2 and 3.
std::optional<MasterRow> masterRow(Database &db, GoodsKind kind, const QString &code)
{
    // For any other kind, prices[1] and prices[2] stay default (zero), so a purchase line in unit
    // 2 or 3 of such an item gets a zero price.
    const bool units = kind == GoodsKind::Dasar;
    const RowSet rs = data::labelGoods(db, kind, code);
    if (rs.isEmpty())
        return std::nullopt;
    // Only the first row of the result is read.
    MasterRow row{.name = rs.text(0, u"NAMA"), .firstUnit = rs.text(0, u"SATUAN"), .prices = {}};
    row.prices[0] = rs.fixed(0, u"HRGJUAL_1");
    if (units) {
        row.prices[1] = rs.fixed(0, u"HRGJUAL_2");
        row.prices[2] = rs.fixed(0, u"HRGJUAL_3");
    }
    return row;
}

// The barcode of the unit, else the item's first, else its own code (Code 128).
QString barcodeOf(Database &db, GoodsKind kind, const QString &code, const QString &unit)
{
    const RowSet rs = data::itemBarcodes(db, kind, code);
    for (qsizetype i = 0; i < rs.size(); ++i) {
        // The unit match ignores case, and the first matching barcode wins.
        if (rs.text(i, u"Satuan").compare(unit, Qt::CaseInsensitive) == 0)
            return rs.text(i, u"Barcode");
    }
    // For example, an item with no barcode rows prints its own code, and an item whose barcodes
    // are all for other units prints the first one listed.
    return rs.isEmpty() ? code : rs.text(0, u"Barcode");
}

} // namespace

int labelCount(Fixed4 quantity)
{
    // Zero and negative quantities print no labels.
    if (quantity <= Fixed4())
        return 0;
    const std::int64_t whole = quantity.raw() / Fixed4::Scale;
    // Integer division drops the fraction and any remainder adds one, so 2.5 units give 3 labels
    // and exactly 2 give 2.
    return int(quantity.raw() % Fixed4::Scale == 0 ? whole : whole + 1);
}

std::vector<LabelItem> purchaseLabelItems(Database &db, const QString &number)
{
    if (!data::purchaseExists(db, number))
        throw DatabaseError(QStringLiteral("no purchase %1").arg(number));
    const RowSet lines = data::purchaseLabelLines(db, number);
    std::vector<LabelItem> items;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The barcode starts as the item code, and the name and price start empty; they stay that
        // way when the line's kind is not a trade kind.
        LabelItem item{.kindText = lines.text(i, u"JENISBRG"),
                       .code = lines.text(i, u"KODEBRG"),
                       .name = {},
                       .unit = lines.text(i, u"SATUAN"),
                       .price = {},
                       .barcode = lines.text(i, u"KODEBRG"),
                       .count = labelCount(lines.fixed(i, u"QNT"))};
        if (const std::optional<GoodsKind> kind = tradeLineKind(item.kindText)) {
            if (const std::optional<MasterRow> master = masterRow(db, *kind, item.code)) {
                item.name = master->name;
                const qint64 unit = lines.integer(i, u"NOSAT");
                // NOSAT 1 to 3 picks that unit's price, and any other value falls back to the
                // first unit's price.
                item.price = master->prices[unit >= 1 && unit <= 3 ? unit - 1 : 0];
            }
            // The barcode is looked up even when no master row was found, so a missing master
            // still gets a real barcode.
            item.barcode = barcodeOf(db, *kind, item.code, item.unit);
        }
        items.push_back(item);
    }
    return items;
}

std::optional<LabelItem> goodsLabelItem(Database &db, GoodsKind kind, const QString &code,
                                        int count)
{
    const std::optional<MasterRow> master = masterRow(db, kind, code);
    if (!master)
        return std::nullopt;
    // The kind's table text is used, so kindText names the kind the way purchase lines do.
    return LabelItem{.kindText = QString::fromLatin1(goodsKind(kind).text),
                     .code = code,
                     .name = master->name,
                     .unit = master->firstUnit,
                     .price = master->prices[0],
                     .barcode = barcodeOf(db, kind, code, master->firstUnit),
                     .count = count};
}

} // namespace stok::labels
