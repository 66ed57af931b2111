#include "cli/labelscommand.h"

#include "cli/options.h"
#include "core/usersettings.h"
#include "database/databaseerror.h"
#include "labels/labelsheet.h"
#include "reports/engine/output.h"

namespace stok::cli {

int runLabelsCommand(Database &db, QStringList args, QTextStream &out)
{
    const QString number = takeOption(args, QStringLiteral("--purchase"));
    const QString file = takeOption(args, QStringLiteral("--pdf"));
    if (number.isEmpty() || file.isEmpty())
        throw DatabaseError(QStringLiteral("labels needs --purchase NUMBER --pdf FILE"));
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    const std::vector<labels::LabelItem> items = labels::purchaseLabelItems(db, number);
    const int total = labels::labelTotal(items);
    if (total == 0)
        throw DatabaseError(QStringLiteral("purchase %1 has no labels to print").arg(number));
    const labels::LabelForm form = labels::loadLabelForm(*userSettings());
    const reports::Document document = labels::layoutLabels(items, form);
    QString error;
    if (!reports::writePdf(document, file, QStringLiteral("Label %1").arg(number), &error))
        throw DatabaseError(error);
    out << "wrote " << total << " labels on " << document.pageCount() << " pages to " << file
        << "\n";
    return 0;
}

} // namespace stok::cli
