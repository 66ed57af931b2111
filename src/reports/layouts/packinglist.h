#pragma once

#include "reports/engine/registry.h"
#include "reports/layouts/firm.h"

#include <QDate>

namespace stok::reports {

QString packingListTitle();

// The packing list of one sale over the rows of packingListRows().
Layout packingListLayout(const FirmDetails &firm, const QDate &date);

// Every packing-list row of the sale with its item's name by goods kind
// (namabrgjadi), the sale's date and delivery note and its customer, in
// row order.
RowSet packingListRows(Database &db, const QString &saleNumber);

Report packingListReport(Database &db, const QString &saleNumber, const QDate &date);

} // namespace stok::reports
