/*
 * Lays labels out as drawing operations on the pages of a reports document. Each cell gets the
 * name in bold on the first line, the code on the left and the price on the right of the second
 * line, the barcode text along the bottom, and the bars scaled into the space between.
 * layoutLabels numbers the labels one after another across all items, so a page fills across and
 * then down before a new page starts, and an item's labels may run on into the next page. Each
 * distinct barcode text is encoded only once, through a map.
 */
#include "labels/labelsheet.h"

#include "core/format.h"
#include "labels/barcode.h"

#include <map>

namespace stok::labels {

namespace {

using reports::DrawOp;

constexpr qreal kTextLine = 3.5; // mm of an 8 pt line
constexpr qreal kCodeLine = 3;   // mm of the 7 pt line under the bars
constexpr qreal kBarsGap = 0.5;  // mm between the price line and the bars

void addText(reports::Page &page, const QRectF &rect, const QString &text, qreal points,
             Qt::Alignment alignment, bool bold = false)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.rect = rect;
    op.text = text;
    op.font.pointSize = points;
    op.font.bold = bold;
    // Vertical centring is always added to the horizontal alignment the caller gives.
    op.flags = int(alignment | Qt::AlignVCenter);
    page.ops.push_back(op);
}

// The bars fill `area`: the symbol's width, quiet zones included, across it.
void addBars(reports::Page &page, const QRectF &area, const Barcode &barcode)
{
    // Width and height are scaled separately, so the symbol is stretched to the area and does not
    // keep its own proportions. For example, a symbol 100 units wide in a 40 mm area gives 0.4 mm
    // per unit.
    const qreal sx = area.width() / barcode.size.width();
    const qreal sy = area.height() / barcode.size.height();
    for (const QRectF &bar : barcode.bars) {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.rect = QRectF(area.left() + bar.left() * sx, area.top() + bar.top() * sy,
                         bar.width() * sx, bar.height() * sy);
        page.ops.push_back(op);
    }
}

void addLabel(reports::Page &page, const QRectF &cell, const LabelItem &item,
              const Barcode &barcode)
{
    // A cell narrower than 50 mm gets 1.5 mm of padding, so a 48.5 mm cell uses 1.5 mm and a 70 mm
    // cell uses 2 mm.
    const qreal pad = cell.width() < 50 ? 1.5 : 2;
    const QRectF inner = cell.adjusted(pad, pad, -pad, -pad);
    addText(page, QRectF(inner.left(), inner.top(), inner.width(), kTextLine), item.name, 8,
            Qt::AlignLeft, true);
    // The code and the price share one rectangle, aligned left and right, so long texts can run
    // into each other.
    const QRectF second(inner.left(), inner.top() + kTextLine, inner.width(), kTextLine);
    const QString price = format::currencySign() + format::number(item.price, u",0");
    addText(page, second, item.code, 8, Qt::AlignLeft);
    addText(page, second, price, 8, Qt::AlignRight);
    const QRectF text(inner.left(), inner.bottom() - kCodeLine, inner.width(), kCodeLine);
    addText(page, text, barcode.text, 7, Qt::AlignHCenter);
    // The bars take whatever height remains. For a 29.7 mm cell with 2 mm padding, that is 25.7 −
    // 3.5 − 3.5 − 0.5 − 3 = 15.2 mm.
    const qreal top = second.bottom() + kBarsGap;
    addBars(page, QRectF(inner.left(), top, inner.width(), text.top() - top), barcode);
}

} // namespace

int labelTotal(const std::vector<LabelItem> &items)
{
    int total = 0;
    for (const LabelItem &item : items)
        total += qMax(item.count, 0);
    return total;
}

reports::Document layoutLabels(const std::vector<LabelItem> &items, const LabelForm &form)
{
    reports::Document document;
    const QSizeF size = form.labelSize();
    document.page = form.kind == LabelForm::Kind::Roll
                        ? reports::PageSetup::custom(size.width(), size.height())
                        : reports::PageSetup::a4();
    // A roll page is exactly one label in size, so there is no margin offset.
    const qreal left = form.kind == LabelForm::Kind::Roll ? 0 : form.marginX;
    const qreal top = form.kind == LabelForm::Kind::Roll ? 0 : form.marginY;
    // A roll is laid out as a single column; with labelsPerPage at 1, every label starts a new
    // page.
    const int columns = form.kind == LabelForm::Kind::Roll ? 1 : form.columns;
    // Each barcode is encoded once, however many labels carry it.
    std::map<QString, Barcode> barcodes;
    int index = 0;
    for (const LabelItem &item : items) {
        if (item.count <= 0)
            continue;
        auto found = barcodes.find(item.barcode);
        if (found == barcodes.end())
            found = barcodes.emplace(item.barcode, encodeBarcode(item.barcode)).first;
        for (int n = 0; n < item.count; ++n, ++index) {
            // The slot counts within the page, across and then down. On a 3 × 10 sheet, label
            // index 31 is slot 1, which is column 1, row 0 of the second page.
            const int slot = index % form.labelsPerPage();
            // A page is added only when a label falls on its first slot, so no empty page is left
            // after the last label.
            if (slot == 0)
                document.pages.emplace_back();
            const QRectF cell(left + (slot % columns) * size.width(),
                              top + (slot / columns) * size.height(), size.width(), size.height());
            addLabel(document.pages.back(), cell, item, found->second);
        }
    }
    return document;
}

} // namespace stok::labels
