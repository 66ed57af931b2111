#include "reports/engine/textlayout.h"

#include "reports/engine/document.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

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

// What a one-line text is made of in a font, for the characters up to U+00FF
// that the font itself draws: each one's glyph and advance, and the step from
// one to the next (the advance with the kerning shaping applies), found by
// laying the character and the pair out once. A text of them is laid out by
// adding the steps up, which is what shaping it does; a report's numbers and
// codes are mostly new texts, and a full layout of each was a third of
// writing them.
struct Characters
{
    struct Char
    {
        bool known = false;
        bool plain = false; // one glyph of the font itself
        quint32 glyph = 0;
        qreal advance = 0;
    };
    std::array<Char, 256> chars;
    QHash<quint32, std::optional<qreal>> steps; // nothing: the pair does not shape apart
    QRawFont raw;
    QGlyphRun run; // a run of the font, to copy
    qreal ascent = 0;
    qreal height = 0;
    bool ready = false;
};

// The font and its leading: looking a font up is a good part of a layout.
struct LayoutFont
{
    QFont font;
    qreal leading = 0;
    Characters characters;
    // The widest step from one figure character to the next and the widest
    // advance of one, once asked for; infinite when one needs shaping proper.
    std::optional<std::pair<qreal, qreal>> figures;
};

const QString kFigureCharacters = QStringLiteral("0123456789.,-");

LayoutFont &layoutFontOf(const Font &font)
{
    thread_local std::deque<std::pair<Font, LayoutFont>> fonts;
    for (auto &[known, laid] : fonts) {
        if (known == font)
            return laid;
    }
    const QFont f = layoutFont(font);
    fonts.emplace_back(font, LayoutFont{f, QFontMetricsF(f).leading(), {}});
    return fonts.back().second;
}

// A text laid out as one line from the left, as QTextLayout does.
struct Line
{
    QList<QGlyphRun> runs;
    qreal ascent = 0;
    qreal height = 0;
    qreal advance = 0;
};

Line shapedLine(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return {line.glyphRuns(), line.ascent(), line.ascent() + line.descent(),
            line.horizontalAdvance()};
}

const Characters::Char &charOf(const QFont &font, Characters &set, QChar c)
{
    Characters::Char &ch = set.chars[c.unicode()];
    if (ch.known)
        return ch;
    ch.known = true;
    const Line line = shapedLine(font, QString(c));
    if (line.runs.size() != 1 || line.runs[0].glyphIndexes().size() != 1 ||
        line.runs[0].positions()[0].x() != 0)
        return ch;
    const QGlyphRun &run = line.runs[0];
    if (!set.ready) {
        set.raw = QRawFont::fromFont(font);
        set.run = run;
        set.ascent = line.ascent;
        set.height = line.height;
        set.ready = true;
    }
    ch.plain = run.rawFont() == set.raw && run.glyphIndexes()[0] != 0 &&
               run.positions()[0].y() == set.ascent && line.ascent == set.ascent &&
               line.height == set.height;
    ch.glyph = run.glyphIndexes()[0];
    ch.advance = line.advance;
    return ch;
}

std::optional<qreal> stepOf(const QFont &font, Characters &set, QChar a, QChar b)
{
    const quint32 key = (quint32(a.unicode()) << 16) | b.unicode();
    if (const auto it = set.steps.constFind(key); it != set.steps.constEnd())
        return *it;
    std::optional<qreal> step;
    const Line line = shapedLine(font, QString(a) + b);
    if (line.runs.size() == 1 && line.runs[0].rawFont() == set.raw) {
        const QList<quint32> glyphs = line.runs[0].glyphIndexes();
        const QList<QPointF> positions = line.runs[0].positions();
        if (glyphs.size() == 2 && glyphs[0] == set.chars[a.unicode()].glyph &&
            glyphs[1] == set.chars[b.unicode()].glyph && positions[0] == QPointF(0, set.ascent) &&
            positions[1].y() == set.ascent)
            step = positions[1].x();
    }
    set.steps.insert(key, step);
    return step;
}

// One line of characters the font draws itself, laid out from their steps
// from the left: `place` gets each glyph and where it stands. Gives the
// line's advance; nothing for a text that needs shaping proper.
template <class Place>
std::optional<qreal> stepThrough(LayoutFont &laidFont, const QString &text, Place &&place)
{
    if (text.isEmpty() || text.size() > 256)
        return std::nullopt;
    Characters &set = laidFont.characters;
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) ||
            c.unicode() > 0xff || c.unicode() == 0xad)
            return std::nullopt;
        const Characters::Char &ch = charOf(laidFont.font, set, c);
        if (!ch.plain)
            return std::nullopt;
        if (i > 0) {
            const std::optional<qreal> step = stepOf(laidFont.font, set, text[i - 1], c);
            if (!step)
                return std::nullopt;
            x += *step;
        }
        place(c, ch.glyph, QPointF(x, set.ascent));
    }
    return x + set.chars[text.back().unicode()].advance;
}

