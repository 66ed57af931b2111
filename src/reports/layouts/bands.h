#pragma once

#include "reports/engine/layout.h"
#include "reports/layouts/reporttexts.h"

namespace stok::reports {

// What every report's title band starts with: the firm's name (the element
// "firmName", so a window can set it) above the report's title, both centred.
struct TitleBand
{
    QString firmName;
    QString title;
    bool firmBold = false;
};

void addTitleBand(Layout &layout, const TitleBand &band);

// The page footer under a rule: the print date and time, and the page number
// on the right unless `pageNumber` is off.
struct PrintedFooter
{
    QString dateLabel = ReportTexts::tr("Tanggal Cetak");
    qreal dateLabelWidth = 25;
    bool pageNumber = true;
};

void addPrintedFooter(Layout &layout, const PrintedFooter &footer = {});

} // namespace stok::reports
