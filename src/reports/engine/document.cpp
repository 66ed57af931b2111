#include "reports/engine/document.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <cmath>

namespace stok::reports {

namespace {

// Text is drawn in tenths of a point: font sizes become whole pixel sizes.
constexpr qreal kTextUnitsPerMm = 720.0 / 25.4;

QRectF toTextUnits(const QRectF &mm)
{
    return {mm.x() * kTextUnitsPerMm, mm.y() * kTextUnitsPerMm, mm.width() * kTextUnitsPerMm,
            mm.height() * kTextUnitsPerMm};
}

// A text as QPainter::drawText(rect, flags, text) lays it out, kept as glyph
// runs relative to the rect's top left corner: a long report repeats most of
// its texts, and shaping them again for every row was most of its drawing.
struct LaidText
{
    std::vector<QGlyphRun> runs;
    bool clip = false; // the lines reach out of the rect, which drawText clips to
};

struct TextKey
{
    QString text;
    Font font;
    QSizeF size;
    int flags = 0;

    friend bool operator==(const TextKey &, const TextKey &) = default;
};

struct FontKey
{
    Font font;

    friend bool operator==(const FontKey &, const FontKey &) = default;
};

size_t qHash(const FontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font.family, key.font.pointSize, key.font.bold, key.font.italic);
}

size_t qHash(const TextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font.family, key.font.pointSize, key.font.bold,
                      key.font.italic, key.size.width(), key.size.height(), key.flags);
}

// drawText treats line breaks, tabs, mnemonics and length variants itself; such
// texts are drawn by it.
bool plainText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == u'&' || c.unicode() == 0x9c)
            return false;
    }
    return true;
}

// The layout of QPainter::drawText(rect, flags, text) for left-to-right plain
// text: lines on whole units, the block aligned in the rect, each line aligned
// on its own advance, clipped when the block leaves the rect.
LaidText layText(const QFont &font, const QSizeF &size, int flags, const QString &text)
{
    const bool wrap = flags & Qt::TextWordWrap;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    const qreal lineWidth = wrap ? qMax<qreal>(0, size.width()) : 0x01000000;
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = qMax(width, line.naturalTextWidth());
        if (height >= size.height())
            break;
    }
    layout.endLayout();

    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = size.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (size.height() - height) / 2;
    qreal xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = size.width() - width;
    else if (flags & Qt::AlignHCenter)
        xoff = (size.width() - width) / 2;

    LaidText out;
    out.clip = !QRectF(QPointF(0, 0), size).contains(QRectF(xoff, yoff, width, height));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal lineOff = 0;
        if (flags & Qt::AlignRight)
            lineOff = size.width() - advance;
        else if (flags & Qt::AlignHCenter)
            lineOff = (size.width() - advance) / 2;
        for (QGlyphRun run : line.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF &p : positions)
                p += QPointF(lineOff, yoff);
            run.setPositions(positions);
            out.runs.push_back(std::move(run));
        }
    }
    return out;
}

// Laid-out texts of the painting thread; emptied when full, so a long report
// holds no more of them than a page or two uses.
const LaidText &laidText(const DrawOp &op, const QRectF &rect)
{
    thread_local QHash<TextKey, LaidText> cache;
    TextKey key{op.text, op.font, rect.size(), op.flags};
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= 8192)
        cache.clear();
    LaidText laid = layText(layoutFont(op.font), rect.size(), op.flags, op.text);
    return *cache.insert(std::move(key), std::move(laid));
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
    f.setPixelSize(qMax(1, qRound(font.pointSize * 10)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

qreal textHeight(const Font &font, qreal widthMm, int flags, const QString &text)
{
    // Metrics are costly to set up and a layout uses a few fonts only.
    thread_local QHash<FontKey, QFontMetricsF> fonts;
    const FontKey key{font};
    auto it = fonts.constFind(key);
    if (it == fonts.constEnd())
        it = fonts.insert(key, QFontMetricsF(layoutFont(font)));
    const QFontMetricsF &metrics = *it;
    const QRectF bounds(0, 0, widthMm * kTextUnitsPerMm, 1e6);
    return metrics.boundingRect(bounds, flags, text).height() / kTextUnitsPerMm;
}

void Document::paintPage(QPainter &painter, int index) const
{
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
    const QTransform text = QTransform::fromScale(1 / kTextUnitsPerMm, 1 / kTextUnitsPerMm) * mm;
    bool inText = false;
    qreal penWidth = -1;
    for (const DrawOp &op : ops) {
        if (op.penWidth != penWidth) {
            QPen pen(Qt::black, op.penWidth);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            penWidth = op.penWidth;
        }
        if ((op.kind == DrawOp::Kind::Text) != inText) {
            inText = !inText;
            painter.setTransform(inText ? text : mm);
        }
        switch (op.kind) {
        case DrawOp::Kind::Text: {
            const QRectF rect = toTextUnits(op.rect);
            if (!plainText(op.text)) {
                painter.setFont(layoutFont(op.font));
                painter.drawText(rect, op.flags, op.text);
                break;
            }
            const LaidText &laid = laidText(op, rect);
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
        }
    }
    painter.restore();
}

} // namespace stok::reports
