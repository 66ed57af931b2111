/*
 * Prints the five master lists other than goods (groups, subgroups, customers, suppliers and
 * controllers) from one table of specs. Each spec gives the report's name, its title, whether it
 * is framed and its columns. masterListLayout turns a spec into page, title, header, detail and
 * footer bands plus the matching table description. registerMasterLists adds one registry entry
 * per list; each entry refuses arguments and pairs the layout with the rows of data::masterList.
 */
#include "reports/layouts/masterlists.h"

#include "reports/layouts/bands.h"
#include "reports/layouts/firm.h"
#include "reports/layouts/reporttexts.h"

#include <stdexcept>
#include <vector>

namespace stok::reports {

namespace {

struct Column
{
    const char *title;
    const char *field;
    qreal width; // 0: what the other columns leave
};

// Two designs: the code lists on Letter paper with every row framed, and
// the partner lists on A4 landscape with page numbers.
struct Spec
{
    const char *name;
    const char *title;
    // True for the group and subgroup lists only. It selects Letter paper, ruled cells and a box
    // around every detail row; the other lists use A4 landscape with an unruled detail.
    bool framed;
    std::vector<Column> columns;
};

const Spec &specOf(MasterList list)
{
    // In every spec exactly one column has width zero, the last one, and it takes whatever width
    // the fixed columns leave.
    static const std::vector<Spec> specs = {
        {"master-group",
         QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "LAPORAN MASTER GROUP"),
         true,
         {{QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "KODE"), "KODEGRP", 40},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NAMA GROUP"), "NAMAGRP", 0}}},
        {"master-subgroup",
         QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "LAPORAN MASTER SUB GROUP"),
         true,
         {{QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "KODE"), "KODESUBGRP", 40},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NAMA SUB GROUP"), "NAMASUBGRP", 0}}},
        {"master-customer",
         QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "LAPORAN MASTER CUSTOMER"),
         false,
         {{QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "KODE"), "KODECUST", 25},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NAMA CUSTOMER"), "NAMACUST", 65},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "ALAMAT"), "ALAMAT", 80},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "KOTA"), "KOTA", 35},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "TELPON"), "TELPON", 40},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "FAX"), "FAX", 0}}},
        {"master-supplier",
         QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "LAPORAN MASTER SUPPLIER"),
         false,
         {{QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "KODE"), "KODESUPP", 25},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NAMA SUPPLIER"), "NAMASUPP", 65},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "ALAMAT"), "ALAMAT", 80},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "KOTA"), "KOTA", 35},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "TELPON"), "TELPON", 40},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "FAX"), "FAX", 0}}},
        {"master-controller",
         QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "LAPORAN MASTER CONTROLLER"),
         false,
         {{QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "KODE"), "KODECONTROLLER", 40},
          {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NAMA CONTROLLER"), "NAMACONTROLLER",
           0}}},
    };
    // The enumeration's value is the index, so this vector must stay in MasterList's order: group,
    // subgroup, customer, supplier, controller.
    return specs[size_t(list)];
}

constexpr qreal kPad = 1;

// The cells of one row; with `rules`, vertical lines stand between them and at both ends.
void addRow(Band &band, const Spec &spec, qreal width, bool header, bool rules)
{
    // fixed adds every width, counting the flexible column as zero, so the flexible cell gets
    // width - fixed. For customers on A4 landscape, 284.3 mm less 245 leaves 39.3 mm for FAX. With
    // two flexible columns each would get the whole remainder, but no spec has two.
    qreal fixed = 0;
    for (const Column &c : spec.columns)
        fixed += c.width;
    qreal x = 0;
    if (rules)
        band.line({0, 0}, {0, band.height});
    for (const Column &c : spec.columns) {
        const qreal w = c.width > 0 ? c.width : width - fixed;
        // The text is inset kPad from both edges of its column.
        const QRectF cell(x + kPad, 0, w - 2 * kPad, band.height);
        if (header)
            band.text(cell, ReportTexts::tr(c.title)).bold();
        else
            band.field(cell, QString::fromLatin1(c.field));
        x += w;
        if (rules)
            band.line({x, 0}, {x, band.height});
    }
}

} // namespace

QString masterListTitle(MasterList list)
{
    return ReportTexts::tr(specOf(list).title);
}

Layout masterListLayout(MasterList list, const QString &firmName)
{
    const Spec &spec = specOf(list);
    Layout layout;
    layout.page = spec.framed
                      ? PageSetup::letter().withMargins(20.8, 6.35, 10.35, 6.35)
                      : PageSetup::a4(QPageLayout::Landscape).withMargins(6.35, 6.35, 6.35, 6.35);
    const qreal width = layout.page.contentWidth();

    addTitleBand(layout,
                 {.firmName = firmName, .title = masterListTitle(list), .firmBold = spec.framed});

    layout.pageHeader.height = 7;
    layout.pageHeader.box({0, 0, width, 7});
    // The header is always boxed. Inner rules appear only on framed lists, which also box each
    // detail row below.
    addRow(layout.pageHeader, spec, width, true, spec.framed);

    layout.detail.height = 5.5;
    if (spec.framed)
        layout.detail.box({0, 0, width, 5.5});
    addRow(layout.detail, spec, width, false, spec.framed);
    // The table widths repeat addRow's arithmetic, so the exported columns match the printed ones.
    qreal fixed = 0;
    for (const Column &c : spec.columns)
        fixed += c.width;
    for (const Column &c : spec.columns)
        layout.table.push_back({QString::fromLatin1(c.field),
                                ReportTexts::tr(c.title),
                                {},
                                c.width > 0 ? c.width : width - fixed});

    // Framed lists print a labelled print date without a page number. The other lists keep the
    // default footer.
    if (spec.framed)
        addPrintedFooter(layout, {.dateLabel = ReportTexts::tr("Tanggal Cetak :"),
                                  .dateLabelWidth = 28,
                                  .pageNumber = false});
    else
        addPrintedFooter(layout);
    return layout;
}

Report masterListReport(MasterList list, Database &db)
{
    return {masterListTitle(list), masterListLayout(list, firmName(db)),
            data::masterList(db, list)};
}

void registerMasterLists(ReportRegistry &registry)
{
    // The lists are registered in this order, each under its spec's name.
    for (const MasterList list : {MasterList::Group, MasterList::SubGroup, MasterList::Customer,
                                  MasterList::Supplier, MasterList::Controller}) {
        registry.add({QString::fromLatin1(specOf(list).name), masterListTitle(list),
                      [list](Database &db, const QStringList &args) {
                          if (!args.isEmpty())
                              throw std::invalid_argument("this report takes no arguments");
                          return masterListReport(list, db);
                      }});
    }
}

} // namespace stok::reports
