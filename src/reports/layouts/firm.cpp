/*
 * Collects the firm's identity for printed documents. The name, address, city, phone and signatory
 * come from the stored firm record, and the bank account line comes from the user settings under a
 * key of its own.
 */
#include "reports/layouts/firm.h"

#include "core/usersettings.h"
#include "data/admindata.h"

namespace stok::reports {

QString bankAccountSettingKey()
{
    return QStringLiteral("print/bankAccount");
}

FirmDetails firmDetails(Database &db)
{
    FirmDetails firm;
    // When no record is stored, the five texts keep their empty defaults. The bank account is read
    // either way.
    if (const std::optional<data::FirmDetails> stored = data::firmDetails(db)) {
        firm.name = stored->firmTexts[0];
        firm.address = stored->firmTexts[1];
        firm.city = stored->firmTexts[2];
        firm.phone = stored->firmTexts[3];
        firm.signatory = stored->firmTexts[4];
    }
    const auto settings = userSettings();
    firm.bankAccount = settings->value(bankAccountSettingKey()).toString();
    return firm;
}

QString firmName(Database &db)
{
    const std::optional<data::FirmDetails> firm = data::firmDetails(db);
    return firm ? firm->firmTexts[0] : QString();
}

QString placeAndDate(const QString &place, const QString &date)
{
    if (place.isEmpty())
        return date;
    return date.isEmpty() ? place + u',' : place + QStringLiteral(", ") + date;
}

} // namespace stok::reports
