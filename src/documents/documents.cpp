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
#include "shell/windowregistry.h"

namespace stok::documents {

void registerWindows()
{
    WindowRegistry::instance().setFactory(21, [](Env &env, QWidget *parent) {
        auto *window = new DocumentWindow(env, purchases(), parent);
        window->setAction(QStringLiteral("LabelBtn"), &labels::openPurchaseLabels);
        return static_cast<QWidget *>(window);
    });
    WindowRegistry::instance().setFactory(22, [](Env &env, QWidget *parent) {
        auto *window = new DocumentWindow(
            env, std::make_unique<SalesController>(env, sales()),
            [](Env &e, const QString &number, QWidget *owner) { printSale(owner, e, number); },
            parent);
        window->setAction(QStringLiteral("SpeedButton4"),
                          [](Env &e, const QString &number, QWidget *owner) {
                              openPackingList(e, owner, number);
                          });
        return static_cast<QWidget *>(window);
    });
    WindowRegistry::instance().setFactory(28, [](Env &env, QWidget *parent) {
        return static_cast<QWidget *>(new DocumentWindow(
            env, std::make_unique<DocumentController>(env, salesOrders()),
            [](Env &e, const QString &number, QWidget *owner) {
                reports::showPrintout(reports::escp::FormKind::SalesOrder,
                                      reports::salesOrderReport(e.db, number), e, owner);
            },
            parent));
    });
    registerStockWindows();
    registerReturnWindows();
    registerTaxInvoiceWindow();
}

} // namespace stok::documents
