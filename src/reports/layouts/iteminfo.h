#pragma once

#include "core/goodskinds.h"
#include "reports/engine/registry.h"

#include <vector>

namespace stok::reports {

// One goods kind of the item information: what Sp_info is asked for, how its
// rows name the item and how the list and its printout are titled. The
// titles are marked in ReportTexts' context and pass through
// ReportTexts::shown() where shown; the list item is the goods kind's text.
struct ItemInfoKind
{
    QString listText;   // the kind list's item, the goods kind's text: "Barang Dasar"
    int number;         // Sp_info's nosat: 1, 2 or 4
    GoodsKind kind;     //
    QString codeColumn; // "Kodebrg"
    QString nameColumn; // "namabrg"
    QString nameTitle;  // the grid's name column: "Nama Barang"
    QString priceTitle; // the average price column: "Hrg. Beli (Rerata)"
    QString title;      // "LAPORAN INFORMASI BARANG DASAR"
    QString countLabel; // "Total Record Barang = "
    bool group;         // the rows carry kodegrp
};

// In the kind list's order: base goods, level-I goods, finished goods.
const std::vector<ItemInfoKind> &itemInfoKinds();
// Throws std::invalid_argument for a number the list does not hold.
const ItemInfoKind &itemInfoKind(int number);

// The rows of one month: Sp_info's rows with each item's "Cek" mark from its
// master (1 ticked, 0 not), read just before the procedure.
RowSet itemInfoRows(Database &db, const ItemInfoKind &kind, int month, int year);

// The printout of a kind, with or without the price and value columns; the
// text elements "firmName" and "period" are the window's to fill.
Layout itemInfoLayout(const ItemInfoKind &kind, bool withPrices, const QString &firmName,
                      const QString &period);

QString itemInfoTitle();

// Arguments: the kind (1, 2 or 4), the month, the year and optionally
// "tanpa-harga" for the printout without prices.
Report itemInfoReport(Database &db, const QStringList &args);

} // namespace stok::reports
