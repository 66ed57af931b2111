/*
 * Fills the two bands most reports share: a title band with the firm's name over the report title,
 * and a page footer with a rule, the print date and time, and the page number. Both size
 * themselves to the page's content width, so layout.page must be set before either is called.
 */
#include "reports/layouts/bands.h"

namespace stok::reports {

void addTitleBand(Layout &layout, const TitleBand &band)
{
    const qreal width = layout.page.contentWidth();
    layout.title.height = 16;
    layout.title.text({0, 0, width, 7}, band.firmName)
        .named(QStringLiteral("firmName"))
        .points(14)
        .bold(band.firmBold)
        .align(Qt::AlignHCenter);
    layout.title.text({0, 8, width, 6}, band.title).points(12).bold().align(Qt::AlignHCenter);
}

void addPrintedFooter(Layout &layout, const PrintedFooter &footer)
{
    const qreal width = layout.page.contentWidth();
    layout.pageFooter.height = 7;
    layout.pageFooter.line({0, 1}, {width, 1});
    layout.pageFooter.text({0, 2, footer.dateLabelWidth, 5}, footer.dateLabel);
    layout.pageFooter.printDateTime({footer.dateLabelWidth, 2, 60, 5},
                                    QStringLiteral("dd-mm-yyyy, hh:nn"));
    if (footer.pageNumber) {
        // The label and the number share the last 40 mm. The label runs from width − 40 to width −
        // 20, and the number is right-aligned in the final 20 mm.
        layout.pageFooter.text({width - 40, 2, 20, 5}, ReportTexts::tr("Halaman"));
        layout.pageFooter.pageNumber({width - 20, 2, 20, 5}).align(Qt::AlignRight);
    }
}

} // namespace stok::reports
