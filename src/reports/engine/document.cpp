/*
 * Turns laid-out pages into painting, and measures text in exactly the way it is painted. A Page
 * holds DrawOps in millimetres. paint() walks the ops in order and changes pen and transform only
 * when an op needs it. Text works in text units (kTextUnitsPerMm per millimetre) with layoutFont's
 * unhinted pixel-sized font. Plain text is drawn from cached glyph runs. Rich or word-wrapped text
 * goes through drawText. textHeight and textExtent use the same font and units, so their measures
 * match what paint() produces.
 */
#include "reports/engine/document.h"

#include "reports/engine/textlayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QRawFont>

namespace stok::reports {

namespace {

// Scales a millimetre rect into text units, the space in which every text measure and draw
// happens.
QRectF toTextUnits(const QRectF &mm)
{
    return {mm.x() * kTextUnitsPerMm, mm.y() * kTextUnitsPerMm, mm.width() * kTextUnitsPerMm,
            mm.height() * kTextUnitsPerMm};
}

struct FontKey
{
    Font font;

    friend bool operator==(const FontKey &, const FontKey &) = default;
};

// Hashes all four Font fields, the same ones the defaulted operator== compares, so equal keys hash
// equally.
size_t qHash(const FontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font.family, key.font.pointSize, key.font.bold, key.font.italic);
}

} // namespace

QStringList Page::texts() const
{
    QStringList out;
    for (const DrawOp &op : ops) {
        if (op.kind == DrawOp::Kind::Text)
            out.append(op.text);
    }
    return out;
}

QFont layoutFont(const Font &font)
{
    QFont f(font.family);
    // The pixel size is ten times the point size, rounded, with a floor of 1. For example, a
    // 9-point font gets 90 pixels, and 0.04 points, which rounds to 0, gets 1.
    f.setPixelSize(qMax(1, qRound(font.pointSize * 10)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // Without hinting, glyph advances are not snapped to device pixels, so widths stay the same on
    // screen, printer and PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

qreal textHeight(const Font &font, qreal widthMm, int flags, const QString &text)
{
    // Metrics are costly to set up and a layout uses a few fonts only.
    thread_local QHash<FontKey, QFontMetricsF> fonts;
    const FontKey key{font};
    // The cache is thread_local, so it needs no lock; it gains one entry per distinct font seen on
    // that thread.
    auto it = fonts.constFind(key);
    if (it == fonts.constEnd())
        it = fonts.insert(key, QFontMetricsF(layoutFont(font)));
    const QFontMetricsF &metrics = *it;
    // A 1e6-unit-tall bound leaves the height unlimited, so only the width decides wrapping. The
    // height is then converted back to millimetres.
    const QRectF bounds(0, 0, widthMm * kTextUnitsPerMm, 1e6);
    return metrics.boundingRect(bounds, flags, text).height() / kTextUnitsPerMm;
}

TextExtent textExtent(const DrawOp &op)
{
    const QRectF rect = toTextUnits(op.rect);
    const LaidText laid = layOutText(drawnText(op.text), op.font, rect.size(), op.flags);
    QRectF ink;
    for (const QGlyphRun &run : laid.runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
    }
    // Glyph positions are relative to the rect's top left, matching paint(), which draws the runs
    // at rect.topLeft().
    ink.translate(rect.topLeft());
    return {QRectF(ink.x() / kTextUnitsPerMm, ink.y() / kTextUnitsPerMm,
                   ink.width() / kTextUnitsPerMm, ink.height() / kTextUnitsPerMm),
            laid.clip};
}

void Document::paintPage(QPainter &painter, int index) const
{
    // at() throws std::out_of_range for an index outside the pages.
    pages.at(index).paint(painter);
}

void Page::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    // Each change of the painter's state is written out by a PDF or printer
    // engine, so pen and scale change only when an operation needs it.
    const QTransform mm = painter.transform();
    // Text ops are drawn in text units, scaled down into millimetres before the page's own
    // transform applies.
    const QTransform text = QTransform::fromScale(1 / kTextUnitsPerMm, 1 / kTextUnitsPerMm) * mm;
    bool inText = false;
    // Starting at -1 ensures the first op always sets a pen.
    qreal penWidth = -1;
    for (const DrawOp &op : ops) {
        if (op.penWidth != penWidth) {
            QPen pen(Qt::black, op.penWidth);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            penWidth = op.penWidth;
        }
        // The transform is switched only when the run moves between text and non-text ops.
        if ((op.kind == DrawOp::Kind::Text) != inText) {
            inText = !inText;
            painter.setTransform(inText ? text : mm);
        }
        switch (op.kind) {
        case DrawOp::Kind::Text: {
            const QRectF rect = toTextUnits(op.rect);
            // Wrapped lines are drawn by drawText: the cached runs can end a
            // line's last glyph a fraction of a pixel apart.
            if (!isPlainText(op.text) || (op.flags & Qt::TextWordWrap)) {
                painter.setFont(layoutFont(op.font));
                painter.drawText(rect, op.flags, op.text);
                break;
            }
            const LaidText &laid = laidText(op.text, op.font, rect.size(), op.flags);
            // The clip is applied only when the laid text overflows its rect. The extra save and
            // restore confine it to this op.
            if (laid.clip) {
                painter.save();
                painter.setClipRect(rect, Qt::IntersectClip);
            }
            for (const QGlyphRun &run : laid.runs)
                painter.drawGlyphRun(rect.topLeft(), run);
            if (laid.clip)
                painter.restore();
            break;
        }
        case DrawOp::Kind::Line:
            painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            break;
        case DrawOp::Kind::Box:
            painter.drawRect(op.rect);
            break;
        case DrawOp::Kind::CheckBox: {
            // The box is a square whose side is the rect's shorter side, centred in the rect. The
            // cross is inset by a fifth of that side, so a 5 mm box gets a 3 mm cross, 1 mm in
            // from each edge.
            const qreal side = qMin(op.rect.width(), op.rect.height());
            const QRectF box(op.rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
            painter.drawRect(box);
            if (op.checked) {
                const QRectF inner = box.adjusted(side / 5, side / 5, -side / 5, -side / 5);
                painter.drawLine(inner.topLeft(), inner.bottomRight());
                painter.drawLine(inner.topRight(), inner.bottomLeft());
            }
            break;
        }
        case DrawOp::Kind::Fill:
            painter.fillRect(op.rect, Qt::black);
            break;
        }
    }
    // Restoring undoes the pen, transform, font and hints set above, leaving the caller's painter
    // as it was.
    painter.restore();
}

} // namespace stok::reports
