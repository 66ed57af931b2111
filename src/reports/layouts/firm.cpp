#include "reports/layouts/firm.h"

#include "core/usersettings.h"
#include "database/database.h"

namespace stok::reports {

QString bankAccountSettingKey()
{
    return QStringLiteral("print/bankAccount");
}

FirmDetails firmDetails(Database &db)
{
    FirmDetails firm;
    const RowSet rs = db.query(QStringLiteral("select * from dbkoneksi"));
    if (!rs.isEmpty()) {
        firm.name = rs.text(0, u"koneksi1");
        firm.address = rs.text(0, u"koneksi2");
        firm.city = rs.text(0, u"koneksi3");
        firm.phone = rs.text(0, u"koneksi4");
        firm.signatory = rs.text(0, u"koneksi5");
    }
    const auto settings = userSettings();
    firm.bankAccount = settings->value(bankAccountSettingKey()).toString();
    return firm;
}

QString placeAndDate(const QString &place, const QString &date)
{
    if (place.isEmpty())
        return date;
    return date.isEmpty() ? place + u',' : place + QStringLiteral(", ") + date;
}

} // namespace stok::reports
