#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok {
class Database;
}

namespace stok::cli {

// `tax-invoices --from YYYY-MM-DD --to YYYY-MM-DD --xml FILE`: the upload
// file of the output tax invoices of those days, as the tax invoice window
// writes it. Each sale left out is named on `err` with the reason; the exit
// code is 1 when one was, else 0.
int runTaxInvoiceCommand(Database &db, QStringList args, QTextStream &out, QTextStream &err);

} // namespace stok::cli
