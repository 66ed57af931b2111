#pragma once

#include "reports/engine/layout.h"

#include <QGlyphRun>
#include <QSizeF>
#include <QString>

#include <vector>

namespace stok::reports {

// Text is drawn in tenths of a point: font sizes become whole pixel sizes.
inline constexpr qreal kTextUnitsPerMm = 720.0 / 25.4;

// A text as QPainter::drawText(rect, flags, text) lays it out, kept as glyph
// runs relative to the rect's top left corner, in text units: a long report
// repeats most of its texts, and shaping them again for every row was most
// of its drawing.
struct LaidText
{
    std::vector<QGlyphRun> runs;
    bool clip = false; // the lines reach out of the rect, which drawText clips to
};

// False for a text drawText treats itself: line breaks, tabs, mnemonics,
// length variants.
bool isPlainText(const QString &text);

// The layout of a plain left-to-right text in a rect of `size` text units,
// kept for the painting thread until many others have been laid out; the
// reference is good until the next call.
const LaidText &laidText(const QString &text, const Font &font, const QSizeF &size, int flags);
// The same layout, not kept: for a caller that keeps what it makes of it.
// A text with line breaks is given as drawnText() makes it.
LaidText layOutText(const QString &text, const Font &font, const QSizeF &size, int flags);

// A text as QTextLayout takes what drawText shows: line breaks as line
// separators, carriage returns as blanks.
QString drawnText(const QString &text);

// The advance of a text laid out as one line, in millimetres.
qreal textWidth(const QString &text, const Font &font);

// True for a text of digits, ".", "," and "-" only: what amounts are written
// with in most locales.
bool isFigureText(QStringView text);
// The widest such a text of `length` characters can be, in millimetres: one
// that short fits where this fits, without measuring it.
qreal figureWidthBound(int length, const Font &font);

} // namespace stok::reports
