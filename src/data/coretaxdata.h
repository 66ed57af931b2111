#pragma once

#include "core/coretax.h"

#include <QDate>

#include <vector>

namespace stok {
class Database;
}

// What the tax invoices' upload file is written of, by name.
namespace stok::data {

// The sales dated from `from` to `to` (both days included) that have a tax
// invoice: those with VAT, and those the old series numbered. By date and
// number, each with its customer and its lines in line order.
std::vector<coretax::Sale> coretaxSales(Database &db, const QDate &from, const QDate &to);

} // namespace stok::data
