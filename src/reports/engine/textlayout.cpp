#include "reports/engine/textlayout.h"

#include "reports/engine/document.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <cmath>
#include <deque>

namespace stok::reports {

namespace {

struct TextKey
{
    QString text;
    Font font;
    QSizeF size;
    int flags = 0;

    friend bool operator==(const TextKey &, const TextKey &) = default;
};

size_t qHash(const TextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font.family, key.font.pointSize, key.font.bold,
                      key.font.italic, key.size.width(), key.size.height(), key.flags);
}

// The layout of QPainter::drawText(rect, flags, text) for left-to-right plain
// text: lines on whole units, the block aligned in the rect, each line aligned
// on its own advance, clipped when the block leaves the rect.
// The font and its leading: looking a font up is a good part of a layout.
struct LayoutFont
{
    QFont font;
    qreal leading = 0;
};

const LayoutFont &layoutFontOf(const Font &font)
{
    thread_local std::deque<std::pair<Font, LayoutFont>> fonts;
    for (const auto &[known, laid] : fonts) {
        if (known == font)
            return laid;
    }
    const QFont f = layoutFont(font);
    fonts.emplace_back(font, LayoutFont{f, QFontMetricsF(f).leading()});
    return fonts.back().second;
}

LaidText layText(const LayoutFont &laidFont, const QSizeF &size, int flags, const QString &text)
{
    const QFont &font = laidFont.font;
    const bool wrap = flags & Qt::TextWordWrap;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = laidFont.leading;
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
        // drawText adds the line's exact height; QTextLine::height() rounds it up.
        height += line.ascent() + line.descent();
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

} // namespace

bool isPlainText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == u'&' || c.unicode() == 0x9c)
            return false;
    }
    return true;
}

// The texts of the painting thread; emptied at 8,192, so a long report's
// memory does not grow with its rows. The reference lasts until the next call.
const LaidText &laidText(const QString &text, const Font &font, const QSizeF &size, int flags)
{
    thread_local QHash<TextKey, LaidText> cache;
    TextKey key{text, font, size, flags};
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= 8192)
        cache.clear();
    LaidText laid = layText(layoutFontOf(font), size, flags, text);
    return *cache.insert(std::move(key), std::move(laid));
}

} // namespace stok::reports
