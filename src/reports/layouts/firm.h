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

} // namespace stok::reports
