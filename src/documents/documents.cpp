/*
 * Registers the purchase, sales and sales order entry windows with the window registry, each under
 * an access right and its DocumentKind's class name. It then hands over to the stock, return and
 * tax invoice registrations. Each entry's factory builds a new DocumentWindow on demand and binds
 * the kind's extra buttons and print action to the functions that carry them out.
 */
#include "documents/documents.h"

#include "documents/documentwindow.h"
#include "documents/packinglist.h"
#include "documents/returnkinds.h"
#include "documents/salesprint.h"
#include "documents/stockkinds.h"
#include "documents/taxinvoice.h"
#include "labels/labeldialog.h"
#include "reports/layouts/salesdocuments.h"
#include "reports/preview/textpreview.h"

namespace stok::documents {

// The class name comes from the catalogued kind, so it matches the window the kind describes. The
// caption is passed separately as an untranslated text, and create is moved into the entry.
WindowRegistry::Entry documentWindow(Access access, const DocumentKind &kind, const char *caption,
                                     WindowRegistry::Factory create)
{
    return {.access = access,
            .className = QLatin1String(kind.className),
            .captionText = caption,
            .create = std::move(create)};
}

void registerWindows()
{
    WindowRegistry::instance().add({
        documentWindow(
            Access::Purchases, purchases(), QT_TRANSLATE_NOOP("stok::WindowRegistry", "Pembelian"),
            [](Env &env, QWidget *parent) {
                // Purchases use the constructor without a print action, and their kind hides the
                // print button. The action name must match the kind's documentButtons entry,
                // LabelBtn.
                auto *window = new DocumentWindow(env, purchases(), parent);
                window->setAction(QStringLiteral("LabelBtn"), &labels::openPurchaseLabels);
                return static_cast<QWidget *>(window);
            }),
        documentWindow(Access::Sales, sales(),
                       QT_TRANSLATE_NOOP("stok::WindowRegistry", "Penjualan"),
                       [](Env &env, QWidget *parent) {
                           // Sales run through SalesController instead of the generic
                           // DocumentController; the print callback receives the open document's
                           // number and prints that sale.
                           auto *window = new DocumentWindow(
                               env, std::make_unique<SalesController>(env, sales()),
                               [](Env &e, const QString &number, QWidget *owner) {
                                   printSale(owner, e, number);
                               },
                               parent);
                           // SpeedButton4 is the name given in sales()' documentButtons, which is
                           // how the packing list action is tied to that button.
                           window->setAction(QStringLiteral("SpeedButton4"),
                                             [](Env &e, const QString &number, QWidget *owner) {
                                                 openPackingList(e, owner, number);
                                             });
                           return static_cast<QWidget *>(window);
                       }),
        documentWindow(
            Access::SalesOrders, salesOrders(), QT_TRANSLATE_NOOP("stok::WindowRegistry", "SO"),
            [](Env &env, QWidget *parent) {
                // Sales orders declare no extra buttons, so only the printout is bound: the report
                // is built from the database for the given number and shown in the sales order
                // form.
                return static_cast<QWidget *>(new DocumentWindow(
                    env, std::make_unique<DocumentController>(env, salesOrders()),
                    [](Env &e, const QString &number, QWidget *owner) {
                        reports::showPrintout(reports::escp::FormKind::SalesOrder,
                                              reports::salesOrderReport(e.db, number), e, owner);
                    },
                    parent));
            }),
    });
    // These run after the single add above, so the three trade windows are in the registry first.
    registerStockWindows();
    registerReturnWindows();
    registerTaxInvoiceWindow();
}

} // namespace stok::documents
