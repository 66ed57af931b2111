#pragma once

#include "core/coretax.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace stok {

class Database;

// The upload file of output tax invoices (docs/taxinvoice.md), as the tax
// invoice window and `stokctl tax-invoices` write it: the sales read, each
// checked, the file written of those that pass.

// The firm's NPWP and NITKU (Setup Perusahaan).
coretax::Seller taxInvoiceSeller(Database &db);

struct RefusedSale
{
    QString sale;
    QString reason;
};

struct TaxInvoiceExport
{
    QStringList written; // the sales in the file, in its order
    std::vector<RefusedSale> refused;
};

// Writes the file of the period's sales, or of those of them named in
// `only` when it is not empty. A sale that fails its check is left out and
// named with the reason. The file is replaced whole, and only when at
// least one sale passes; std::runtime_error when it cannot be written.
TaxInvoiceExport exportTaxInvoices(Database &db, const QDate &from, const QDate &to,
                                   const QStringList &only, const QString &fileName);

} // namespace stok
