/*
 * Prints the base goods list as a ruled table on A4 landscape. One column table drives the page
 * header, the detail row and the exported table description, so their cells always line up. A
 * second table maps the print dialog's sort names to a goods list order. masterBarangReport checks
 * the optional sort argument, builds the layout with the firm's name and pairs it with the rows of
 * data::goodsList in that order.
 */
#include "reports/layouts/masterbarang.h"

#include "data/reportsdata.h"
#include "reports/layouts/bands.h"
#include "reports/layouts/firm.h"
#include "reports/layouts/reporttexts.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace stok::reports {

namespace {

// One printed column: its untranslated head, the row field it shows, a number pattern (empty for
// text) and its width in millimetres.
struct Column
{
    const char *title;
    const char *field;
    const char *pattern;
    qreal width;
};

// A4 landscape less the margins: 276.68 mm.
constexpr std::array<Column, 8> kColumns{{
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode"), "KODEBRG", "", 35},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Barang"), "NAMABRG", "", 70},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Group"), "namagrp", "", 40},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Sub Group"), "namasubgrp", "", 40},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Harga Beli"), "HRGBELI_1", ",0.00", 28},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Harga Jual"), "HRGJUAL_1", ",0.00", 28},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Satuan"), "SAT_1", "", 16},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Isi"), "ISI1", ",0.00", 19.68},
}};

// The sort choices as the print dialog names them.
struct SortColumn
{
    const char *name;
    data::GoodsListOrder order;
};
// The first entry is the default order. masterBarangArguments offers these names as the argument's
// choices and masterBarangReport matches against them, so both always follow this one table.
constexpr std::array<SortColumn, 6> kSortColumns{{
    {"KodeBrg", data::GoodsListOrder::Code},
    {"namaBrg", data::GoodsListOrder::Name},
    {"namagrp", data::GoodsListOrder::Group},
    {"namasubgrp", data::GoodsListOrder::SubGroup},
    {"hrgbeli_1", data::GoodsListOrder::PurchasePrice},
    {"hrgjual_1", data::GoodsListOrder::SalePrice},
}};

// Space kept between a cell's text and the rules on either side of it, in millimetres.
constexpr qreal kPad = 1;

// A row of cells with vertical rules at both ends and between the cells.
void addRuledRow(Band &band, bool header)
{
    // Each cell starts kPad right of the running edge and is 2 * kPad narrower than its column. A
    // rule follows every column, so eight columns give nine rules, the last at the sum of all the
    // widths.
    qreal x = 0;
    band.line({0, 0}, {0, band.height});
    for (const Column &c : kColumns) {
        const QRectF cell(x + kPad, 0, c.width - 2 * kPad, band.height);
        Element &e =
            header ? band.text(cell, ReportTexts::tr(c.title)).bold()
                   : band.field(cell, QString::fromLatin1(c.field), QString::fromLatin1(c.pattern));
        // A non-empty pattern marks a number column, right-aligned in the head as well as in the
        // rows, so each title sits over its figures.
        if (*c.pattern)
            e.align(Qt::AlignRight);
        x += c.width;
        band.line({x, 0}, {x, band.height});
    }
}

} // namespace

QString masterBarangTitle()
{
    return ReportTexts::tr("Laporan Master Barang");
}

Layout masterBarangLayout(const QString &firmName)
{
    Layout layout;
    // The column widths add up to this page's content width, so the last rule of each row lands on
    // the right margin.
    layout.page = PageSetup::a4(QPageLayout::Landscape).withMargins(13.97, 6.35, 6.35, 6.35);
    const qreal width = layout.page.contentWidth();

    addTitleBand(layout, {.firmName = firmName, .title = masterBarangTitle()});

    layout.pageHeader.height = 7;
    layout.pageHeader.box({0, 0, width, 7});
    addRuledRow(layout.pageHeader, true);

    layout.detail.height = 5.5;
    addRuledRow(layout.detail, false);
    for (const Column &c : kColumns)
        layout.table.push_back({QString::fromLatin1(c.field), ReportTexts::tr(c.title),
                                QString::fromLatin1(c.pattern), c.width});

    addPrintedFooter(layout);

    // Detail rows carry only vertical rules, so this one-millimetre band draws the line that
    // closes the bottom of the table.
    layout.summary.height = 1;
    layout.summary.line({0, 0}, {width, 0});
    return layout;
}

std::vector<ReportArgument> masterBarangArguments()
{
    QStringList columns;
    for (const SortColumn &c : kSortColumns)
        columns.append(QLatin1String(c.name));
    return {{.name = QStringLiteral("SORT"), .choices = columns, .optional = true}};
}

Report masterBarangReport(Database &db, const QStringList &args)
{
    // With no argument the list comes in code order, the first sort entry.
    data::GoodsListOrder order = kSortColumns[0].order;
    if (!args.isEmpty()) {
        // The match ignores case, so NAMABRG picks the name order.
        const auto known = std::find_if(kSortColumns.begin(), kSortColumns.end(), [&](auto c) {
            return args.first().compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0;
        });
        // An unknown name throws std::invalid_argument, and so does any second argument, even
        // after a valid first one.
        if (known == kSortColumns.end() || args.size() > 1)
            throw std::invalid_argument("sort column must be one of KodeBrg, namaBrg, namagrp, "
                                        "namasubgrp, hrgbeli_1, hrgjual_1");
        order = known->order;
    }
    return {masterBarangTitle(), masterBarangLayout(firmName(db)), data::goodsList(db, order)};
}

} // namespace stok::reports
