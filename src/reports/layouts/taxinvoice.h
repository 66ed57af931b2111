#pragma once

#include "reports/engine/registry.h"

#include <QDate>

namespace stok::reports {

// The tax invoice settings (the one row of dbparameterPPN) as printed.
struct TaxInvoiceSettings
{
    QString firmName;
    QString address;
    QString npwp;
    QString signerName;
    QString signerCity;
};

// Read through data::taxInvoiceSettings; empty texts when the row is missing.
TaxInvoiceSettings readTaxInvoiceSettings(Database &db);

QString taxInvoiceTitle();

// A line of the form: quantity (",0."), unit, name, "@ Rp. " and the price (",0.00").
QString taxInvoiceLineText(Fixed4 quantity, const QString &unit, const QString &name, Fixed4 price);

// The values of one sale's tax invoice, placed on the pre-printed form.
Layout taxInvoiceLayout(const TaxInvoiceSettings &settings, const QDate &invoiceDate);

// The sale's lines with the sale, the customer and the tax invoice number
// (nomorppn: the tax office's once recorded, else the firm's own series);
// each line named by its own goods kind. Added for the form:
// `baris` ("1."), `uraian` (quantity, unit, name, "@ Rp. " price) and the
// customer in capitals (`pembeli`, `alamatpembeli`, `npwppembeli`).
RowSet taxInvoiceRows(Database &db, const QString &saleNumber);

Report taxInvoiceReport(Database &db, const QString &saleNumber, const QDate &invoiceDate);

} // namespace stok::reports
