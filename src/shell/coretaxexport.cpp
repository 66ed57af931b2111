/*
 * Builds the tax invoice upload file. The seller's identifiers are read from the firm's details,
 * and each sale of the period is run through coretax::checkSale. Sales that pass and sales that
 * are refused are collected separately, and the passing invoices are written through QSaveFile, so
 * the target changes only on commit.
 */
#include "shell/coretaxexport.h"

#include "data/admindata.h"
#include "data/coretaxdata.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <stdexcept>

namespace stok {

coretax::Seller taxInvoiceSeller(Database &db)
{
    const std::optional<data::FirmDetails> firm = data::firmDetails(db);
    // Without firm details the seller is empty, and each sale is still checked against it.
    if (!firm)
        return {};
    return {firm->npwp.trimmed(), firm->nitku.trimmed()};
}

TaxInvoiceExport exportTaxInvoices(Database &db, const QDate &from, const QDate &to,
                                   const QStringList &only, const QString &fileName)
{
    const coretax::Seller seller = taxInvoiceSeller(db);
    TaxInvoiceExport result;
    std::vector<coretax::TaxInvoice> invoices;
    for (const coretax::Sale &sale : data::coretaxSales(db, from, to)) {
        // Sale numbers are matched without regard to case, so a number typed in lower case still
        // selects its sale; an empty list selects every sale of the period.
        if (!only.isEmpty() && !only.contains(sale.number, Qt::CaseInsensitive))
            continue;
        coretax::Checked checked = coretax::checkSale(seller, sale);
        if (!checked.invoice) {
            result.refused.push_back({sale.number, checked.refusal});
            continue;
        }
        invoices.push_back(std::move(*checked.invoice));
        result.written.append(sale.number);
    }
    // With nothing to write, an existing file is left untouched and the refusals are still
    // returned to the caller.
    if (invoices.empty())
        return result;
    // Written aside and put in place whole: never half a file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(QCoreApplication::translate("stok::documents::TFrCetakPPN",
                                                             "File %1 tidak bisa ditulis: %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
    coretax::writeTaxInvoices(file, seller.npwp, invoices);
    if (!file.commit())
        throw std::runtime_error(QCoreApplication::translate("stok::documents::TFrCetakPPN",
                                                             "File %1 tidak bisa ditulis: %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
    return result;
}

} // namespace stok
