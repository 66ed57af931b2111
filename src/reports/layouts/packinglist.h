#pragma once

#include "reports/engine/registry.h"

#include <QDate>

namespace stok::reports {

// The firm as the printed sales documents name it: the texts of dbkoneksi
// (name, address, city, telephone and the signatory).
struct FirmDetails
{
    QString name;
    QString address;
    QString city;
    QString phone;
    QString signatory;
};

// "select * from dbkoneksi"; empty texts when the row is missing.
FirmDetails readFirmDetails(Database &db);

QString packingListTitle();

// The packing list of one sale over the rows of packingListRows().
Layout packingListLayout(const FirmDetails &firm, const QDate &date);

// Every packing-list row of the sale with its item's name by goods kind
// (namabrgjadi), the sale's date and delivery note and its customer, in
// row order.
RowSet packingListRows(Database &db, const QString &saleNumber);

Report packingListReport(Database &db, const QString &saleNumber, const QDate &date);

} // namespace stok::reports
