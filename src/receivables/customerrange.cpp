/*
 * Builds the customer range page shared by receivables report windows: one tab holding two
 * CodeField lookups on dbCustomer, labelled from and to. The caller gets the tab widget and both
 * fields, places the tab in its own layout, and passes in the FieldExit the fields share. Labels
 * are translated under the ledger window's context, so one translation serves every window that
 * uses this page.
 */
#include "receivables/customerrange.h"

#include "browse/browse.h"
#include "widgets/codefield.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace stok::receivables {

namespace {

// The texts were the ledger window's first; both windows show its translation.
QString text(const char *source)
{
    return QCoreApplication::translate("stok::receivables::TFrReportJatuhTempoCust", source);
}

} // namespace

CustomerRange customerRangePages(Env &env, widgets::FieldExit *exits, QWidget *parent)
{
    CustomerRange range;
    range.pages = new QTabWidget(parent);
    auto *page = new QWidget(range.pages);
    auto *grid = new QGridLayout(page);
    // QT_TRANSLATE_NOOP only marks these texts for extraction; text() translates them under the
    // same context when each label is made.
    const char *const labels[] = {
        QT_TRANSLATE_NOOP("stok::receivables::TFrReportJatuhTempoCust", "Dari Customer"),
        QT_TRANSLATE_NOOP("stok::receivables::TFrReportJatuhTempoCust", "Sampai Customer")};
    for (int i = 0; i < 2; ++i) {
        range.fields[i] = new widgets::CodeField(env,
                                                 {.table = QStringLiteral("dbCustomer"),
                                                  .codeColumn = QStringLiteral("KodeCust"),
                                                  .nameColumn = QStringLiteral("NamaCust"),
                                                  .browseKind = 4},
                                                 browse::opener(env), exits, page);
        range.fields[i]->setObjectName(i == 0 ? QStringLiteral("DariCustomer")
                                              : QStringLiteral("SampaiCustomer"));
        // The same 20-character limit applies to both the from and the to field.
        range.fields[i]->setMaxLength(20);
        grid->addWidget(new QLabel(text(labels[i]), page), i, 0);
        grid->addWidget(range.fields[i], i, 1);
    }
    range.pages->addTab(
        page, text(QT_TRANSLATE_NOOP("stok::receivables::TFrReportJatuhTempoCust", "Customer")));
    return range;
}

} // namespace stok::receivables
