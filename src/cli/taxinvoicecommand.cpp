#include "cli/taxinvoicecommand.h"

#include "cli/options.h"
#include "database/databaseerror.h"
#include "shell/coretaxexport.h"

#include <QDate>

namespace stok::cli {

namespace {

QDate dayOption(QStringList &args, const QString &option)
{
    const QString value = takeOption(args, option);
    const QDate day = QDate::fromString(value, Qt::ISODate);
    if (!day.isValid() || value.size() != 10)
        throw DatabaseError(
            QStringLiteral("tax-invoices needs %1 YYYY-MM-DD, not \"%2\"").arg(option, value));
    return day;
}

} // namespace

int runTaxInvoiceCommand(Database &db, QStringList args, QTextStream &out, QTextStream &err)
{
    const QDate from = dayOption(args, QStringLiteral("--from"));
    const QDate to = dayOption(args, QStringLiteral("--to"));
    const QString file = takeOption(args, QStringLiteral("--xml"));
    if (file.isEmpty())
        throw DatabaseError(QStringLiteral("tax-invoices needs --xml FILE"));
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    if (to < from)
        throw DatabaseError(QStringLiteral("--to %1 is before --from %2")
                                .arg(to.toString(Qt::ISODate), from.toString(Qt::ISODate)));
    const TaxInvoiceExport result = exportTaxInvoices(db, from, to, {}, file);
    for (const RefusedSale &r : result.refused)
        err << "left out " << r.sale << ": " << r.reason << "\n";
    if (result.written.isEmpty())
        out << "no tax invoice written; " << file << " left as it was\n";
    else
        out << "wrote " << result.written.size() << " tax invoices to " << file << "\n";
    return result.refused.empty() ? 0 : 1;
}

} // namespace stok::cli
