#pragma once

#include "reports/engine/layout.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace stok::reports {

// One drawing step of a laid-out page, in millimetres from the paper's top left corner.
struct DrawOp
{
    // Fill: the rect painted solid black without an outline (a barcode's bars).
    enum class Kind { Text, Line, Box, CheckBox, Fill };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    Font font;
    int flags = 0; // Qt::Alignment | Qt::TextWordWrap
    qreal penWidth = 0.2;
    bool checked = false;
};

struct Page
{
    std::vector<DrawOp> ops;
    // The texts of the page's text operations, top to bottom as laid out.
    QStringList texts() const;
    // The painter's unit must be one millimetre, its origin the paper's top left corner.
    void paint(QPainter &painter) const;
};

// The result of one pagination: paints the same on every device.
struct Document
{
    PageSetup page;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // The painter's unit must be one millimetre, its origin the paper's top left corner.
    void paintPage(QPainter &painter, int index) const;
};

// Text is laid out and drawn at a fixed resolution with unhinted glyphs, so
// its measures do not depend on the screen or the printer.
QFont layoutFont(const Font &font);
qreal textHeight(const Font &font, qreal widthMm, int flags, const QString &text);

// Where the glyphs of a text operation land (their ink), in millimetres from
// the paper's top left corner, and whether the text leaves the operation's
// rect: painting cuts it off there.
struct TextExtent
{
    QRectF ink;
    bool clipped = false;
};
TextExtent textExtent(const DrawOp &op);

} // namespace stok::reports
