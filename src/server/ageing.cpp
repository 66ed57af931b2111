/*
 * Ages customers' open credit-sale balances. receivableAgeing takes each term sale as of a date
 * from termSales and keeps those with an open amount and a customer in the range. Each open amount
 * is added to one of five buckets, chosen by how many days past due the sale is. Customers are
 * then named from customerRecords and sorted by key. sp_umurpiutang returns the result as one row
 * per customer, with a column per bucket plus the total.
 */
#include "server/ageing.h"

#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "server/receivables.h"

#include <QHash>

#include <algorithm>

namespace stok::server {

namespace {

QVariant money(Fixed4 value)
{
    return QVariant::fromValue(value);
}

// sp_umurpiutang: one row per customer, the five buckets and their total.
RowSet ageingRows(ProcedureCall &c)
{
    const QDateTime asOf = c.dateTime(u"Tanggal");
    // A missing or invalid date is refused before any query is run.
    if (!asOf.isValid())
        throw DatabaseError(QStringLiteral("Tanggal belum diisi"));
    QList<QVariantList> rows;
    for (const CustomerAgeing &a :
         receivableAgeing(c.db(), asOf.date(), c.text(u"awalCust"), c.text(u"akhirCust"))) {
        QVariantList row{a.customer, a.name};
        for (const Fixed4 amount : a.buckets)
            row.append(money(amount));
        row.append(money(a.total()));
        rows.append(row);
    }
    return RowSet({QStringLiteral("kodecust"), QStringLiteral("namacust"),
                   QStringLiteral("belumjatuhtempo"), QStringLiteral("umur1_30"),
                   QStringLiteral("umur31_60"), QStringLiteral("umur61_90"),
                   QStringLiteral("umurlebih90"), QStringLiteral("total")},
                  rows);
}

} // namespace

AgeingBucket ageingBucket(const QDate &due, const QDate &asOf)
{
    // The count is in days from the due date to asOf. A sale due on asOf or later is not due; one
    // day late through 30 falls in 1–30, 31 in 31–60, and 91 in over 90.
    const qint64 overdue = due.daysTo(asOf);
    if (overdue <= 0)
        return AgeingBucket::NotDue;
    if (overdue <= 30)
        return AgeingBucket::Days1To30;
    if (overdue <= 60)
        return AgeingBucket::Days31To60;
    if (overdue <= 90)
        return AgeingBucket::Days61To90;
    return AgeingBucket::Over90;
}

Fixed4 CustomerAgeing::total() const
{
    Fixed4 sum;
    for (const Fixed4 amount : buckets)
        sum += amount;
    return sum;
}

std::vector<CustomerAgeing> receivableAgeing(Database &db, const QDate &asOf,
                                             const QString &firstCustomer,
                                             const QString &lastCustomer)
{
    const CustomerRange range{firstCustomer, lastCustomer};
    QHash<QString, CustomerAgeing> byCustomer;
    for (const TermSale &s : termSales(db, {}, asOf)) {
        if (s.sale.open == Fixed4() || !range.contains(s.sale.customer))
            continue;
        // Sales are grouped by customerKey of the code. The row shows the trimmed code of the last
        // sale added to it.
        CustomerAgeing &a = byCustomer[customerKey(s.sale.customer)];
        a.customer = s.sale.customer.trimmed();
        // The bucket enum's value serves as the index, so bucket order matches the column order in
        // ageingRows.
        a.buckets[std::size_t(ageingBucket(s.due(), asOf))] += s.sale.open;
    }
    const QHash<QString, CustomerRecord> known = customerRecords(db);
    std::vector<CustomerAgeing> out;
    out.reserve(size_t(byCustomer.size()));
    for (auto it = byCustomer.begin(); it != byCustomer.end(); ++it) {
        // A customer without a record gets the name of a default-constructed CustomerRecord.
        it->name = known.value(it.key()).name;
        out.push_back(*it);
    }
    // QHash order is unspecified, so rows are sorted by customer key to give a stable order.
    std::sort(out.begin(), out.end(), [](const CustomerAgeing &a, const CustomerAgeing &b) {
        return customerKey(a.customer) < customerKey(b.customer);
    });
    return out;
}

void registerAgeing()
{
    ProcedureRegistry::instance().setBody(u"sp_umurpiutang", ageingRows);
}

} // namespace stok::server
