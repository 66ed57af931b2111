/*
 * Defines the over-credit-limit report as a period report. Its builder checks the dates, calls the
 * procedure and pairs the rows with a letter-size layout. One table, kColumns, drives the printed
 * heads, the detail cells and the export table list, so their order and widths always match.
 * creditOverrides() holds the single description that the caption, the procedure name and the
 * registry entry are read from. registerCreditOverrideReport exposes it as a command taking --from
 * and --to.
 */
#include "reports/layouts/creditoverrides.h"

#include "core/daterange.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/layouts/bands.h"
#include "reports/layouts/firm.h"
#include "reports/layouts/reporttexts.h"

namespace stok::reports {

namespace {

constexpr qreal kLine = 5;
constexpr qreal kHeadRow = 6;

struct Column
{
    const char *head;
    const char *column;
    // A zero-width column gets all that the fixed columns leave, width − fixed. Only Nama Customer
    // has one here.
    qreal width; // 0: what the others leave
    const char *pattern = "";
    bool amount = false; // right-aligned
};

// Letter paper less the margins: 205.86 mm.
constexpr Column kColumns[] = {
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Tanggal / Jam"), "Waktu", 30,
     "dd/mm/yyyy hh:nn"},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "User"), "UserID", 20},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode Customer"), "KodeCust", 30},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Customer"), "NamaCust", 0},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No SO"), "NoBukti", 34},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Plafond"), "Plafond", 30, ",0.00", true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Melebihi"), "Lebih", 30, ",0.00", true}};

PeriodReport build()
{
    return {.name = QStringLiteral("laporan-melebihi-plafond"),
            .access = Access::CreditLimitReport,
            .caption = QStringLiteral(
                QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Laporan Melebihi Plafond")),
            .procedure = QStringLiteral("sp_reportPlafondLewat"),
            .kinds = {{.shape = PeriodShape::PerDate,
                       .page = QStringLiteral(
                           QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Tanggal"))}},
            .own = creditOverrideReport};
}

} // namespace

const PeriodReport &creditOverrides()
{
    // The report is built once, on first use. The registry's lambda captures it by reference, and
    // a function-local static lives until the program ends.
    static const PeriodReport report = build();
    return report;
}

Layout creditOverrideLayout(const QString &firmName, const QDate &from, const QDate &to)
{
    Layout layout;
    layout.page = PageSetup::letter().withMargins(7.5, 6.35, 2.54, 6.35);
    const qreal width = layout.page.contentWidth();
    addTitleBand(layout, {.firmName = firmName,
                          .title = ReportTexts::shown(creditOverrides().caption).toUpper(),
                          .firmBold = true});
    const QString date = QStringLiteral("dd/MM/yyyy");
    layout.title
        .text({0, 15, width, kLine},
              ReportTexts::tr("Periode = %1 - %2").arg(from.toString(date), to.toString(date)))
        .named(QStringLiteral("period"));
    // The period line spans 15 to 20 mm. The band is set to 21 mm, leaving 1 mm below it.
    layout.title.height = 15 + kLine + 1;

    // The fixed widths add up to 30 + 20 + 30 + 34 + 30 + 30 = 174 mm. Of the 205.86 mm content
    // width, the name column therefore gets 31.86 mm.
    qreal fixed = 0;
    for (const Column &c : kColumns)
        fixed += c.width;
    Band &head = layout.pageHeader;
    // Rules at 0 and at 6 mm frame the heads, and the extra half millimetre leaves room under the
    // lower rule.
    head.height = kHeadRow + 0.5;
    head.line({0, 0}, {width, 0});
    head.line({0, kHeadRow}, {width, kHeadRow});
    layout.detail.height = kLine;
    qreal x = 0;
    for (const Column &c : kColumns) {
        const qreal w = c.width > 0 ? c.width : width - fixed;
        const QString column = QLatin1String(c.column);
        const QString pattern = QLatin1String(c.pattern);
        // Heads and fields sit 0.5 mm inside each column edge, so neighbouring cells keep a 1 mm
        // gap.
        Element &title = head.text({x + 0.5, 0, w - 1, kHeadRow}, ReportTexts::tr(c.head)).bold();
        Element &field = layout.detail.field({x + 0.5, 0, w - 1, kLine}, column, pattern);
        if (c.amount) {
            title.align(Qt::AlignRight);
            field.align(Qt::AlignRight);
        }
        // The export table takes each column's full width w, not the inset width that is printed.
        layout.table.push_back({column, ReportTexts::tr(c.head), pattern, w});
        x += w;
    }

    // Only what went over adds up: a limit is the customer's, not a sum.
    const Column &over = kColumns[std::size(kColumns) - 1];
    layout.summary.height = kLine + 2;
    layout.summary.line({0, 0.5}, {width, 0.5});
    layout.summary.text({0, 1, 60, kLine}, ReportTexts::tr("TOTAL")).bold();
    // The last column ends at the content width, so its sum starts at width − 30 + 0.5 and is 29
    // mm wide, under the Melebihi detail field.
    layout.summary
        .sum({width - over.width + 0.5, 1, over.width - 1, kLine}, QLatin1String(over.column),
             Scope::report(), QLatin1String(over.pattern))
        .bold()
        .align(Qt::AlignRight);

    addPrintedFooter(layout);
    return layout;
}

Report creditOverrideReport(Database &db, const PeriodRequest &request)
{
    // The period is checked before the firm name or the procedure touch the database.
    requirePeriod(request.from, request.to);
    ProcedureArgs args(creditOverrides().procedure);
    // Both bounds are passed as midnight at the start of their days.
    args.set(u"Tgl1", request.from.startOfDay()).set(u"Tgl2", request.to.startOfDay());
    const QString firm = firmName(db);
    RowSet rows = db.call(args);
    // The report's name is the translated caption in capitals, the same text the title band
    // prints.
    return {ReportTexts::shown(creditOverrides().caption).toUpper(),
            creditOverrideLayout(firm, request.from, request.to), std::move(rows)};
}

void registerCreditOverrideReport(ReportRegistry &registry)
{
    using Type = ReportArgument::Type;
    const PeriodReport &r = creditOverrides();
    // Only --from and --to are declared. parsePeriodArguments turns them into the request the
    // builder takes.
    registry.add({r.name,
                  r.caption,
                  [&r](Database &db, const QStringList &args) {
                      return creditOverrideReport(db, parsePeriodArguments(r, args));
                  },
                  {{.name = QStringLiteral("--from"), .type = Type::Date},
                   {.name = QStringLiteral("--to"), .type = Type::Date}}});
}

} // namespace stok::reports
