#pragma once

#include "reports/engine/registry.h"
#include "reports/layouts/firm.h"

#include <QDate>

namespace stok::reports {

// The three printed documents of a sale.
enum class SalesDocument { DeliveryNote, Invoice, VatInvoice };

// What the print dialog asks: the delivery date and the due-date remark.
struct SalesPrintOptions
{
    QDate deliveryDate;
    QString dueRemark;
};

// The sale's header, line and customer columns with kodebrg, namabrg,
// jumlah, diskon and Total, by item code.
RowSet saleRows(Database &db, const QString &number);
// The invoice the sale prints: with VAT when its stored ppn is not blank.
SalesDocument invoiceOf(Database &db, const QString &number);

QString salesDocumentTitle(SalesDocument document);
Layout salesDocumentLayout(SalesDocument document, const FirmDetails &firm,
                           const SalesPrintOptions &options);
Report salesDocumentReport(SalesDocument document, Database &db, const QString &number,
                           const SalesPrintOptions &options);

// The order form, printed on a pre-printed form: values without captions.
Layout salesOrderLayout();
Report salesOrderReport(Database &db, const QString &number);

// Adds sales-order, sales-delivery-note and sales-invoice.
void registerSalesDocuments(ReportRegistry &registry);

} // namespace stok::reports
