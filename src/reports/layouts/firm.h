#pragma once

#include <QString>

namespace stok {
class Database;
}

namespace stok::reports {

// The firm as the printed documents name it: name, address, city, phone and
// signatory from dbkoneksi (empty when the row is missing), the bank account
// line from the settings file.
struct FirmDetails
{
    QString name;
    QString address;
    QString city;
    QString phone;
    QString signatory;
    QString bankAccount;
};

// The settings key (stok.ini) of the line "Pembayaran di alamatkan" is followed by.
QString bankAccountSettingKey();

FirmDetails firmDetails(Database &db);
// The firm's name the reports head their title with; empty when the row is missing.
QString firmName(Database &db);

// A place and the date written after it, as a letter heads them:
// "Semarang, 08-03-2007"; "Semarang," where the date follows in a field of
// its own; the date alone where there is no place, never a lone comma.
QString placeAndDate(const QString &place, const QString &date);

} // namespace stok::reports
