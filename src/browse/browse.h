#pragma once

#include "database/rowset.h"
#include "shell/routines.h"
#include "widgets/codefield.h"

#include <QVariantList>
#include <QWidget>

#include <optional>

namespace stok::browse {

// Opens the browse window (`TFrBrows`) of one browse kind modally, through
// the dialog runner, and hands back the chosen row (a one-row RowSet read by
// column name), or nothing when the user cancelled. OK on an empty list gives
// a row whose values are all empty.
//
// params[0] is always the starting text (`TeksAwal`): it is put into the
// search box, which filters at once; it may be left out. The kinds that need
// more take it from the following params:
//
//   2, 3, 12, 26, 501, 503, 504, 701..708, 4, 5, 41   nothing more
//   502        [1] goods kind: the line text of a kind trade lines hold
//              (GoodsKindInfo::text, core/goodskinds.h)
//   691..698, 681..684   nothing: the working month and year of env.session
//   200..211   [1] type choice (0 "Tunai", 1 "Kredit", else both),
//              [2] tax choice (0 "PPn", 1 "Non PPn", else both),
//              [3] warehouse choice (1 "Gudang": one warehouse, else all),
//              [4] warehouse code, [5] from date, [6] to date (QDate);
//              the document number starts with the starting text
//   51         [1] customer code            52    [1] supplier code
//   303        [1] customer code (its open sales orders)
//   22, 304    [1] the sale's or the sales order's number
//   390        [1] the sale's number        38    [1] the purchase's number
//   670, 671   [1] customer or supplier code, [2] item code,
//              [3] how many prices (decimal digits)
//
// Kinds 12 (warehouses: KodeGdg, NamaGdg), 26 (currencies: KodeVls, NamaVls,
// Kurs) and 708 (level-II goods: kodebrgrakit2, namabrgrakit2, hrgbeli_1,
// hrgjual_1, sat1, aktif) complete the lists the windows ask for.
// Throws DatabaseError when the list cannot be read and std::invalid_argument
// for a kind (or goods kind) that has no list.
std::optional<RowSet> Browse(Env &env, int jenisBrows, const QVariantList &params = {},
                             QWidget *parent = nullptr);

// `Browse` as the opener a code field (widgets::CodeField) is given.
widgets::BrowseOpener opener(Env &env);

} // namespace stok::browse
