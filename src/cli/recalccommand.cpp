#include "cli/recalccommand.h"

#include "cli/progressbar.h"
#include "database/database.h"
#include "server/recalc.h"

#include <QRegularExpression>

namespace stok::cli {

namespace {

server::Period periodOption(QStringList &args, const QString &option)
{
    const qsizetype i = args.indexOf(option);
    if (i < 0 || i + 1 >= args.size())
        throw DatabaseError(QStringLiteral("recalc needs %1 YYYY-MM").arg(option));
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(value);
    const int year = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int month = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (month < 1 || month > 12 || year < 1)
        throw DatabaseError(
            QStringLiteral("%1 takes a month as YYYY-MM, not \"%2\"").arg(option, value));
    return {month, year};
}

QString kindName(GoodsKind kind)
{
    switch (kind) {
    case GoodsKind::Dasar:
        return QStringLiteral("barang dasar");
    case GoodsKind::Rakit1:
        return QStringLiteral("barang rakit");
    case GoodsKind::Rakit2:
        return QStringLiteral("barang rakit II");
    case GoodsKind::Jadi:
        return QStringLiteral("barang jadi");
    }
    return {};
}

} // namespace

int runRecalcCommand(Database &db, QStringList args, QTextStream &out, QTextStream &progress)
{
    const server::Period from = periodOption(args, QStringLiteral("--from"));
    const server::Period to = periodOption(args, QStringLiteral("--to"));
    const server::RecalcScope scope = args.removeAll(QStringLiteral("--all")) > 0
                                          ? server::RecalcScope::All
                                          : server::RecalcScope::Changed;
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    const std::vector<server::Period> months = server::recalcMonths(from, to);
    if (months.empty())
        throw DatabaseError(QStringLiteral("--to %1-%2 is before --from %3-%4")
                                .arg(to.year)
                                .arg(to.month, 2, 10, QLatin1Char('0'))
                                .arg(from.year)
                                .arg(from.month, 2, 10, QLatin1Char('0')));
    const auto month = [](server::Period p) {
        return QStringLiteral("%1-%2").arg(p.year).arg(p.month, 2, 10, QLatin1Char('0'));
    };
    for (const server::RecalcStep &step : server::recalcSteps(from, to)) {
        const QString months =
            step.from == step.to ? month(step.from) : month(step.from) + u'/' + month(step.to);
        ProgressBar bar(progress,
                        QStringLiteral("%1 %2").arg(months, -15).arg(kindName(step.kind), -15));
        const int items = server::recalcStep(
            db, step, [&bar](int done, int total) { bar.show(done, total); }, scope);
        bar.finish(items);
    }
    out << "recalculated " << months.size() << (months.size() == 1 ? " month" : " months") << "\n";
    return 0;
}

} // namespace stok::cli
