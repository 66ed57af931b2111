#pragma once

#include "core/fixed4.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace stok {
class Database;
}

namespace stok::server {

// The receivables ageing (sp_umurpiutang): each customer's open credit sales
// by how long they are overdue at a day.
void registerAgeing();

// Days overdue at the day: not yet due (due that day or later), 1-30, 31-60,
// 61-90, over 90.
enum class AgeingBucket { NotDue, Days1To30, Days31To60, Days61To90, Over90 };
inline constexpr std::size_t kAgeingBuckets = 5;

AgeingBucket ageingBucket(const QDate &due, const QDate &asOf);

// One customer's open amount per bucket. The open amount of a sale is
// creditSales()'s, so the buckets add up to what the receivables windows and
// the ledger show; a sale returned after it was paid is a credit (below 0)
// in its bucket.
struct CustomerAgeing
{
    QString customer;
    QString name;
    std::array<Fixed4, kAgeingBuckets> buckets{};

    Fixed4 total() const;
    Fixed4 bucket(AgeingBucket b) const { return buckets[std::size_t(b)]; }
};

// Every customer in the range (empty bounds are open) with a credit sale
// dated on or before `asOf` whose open amount is not 0, by customer code.
std::vector<CustomerAgeing> receivableAgeing(Database &db, const QDate &asOf,
                                             const QString &firstCustomer = {},
                                             const QString &lastCustomer = {});

} // namespace stok::server