struct SteppedLine
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal advance = 0;
    bool inked = false; // not only blanks
};

std::optional<SteppedLine> steppedLine(LayoutFont &laidFont, const QString &text)
{
    SteppedLine line;
    line.glyphs.reserve(text.size());
    line.positions.reserve(text.size());
    const std::optional<qreal> advance =
        stepThrough(laidFont, text, [&](QChar c, quint32 glyph, const QPointF &at) {
            line.inked = line.inked || c != u' ';
            line.glyphs.append(glyph);
            line.positions.append(at);
        });
    if (!advance)
        return std::nullopt;
    line.advance = *advance;
    return line;
}

// A line of steps placed in its rect; nothing for a text that does not lie
// well inside it (drawText would clip it, and its exact width decides that)
// or that is wrapped.
std::optional<LaidText> laidFromSteps(LayoutFont &laidFont, const QSizeF &size, int flags,
                                      const QString &text)
{
    if (flags & Qt::TextWordWrap)
        return std::nullopt;
    std::optional<SteppedLine> line = steppedLine(laidFont, text);
    if (!line)
        return std::nullopt;
    const Characters &set = laidFont.characters;
    // A margin of half the size for the ink beyond the advances.
    const qreal margin = laidFont.font.pixelSize() / 2.0;
    if (!line->inked || set.height > size.height() || line->advance + margin > size.width())
        return std::nullopt;

    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = size.height() - set.height;
    else if (flags & Qt::AlignVCenter)
        yoff = (size.height() - set.height) / 2;
    qreal lineOff = 0;
    if (flags & Qt::AlignRight)
        lineOff = size.width() - line->advance;
    else if (flags & Qt::AlignHCenter)
        lineOff = (size.width() - line->advance) / 2;
    for (QPointF &p : line->positions)
        p += QPointF(lineOff, yoff);
    QGlyphRun run = set.run;
    run.setGlyphIndexes(line->glyphs);
    run.setPositions(line->positions);
    LaidText out;
    out.runs.push_back(std::move(run));
    return out;
}

// The layout of QPainter::drawText(rect, flags, text) for left-to-right plain
// text: lines on whole units, the block aligned in the rect, each line aligned
// on its own advance, clipped when the block leaves the rect.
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
    LaidText laid = layOutText(text, font, size, flags);
    return *cache.insert(std::move(key), std::move(laid));
}

bool isFigureText(QStringView text)
{
    for (const QChar c : text) {
        if (!kFigureCharacters.contains(c))
            return false;
    }
    return true;
}

qreal figureWidthBound(int length, const Font &font)
{
    if (length <= 0)
        return 0;
    LayoutFont &laidFont = layoutFontOf(font);
    if (!laidFont.figures) {
        constexpr qreal unknown = std::numeric_limits<qreal>::infinity();
        qreal step = 0;
        qreal advance = 0;
        // A step is known once both of its characters are.
        for (const QChar a : kFigureCharacters) {
            const Characters::Char &ch = charOf(laidFont.font, laidFont.characters, a);
            advance = qMax(advance, ch.plain ? ch.advance : unknown);
        }
        for (const QChar a : kFigureCharacters) {
            for (const QChar b : kFigureCharacters) {
                const std::optional<qreal> next = stepOf(laidFont.font, laidFont.characters, a, b);
                step = qMax(step, next ? *next : unknown);
            }
        }
        laidFont.figures = std::pair(step, advance);
    }
    const auto [step, advance] = *laidFont.figures;
    return ((length - 1) * step + advance) / kTextUnitsPerMm;
}

qreal textWidth(const QString &text, const Font &font)
{
    LayoutFont &laidFont = layoutFontOf(font);
    const std::optional<qreal> advance =
        stepThrough(laidFont, text, [](QChar, quint32, const QPointF &) {});
    return (advance ? *advance : shapedLine(laidFont.font, text).advance) / kTextUnitsPerMm;
}

QString drawnText(const QString &text)
{
    if (isPlainText(text))
        return text;
    QString drawn = text;
    drawn.replace(u'\r', u' ');
    drawn.replace(u'\n', QChar::LineSeparator);
    return drawn;
}

LaidText layOutText(const QString &text, const Font &font, const QSizeF &size, int flags)
{
    LayoutFont &laidFont = layoutFontOf(font);
    std::optional<LaidText> simple = laidFromSteps(laidFont, size, flags, text);
    return simple ? std::move(*simple) : layText(laidFont, size, flags, text);
}

} // namespace stok::reports
