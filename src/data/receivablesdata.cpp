/*
 * Finds a customer's most recent payment in dbjatuhtempodet, with the amount, date and customer
 * name, or none when the customer has no payments.
 */
#include "data/receivablesdata.h"

#include "database/database.h"

namespace stok::data {

std::optional<Payment> latestPayment(Database &db, const QString &customer)
{
    // The left outer join keeps a payment whose customer has no dbcustomer row, its name then
    // null; IDBayar breaks ties on the same stamp.
    const RowSet rows =
        db.query(QStringLiteral("select a.pembayaranK,b.namacust,a.tanggal "
                                "from dbjatuhtempodet a "
                                "left outer join dbcustomer b on a.kodecust=b.kodecust "
                                "where a.kodecust=:0 "
                                "order by a.tanggalstamp desc, a.IDBayar desc"),
                 {customer});
    if (rows.isEmpty())
        return std::nullopt;
    return Payment{.amount = rows.fixed(0, u"pembayaranK"),
                   .date = rows.date(0, u"tanggal"),
                   .customerName = rows.text(0, u"namacust")};
}

} // namespace stok::data
