/*
 * Registers the packing list and the tax invoice reports, which take the same arguments. saleArgs
 * turns the command line into a sale number and a date, and each lambda passes them to that
 * document's report builder.
 */
#include "reports/layouts/saledocuments.h"

#include "core/clock.h"
#include "reports/layouts/packinglist.h"
#include "reports/layouts/taxinvoice.h"

#include <stdexcept>

namespace stok::reports {

namespace {

struct SaleArgs
{
    QString sale;
    QDate date;
};

// Needs one or two arguments, the first not blank; the sale number is trimmed. The date defaults
// to Clock::today(), and a given date that does not parse as ISO throws.
SaleArgs saleArgs(const QStringList &args)
{
    if (args.isEmpty() || args.size() > 2 || args.first().trimmed().isEmpty())
        throw std::invalid_argument("arguments: SALE-NUMBER [yyyy-mm-dd]");
    SaleArgs out{args.first().trimmed(), Clock::today()};
    if (args.size() == 2) {
        out.date = QDate::fromString(args[1], Qt::ISODate);
        if (!out.date.isValid())
            throw std::invalid_argument("the date must be yyyy-mm-dd");
    }
    return out;
}

const std::vector<ReportArgument> kSaleArguments = {
    {.name = QStringLiteral("SALE-NUMBER")},
    {.name = QStringLiteral("DATE"), .type = ReportArgument::Type::Date, .optional = true}};

} // namespace

void registerSaleDocuments(ReportRegistry &registry)
{
    registry.add({QStringLiteral("packing-list"), packingListTitle(),
                  [](Database &db, const QStringList &args) {
                      const SaleArgs a = saleArgs(args);
                      return packingListReport(db, a.sale, a.date);
                  },
                  kSaleArguments});
    registry.add({QStringLiteral("faktur-pajak"), taxInvoiceTitle(),
                  [](Database &db, const QStringList &args) {
                      const SaleArgs a = saleArgs(args);
                      return taxInvoiceReport(db, a.sale, a.date);
                  },
                  kSaleArguments});
}

} // namespace stok::reports
