#pragma once

#include "core/fixed4.h"

#include <QDate>
#include <QString>

#include <optional>

namespace stok {
class Database;
}

// The receivables windows' named queries.
namespace stok::data {

// A customer's latest payment, the one sp_UndoJatuhTempo takes back.
struct Payment
{
    Fixed4 amount;
    QDate date;
    QString customerName;
};
// None when the customer has paid nothing.
std::optional<Payment> latestPayment(Database &db, const QString &customer);

} // namespace stok::data
