#include "reports/engine/output.h"

#include "reports/engine/textlayout.h"

#include <QFile>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace stok::reports {

namespace {

// A number given in units of 10^-places as PDF writes it: no exponent, no
// trailing zeros. Written by hand, as every glyph position goes through here.
template <typename Buffer> void appendScaled(Buffer &out, qint64 scaled, int places)
{
    if (scaled < 0) {
        out.push_back('-');
        scaled = -scaled;
    }
    char text[32];
    char *end = text + sizeof text;
    char *at = end;
    qint64 unit = 1;
    for (int k = 0; k < places; ++k)
        unit *= 10;
    qint64 fraction = scaled % unit;
    if (fraction != 0) {
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        for (; places > 0; --places) {
            *--at = char('0' + fraction % 10);
            fraction /= 10;
        }
        *--at = '.';
    }
    qint64 whole = scaled / unit;
    do {
        *--at = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    out.append(at, end - at);
}

// At most three decimals, a ten-thousandth of a point on the page.
template <typename Buffer> void appendNumber(Buffer &out, qreal value)
{
    appendScaled(out, qRound64(value * 1000), 3);
}

// Places of texts in thousandths of a text unit, as whole numbers: a line
// placed from the one before (Td) is then where the same number written
// whole (Tm) would put it.
qint64 thousandths(qreal units)
{
    return qRound64(units * 1000);
}

// A glyph number as the two bytes of its code in a literal string.
void appendGlyph(std::string &out, quint32 glyph)
{
    for (const char byte : {char(glyph >> 8), char(glyph)}) {
        switch (byte) {
        case '(':
        case ')':
        case '\\':
            out += '\\';
            out += byte;
            break;
        case '\r': // a reader takes a bare end of line in a string as a line feed
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += byte;
        }
    }
}

template <typename Buffer> void appendHex4(Buffer &out, quint32 value)
{
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(value >> 12) & 15], digits[(value >> 8) & 15],
                         digits[(value >> 4) & 15], digits[value & 15]};
    out.append(hex, 4);
}

quint16 u16(const QByteArray &table, qsizetype offset)
{
    return offset + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + offset) : 0;
}

qint16 s16(const QByteArray &table, qsizetype offset)
{
    return qint16(u16(table, offset));
}

quint32 u32(const QByteArray &table, qsizetype offset)
{
    return offset + 4 <= table.size() ? qFromBigEndian<quint32>(table.constData() + offset) : 0;
}

void putU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void putU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

quint32 tableChecksum(const QByteArray &table)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < table.size() ? quint8(table[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Streams are packed with libdeflate at its fastest level: faster than zlib's
// fastest and a few percent smaller, straight into a buffer kept for the next.
struct Deflater
{
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(1);
    std::vector<char> packed;

    Deflater() = default;
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;
    ~Deflater() { libdeflate_free_compressor(compressor); }

    // The zlib stream of the data, good until the next call.
    QByteArrayView deflate(const char *data, qsizetype size)
    {
        if (!compressor)
            throw std::bad_alloc();
        packed.resize(libdeflate_zlib_compress_bound(compressor, size_t(size)));
        const size_t written =
            libdeflate_zlib_compress(compressor, data, size_t(size), packed.data(), packed.size());
        return QByteArrayView(packed.data(), qsizetype(written));
    }
};

// A text string of the document information, as UTF-16 with its byte order mark.
QByteArray pdfText(const QString &text)
{
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    return out + '>';
}

// One face embedded as a CID font with its glyph numbers as the character codes.
struct EmbeddedFont
{
    QRawFont raw;
    QByteArray resource; // F0, F1...
    QByteArray baseName;
    int object = 0; // the Type0 font, written by finish()
    std::vector<bool> used;
    QHash<quint32, QString> unicode;
    std::vector<bool> mappedChars; // by UTF-16 unit: looked up in the font already
    QByteArray head, hhea, maxp, hmtx, loca, glyf;
    int unitsPerEm = 1000;
    int glyphCount = 0;

    qreal advance(quint32 glyph) const // in thousandths of the font size
    {
        const int metrics = u16(hhea, 34);
        if (metrics == 0)
            return 0;
        const quint32 index = std::min<quint32>(glyph, quint32(metrics - 1));
        return u16(hmtx, qsizetype(index) * 4) * 1000.0 / unitsPerEm;
    }

    // [start, end) of a glyph in the glyf table.
    std::pair<quint32, quint32> glyphSpan(quint32 glyph) const
    {
        if (s16(head, 50) == 0)
            return {u16(loca, glyph * 2) * 2u, u16(loca, (glyph + 1) * 2) * 2u};
        return {u32(loca, glyph * 4), u32(loca, (glyph + 1) * 4)};
    }

    // The glyphs a composite glyph is built of.
    void addComponents(quint32 glyph, std::vector<quint32> &pending) const
    {
        const auto [start, end] = glyphSpan(glyph);
        if (end <= start + 10 || end > quint32(glyf.size()) || s16(glyf, start) >= 0)
            return;
        qsizetype at = start + 10;
        for (;;) {
            const quint16 flags = u16(glyf, at);
            pending.push_back(u16(glyf, at + 2));
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020) || at >= qsizetype(end))
                break;
        }
    }

    // The font program with the unused glyphs left empty, so the glyph numbers stay.
    QByteArray subset()
    {
        std::vector<quint32> pending{0};
        for (int g = 0; g < glyphCount; ++g) {
            if (used[size_t(g)])
                pending.push_back(quint32(g));
        }
        std::vector<bool> keep(size_t(glyphCount), false);
        while (!pending.empty()) {
            const quint32 g = pending.back();
            pending.pop_back();
            if (g >= quint32(glyphCount) || keep[g])
                continue;
            keep[g] = true;
            addComponents(g, pending);
        }
        QByteArray newGlyf;
        QByteArray newLoca;
        for (int g = 0; g < glyphCount; ++g) {
            putU32(newLoca, quint32(newGlyf.size()));
            if (!keep[size_t(g)])
                continue;
            const auto [start, end] = glyphSpan(quint32(g));
            if (end > start && end <= quint32(glyf.size())) {
                newGlyf.append(glyf.constData() + start, end - start);
                while (newGlyf.size() % 4)
                    newGlyf.append('\0');
            }
        }
        putU32(newLoca, quint32(newGlyf.size()));
        QByteArray newHead = head;
        if (newHead.size() >= 52) {
            newHead[50] = 0;
            newHead[51] = 1; // long offsets in loca
            newHead[8] = newHead[9] = newHead[10] = newHead[11] = 0;
        }

        std::map<QByteArray, QByteArray> tables{{"head", newHead}, {"hhea", hhea},
                                                {"maxp", maxp},    {"hmtx", hmtx},
                                                {"loca", newLoca}, {"glyf", newGlyf}};
        for (const char *tag : {"cvt ", "fpgm", "prep"}) {
            const QByteArray table = raw.fontTable(tag);
            if (!table.isEmpty())
                tables.emplace(tag, table);
        }
        const quint16 count = quint16(tables.size());
        quint16 power = 1;
        quint16 log = 0;
        while (power * 2 <= count) {
            power *= 2;
            ++log;
        }
        QByteArray font;
        putU32(font, 0x00010000);
        putU16(font, count);
        putU16(font, quint16(power * 16));
        putU16(font, log);
        putU16(font, quint16(count * 16 - power * 16));
        quint32 offset = 12 + 16 * count;
        for (const auto &[tag, table] : tables) {
            font.append(tag);
            putU32(font, tableChecksum(table));
            putU32(font, offset);
            putU32(font, quint32(table.size()));
            offset += quint32((table.size() + 3) / 4 * 4);
        }
        for (const auto &[tag, table] : tables) {
            font.append(table);
            while (font.size() % 4)
                font.append('\0');
        }
        return font;
    }
};

// A text as the page content writes it, relative to its rect: per line of
// each glyph run the font and size, the first glyph's place and the operator
// that shows its glyphs. A long report repeats most of its texts; they are
// kept in two arrays of their own, which emptying the cache leaves allocated.
struct PreparedLine
{
    EmbeddedFont *font = nullptr;
    qreal size = 0;
    QPointF first;
    // "(..)Tj", or "[(..)-12.5(..)]TJ" where kerning shifts a glyph, in the shown bytes
    size_t begin = 0;
    size_t end = 0;
};

struct PreparedText
{
    size_t firstLine = 0;
    size_t lines = 0;
    bool clip = false;
};

// A text is looked up as a view of the page's string; the keys the cache
// holds own a copy. Copying the page's string to look it up would count a
// reference on memory the paginating thread uses too.
struct TextKey
{
    QStringView text;
    int font = 0; // index into the fonts the stream has seen
    QSizeF size;
    int flags = 0;
    QString owner; // what `text` views, in the keys the cache holds

    friend bool operator==(const TextKey &a, const TextKey &b)
    {
        return a.text == b.text && a.font == b.font && a.size == b.size && a.flags == b.flags;
    }
};

size_t qHash(const TextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.size.width(), key.size.height(), key.flags);
}

} // namespace

struct PdfStream::Private
{
    QFile file;
    bool open = false;
    bool failed = false;
    QString title;
    QSizeF paperPt;
    qint64 position = 0;
    std::vector<qint64> offsets{0}; // by object number; 0 is the free head
    std::vector<int> pages;
    std::vector<std::unique_ptr<EmbeddedFont>> fonts;
    QHash<QString, EmbeddedFont *> fontByFace;
    std::vector<std::pair<QRawFont, EmbeddedFont *>> rawFonts;
    std::string content;
    Deflater deflater;
    // The text object being written: open or not, where its last line
    // started, and the font the graphics state holds.
    bool inText = false;
    qint64 lineX = 0;
    qint64 lineY = 0;
    const EmbeddedFont *stateFont = nullptr;
    qreal stateSize = 0;
    std::vector<Font> layoutFonts;
    // Emptied when full, so memory stays flat. A long report's names,
    // prices and amounts recur further apart than a few pages: at 8,192
    // texts the writer spent a fifth more time than at 32,768.
    static constexpr qsizetype kPreparedTexts = 32768;
    QHash<TextKey, PreparedText> texts;
    std::vector<PreparedLine> preparedLines;
    std::string shownBytes;

    // The pages go to a thread of their own, which lays out and packs one page
    // while the next is paginated; a few pages wait at most.
    static constexpr size_t kWaitingPages = 4;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Page> waiting;
    // Set when no more pages come: the writer thread then ends the file or not.
    enum class Close { No, Finish, Drop };
    Close closing = Close::No;
    bool finished = false;
    std::thread writer;

    static constexpr int kCatalog = 1;
    static constexpr int kPages = 2;
    static constexpr int kResources = 3;
    static constexpr int kInfo = 4;

    void write(QByteArrayView bytes)
    {
        if (failed)
            return;
        if (file.write(bytes.data(), bytes.size()) != bytes.size())
            failed = true;
        position += bytes.size();
    }

    int reserve()
    {
        offsets.push_back(0);
        return int(offsets.size() - 1);
    }

    void beginObject(int object)
    {
        offsets[size_t(object)] = position;
        write(QByteArray::number(object) + " 0 obj\n");
    }

    void writeObject(int object, const QByteArray &body)
    {
        beginObject(object);
        write(body + "\nendobj\n");
    }

    void writeStream(int object, const char *data, qsizetype size, const QByteArray &extra = {})
    {
        const QByteArrayView stream = deflater.deflate(data, size);
        beginObject(object);
        write("<< /Length " + QByteArray::number(stream.size()) + " /Filter /FlateDecode" + extra +
              " >>\nstream\n");
        write(stream);
        write("\nendstream\nendobj\n");
    }

    void writeStream(int object, const QByteArray &data, const QByteArray &extra = {})
    {
        writeStream(object, data.constData(), data.size(), extra);
    }

    EmbeddedFont &fontOf(const QRawFont &raw)
    {
        // A report uses a few sizes of a few faces; naming the face is costly.
        for (const auto &[known, font] : rawFonts) {
            if (known == raw)
                return *font;
        }
        EmbeddedFont &font = faceOf(raw);
        rawFonts.emplace_back(raw, &font);
        return font;
    }

    EmbeddedFont &faceOf(const QRawFont &raw)
    {
        const QString face = raw.familyName() + u'/' + raw.styleName() + u'/' +
                             QString::number(raw.weight()) + u'/' +
                             QString::number(int(raw.style()));
        if (EmbeddedFont *font = fontByFace.value(face))
            return *font;
        auto font = std::make_unique<EmbeddedFont>();
        font->raw = raw;
        font->resource = "F" + QByteArray::number(fonts.size());
        QByteArray name = (raw.familyName() + u'-' + raw.styleName()).toLatin1();
        name.replace(' ', "");
        const char tag[] = {char('A' + fonts.size() % 26), 'A', 'A', 'A', 'A', 'A', '+', 0};
        font->baseName = QByteArray(tag) + name;
        font->object = reserve();
        font->head = raw.fontTable("head");
        font->hhea = raw.fontTable("hhea");
        font->maxp = raw.fontTable("maxp");
        font->hmtx = raw.fontTable("hmtx");
        font->loca = raw.fontTable("loca");
        font->glyf = raw.fontTable("glyf");
        font->unitsPerEm = std::max<int>(16, u16(font->head, 18));
        font->glyphCount = u16(font->maxp, 4);
        font->used.assign(size_t(font->glyphCount), false);
        font->mappedChars.assign(0x10000, false);
        EmbeddedFont &ref = *font;
        fontByFace.insert(face, font.get());
        fonts.push_back(std::move(font));
        return ref;
    }

    // The characters of a text as the glyphs of a font, for copying text out of the PDF.
    void mapCharacters(EmbeddedFont &font, const QString &text)
    {
        for (const QChar c : text) {
            if (font.mappedChars[c.unicode()])
                continue;
            font.mappedChars[c.unicode()] = true;
            if (c.isSurrogate())
                continue;
            const QList<quint32> glyphs = font.raw.glyphIndexesForString(QString(c));
            if (glyphs.size() == 1 && glyphs[0] != 0 && !font.unicode.contains(glyphs[0]))
                font.unicode.insert(glyphs[0], QString(c));
        }
    }

    int layoutFontIndex(const Font &font)
    {
        // The ops of a page share their fonts' family names: most are found
        // without comparing characters.
        for (size_t i = 0; i < layoutFonts.size(); ++i) {
            const Font &known = layoutFonts[i];
            if (known.family.constData() == font.family.constData() &&
                known.family.size() == font.family.size() && known.pointSize == font.pointSize &&
                known.bold == font.bold && known.italic == font.italic)
                return int(i);
        }
        for (size_t i = 0; i < layoutFonts.size(); ++i) {
            if (layoutFonts[i] == font)
                return int(i);
        }
        layoutFonts.push_back(font);
        return int(layoutFonts.size() - 1);
    }

    // The glyphs of a laid-out text as literal strings of two-byte codes, with
    // a shift only where the glyph positions leave the font's advances (kerning).
    PreparedText prepare(const QString &text, const LaidText &laid)
    {
        PreparedText out{preparedLines.size(), 0, laid.clip};
        std::string &bytes = shownBytes;
        for (const QGlyphRun &run : laid.runs) {
            const QRawFont raw = run.rawFont();
            EmbeddedFont &font = fontOf(raw);
            mapCharacters(font, text);
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const qreal size = raw.pixelSize();
            bool shifted = false;
            // A line starts with a byte that becomes "[" if it needs TJ, else is left out.
            const auto endLine = [&] {
                PreparedLine &line = preparedLines.back();
                if (shifted) {
                    bytes[line.begin] = '[';
                    bytes += ")]TJ";
                } else {
                    ++line.begin;
                    bytes += ")Tj";
                }
                line.end = bytes.size();
            };
            qreal x = 0;
            qreal y = 0;
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                const QPointF at = positions[i];
                const quint32 glyph = glyphs[i];
                if (glyph < quint32(font.glyphCount))
                    font.used[glyph] = true;
                if (i == 0 || std::abs(at.y() - y) > 1e-6) {
                    if (i > 0)
                        endLine();
                    preparedLines.push_back({&font, size, at, bytes.size(), 0});
                    ++out.lines;
                    bytes += " (";
                    shifted = false;
                } else {
                    // TJ moves back by thousandths of the size.
                    const qreal shift = (x - at.x()) * 1000 / size;
                    if (std::abs(shift) >= 0.5) {
                        bytes += ')';
                        appendNumber(bytes, shift);
                        bytes += '(';
                        shifted = true;
                    }
                }
                appendGlyph(bytes, glyph);
                x = at.x() + font.advance(glyph) * size / 1000;
                y = at.y();
            }
            if (!glyphs.isEmpty())
                endLine();
        }
        return out;
    }

    // A text of a page as prepared, by its characters as the page has them; a
    // text with line breaks is laid out as drawText takes them.
    const PreparedText &preparedText(const QString &text, const Font &font, const QSizeF &size,
                                     int flags)
    {
        TextKey key{text, layoutFontIndex(font), size, flags, {}};
        auto it = texts.constFind(key);
        if (it != texts.constEnd())
            return *it;
        if (texts.size() >= kPreparedTexts) {
            texts.clear();
            preparedLines.clear();
            shownBytes.clear();
        }
        const QString laid = drawnText(text);
        PreparedText prepared = prepare(laid, layOutText(laid, font, size, flags));
        key.owner = text;
        key.text = key.owner; // a moved QString keeps its characters where they are
        return *texts.insert(std::move(key), std::move(prepared));
    }

    // Consecutive texts share one text object, each line placed from the one
    // before (Td) and the font set only when it changes; a clip, a line or a
    // box ends it, as they cannot stand inside one.
    void endText()
    {
        if (inText) {
            content += "ET\n";
            inText = false;
        }
    }

    void showLine(const PreparedLine &line, const QPointF &origin)
    {
        const qint64 x = thousandths(origin.x() + line.first.x());
        const qint64 y = thousandths(origin.y() + line.first.y());
        if (!inText)
            content += "BT ";
        if (line.font != stateFont || line.size != stateSize) {
            stateFont = line.font;
            stateSize = line.size;
            content += '/';
            content.append(line.font->resource.constData(), size_t(line.font->resource.size()));
            content += ' ';
            appendNumber(content, line.size);
            content += " Tf ";
        }
        if (!inText) {
            // The y axis of the page points down; the glyphs stand upright.
            content += "1 0 0 -1 ";
            appendScaled(content, x, 3);
            content += ' ';
            appendScaled(content, y, 3);
            content += " Tm";
            inText = true;
        } else {
            // Td moves in text space, whose y axis points up.
            appendScaled(content, x - lineX, 3);
            content += ' ';
            appendScaled(content, lineY - y, 3);
            content += " Td";
        }
        lineX = x;
        lineY = y;
        content.append(shownBytes, line.begin, line.end - line.begin);
        content += '\n';
    }

    void addText(const DrawOp &op)
    {
        const QRectF rect(op.rect.x() * kTextUnitsPerMm, op.rect.y() * kTextUnitsPerMm,
                          op.rect.width() * kTextUnitsPerMm, op.rect.height() * kTextUnitsPerMm);
        const PreparedText &prepared = preparedText(op.text, op.font, rect.size(), op.flags);
        const EmbeddedFont *fontBefore = stateFont;
        const qreal sizeBefore = stateSize;
        if (prepared.clip) {
            endText();
            content += "q ";
            appendRect(rect);
            content += " re W n\n";
        }
        for (size_t i = prepared.firstLine; i < prepared.firstLine + prepared.lines; ++i)
            showLine(preparedLines[i], rect.topLeft());
        if (prepared.clip) {
            endText();
            content += "Q\n";
            // Q gives back the font of before q.
            stateFont = fontBefore;
            stateSize = sizeBefore;
        }
    }

    void appendRect(const QRectF &r)
    {
        appendNumber(content, r.x());
        content += ' ';
        appendNumber(content, r.y());
        content += ' ';
        appendNumber(content, r.width());
        content += ' ';
        appendNumber(content, r.height());
    }

    void appendLine(const QPointF &from, const QPointF &to)
    {
        endText();
        appendNumber(content, from.x() * kTextUnitsPerMm);
        content += ' ';
        appendNumber(content, from.y() * kTextUnitsPerMm);
        content += " m ";
        appendNumber(content, to.x() * kTextUnitsPerMm);
        content += ' ';
        appendNumber(content, to.y() * kTextUnitsPerMm);
        content += " l S\n";
    }

    // A rect in millimetres, outlined (" re S") or filled (" re f").
    void appendBox(const QRectF &mm, const char *paint = " re S\n")
    {
        endText();
        appendRect(QRectF(mm.x() * kTextUnitsPerMm, mm.y() * kTextUnitsPerMm,
                          mm.width() * kTextUnitsPerMm, mm.height() * kTextUnitsPerMm));
        content += paint;
    }

    void addPage(const Page &page)
    {
        content.clear(); // keeps the buffer of the page before
        inText = false;
        stateFont = nullptr; // each page's content starts from the default state
        stateSize = 0;
        // Tenths of a point from the top left corner, as the texts are laid out.
        content += "0.1 0 0 -0.1 0 ";
        appendNumber(content, paperPt.height());
        content += " cm 0 J 0 j 0 g 0 G\n";
        qreal penWidth = -1;
        for (const DrawOp &op : page.ops) {
            if (op.kind != DrawOp::Kind::Text && op.penWidth != penWidth) {
                endText();
                penWidth = op.penWidth;
                appendNumber(content, penWidth * kTextUnitsPerMm);
                content += " w\n";
            }
            switch (op.kind) {
            case DrawOp::Kind::Text:
                addText(op);
                break;
            case DrawOp::Kind::Line:
                appendLine(op.rect.topLeft(), op.rect.bottomRight());
                break;
            case DrawOp::Kind::Box:
                appendBox(op.rect);
                break;
            case DrawOp::Kind::CheckBox: {
                const qreal side = qMin(op.rect.width(), op.rect.height());
                const QRectF box(op.rect.center() - QPointF(side / 2, side / 2),
                                 QSizeF(side, side));
                appendBox(box);
                if (op.checked) {
                    const QRectF inner = box.adjusted(side / 5, side / 5, -side / 5, -side / 5);
                    appendLine(inner.topLeft(), inner.bottomRight());
                    appendLine(inner.topRight(), inner.bottomLeft());
                }
                break;
            }
            case DrawOp::Kind::Fill:
                appendBox(op.rect, " re f\n");
                break;
            }
        }
        endText();
        const int contents = reserve();
        writeStream(contents, content.data(), qsizetype(content.size()));
        const int pageObject = reserve();
        QByteArray body = "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ";
        appendNumber(body, paperPt.width());
        body += ' ';
        appendNumber(body, paperPt.height());
        body += "] /Contents " + QByteArray::number(contents) + " 0 R >>";
        writeObject(pageObject, body);
        pages.push_back(pageObject);
    }

    void writeFont(EmbeddedFont &font)
    {
        const QByteArray program = font.subset();
        const int fontFile = reserve();
        writeStream(fontFile, program, " /Length1 " + QByteArray::number(program.size()));

        const qreal scale = 1000.0 / font.unitsPerEm;
        const int descriptor = reserve();
        QByteArray d =
            "<< /Type /FontDescriptor /FontName /" + font.baseName + " /Flags 4 /FontBBox [";
        for (int k = 0; k < 4; ++k) {
            d += ' ';
            appendNumber(d, s16(font.head, 36 + 2 * k) * scale);
        }
        d += " ] /ItalicAngle 0 /Ascent ";
        appendNumber(d, s16(font.hhea, 4) * scale);
        d += " /Descent ";
        appendNumber(d, s16(font.hhea, 6) * scale);
        d += " /CapHeight ";
        appendNumber(d, s16(font.hhea, 4) * scale);
        d += " /StemV 80 /FontFile2 " + QByteArray::number(fontFile) + " 0 R >>";
        writeObject(descriptor, d);

        const int cidFont = reserve();
        QByteArray widths = "[";
        for (int g = 0; g < font.glyphCount; ++g) {
            if (!font.used[size_t(g)])
                continue;
            widths += QByteArray::number(g) + " [";
            appendNumber(widths, font.advance(quint32(g)));
            widths += "] ";
        }
        widths += ']';
        writeObject(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + font.baseName +
                                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                                 "/Supplement 0 >> /FontDescriptor " +
                                 QByteArray::number(descriptor) +
                                 " 0 R /CIDToGIDMap /Identity /DW 0 /W " + widths + " >>");

        QByteArray cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 "
                          ">> def\n/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                          "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
        std::vector<std::pair<quint32, QString>> mapped;
        for (auto it = font.unicode.cbegin(); it != font.unicode.cend(); ++it) {
            if (it.key() < quint32(font.glyphCount) && font.used[it.key()])
                mapped.emplace_back(it.key(), it.value());
        }
        std::sort(mapped.begin(), mapped.end());
        for (size_t i = 0; i < mapped.size(); i += 100) {
            const size_t n = std::min<size_t>(100, mapped.size() - i);
            cmap += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
            for (size_t k = i; k < i + n; ++k) {
                cmap += '<';
                appendHex4(cmap, mapped[k].first);
                cmap += "> <";
                for (const QChar c : mapped[k].second)
                    appendHex4(cmap, c.unicode());
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
        const int toUnicode = reserve();
        writeStream(toUnicode, cmap);

        writeObject(font.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + font.baseName +
                                     " /Encoding /Identity-H /DescendantFonts [" +
                                     QByteArray::number(cidFont) + " 0 R] /ToUnicode " +
                                     QByteArray::number(toUnicode) + " 0 R >>");
    }

    // The writer thread. The fonts are Qt's of this thread, which go with it:
    // the file is ended and the fonts let go here.
    void writePages()
    {
        for (;;) {
            Page page;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return !waiting.empty() || closing != Close::No; });
                if (waiting.empty())
                    break;
                page = std::move(waiting.front());
                waiting.pop_front();
            }
            changed.notify_all();
            try {
                if (!failed)
                    addPage(page);
            } catch (const std::exception &) {
                failed = true;
            }
        }
        try {
            if (closing == Close::Finish)
                finished = finish();
        } catch (const std::exception &) {
            finished = false;
        }
        texts.clear();
        preparedLines.clear();
        rawFonts.clear();
        fontByFace.clear();
        fonts.clear();
    }

    void hand(Page page)
    {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return waiting.size() < kWaitingPages; });
            waiting.push_back(std::move(page));
        }
        changed.notify_all();
    }

    // Waits for the pages handed over to be written and the file ended or dropped.
    void stopWriter(Close how)
    {
        if (!writer.joinable())
            return;
        {
            std::lock_guard lock(mutex);
            closing = how;
        }
        changed.notify_all();
        writer.join();
    }

    bool finish()
    {
        for (const auto &font : fonts)
            writeFont(*font);
        QByteArray resources = "<< /ProcSet [/PDF /Text] /Font <<";
        for (const auto &font : fonts)
            resources += " /" + font->resource + ' ' + QByteArray::number(font->object) + " 0 R";
        writeObject(kResources, resources + " >> >>");
        QByteArray kids;
        for (const int page : pages)
            kids += QByteArray::number(page) + " 0 R ";
        writeObject(kPages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                QByteArray::number(qulonglong(pages.size())) + " >>");
        writeObject(kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
        writeObject(kInfo, "<< /Title " + pdfText(title) + " /Creator " +
                               pdfText(QStringLiteral("stok")) + " /Producer " +
                               pdfText(QStringLiteral("stok")) + " >>");
        const qint64 xref = position;
        QByteArray table =
            "xref\n0 " + QByteArray::number(qulonglong(offsets.size())) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < offsets.size(); ++i)
            table += QByteArray::number(offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        write(table);
        write("trailer\n<< /Size " + QByteArray::number(qulonglong(offsets.size())) +
              " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
        file.close();
        return !failed && file.error() == QFileDevice::NoError;
    }
};

PdfStream::PdfStream(const QString &fileName, const QString &title, const PageSetup &page)
    : d(std::make_unique<Private>())
{
    d->title = title;
    const QSizeF mm = page.sizeMm();
    d->paperPt = QSizeF(mm.width() * 72 / 25.4, mm.height() * 72 / 25.4);
    d->file.setFileName(fileName);
    d->open = d->file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int object = 1; object <= Private::kInfo; ++object)
        d->reserve();
    if (d->open) {
        d->write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        d->writer = std::thread([p = d.get()] { p->writePages(); });
    }
}

PdfStream::~PdfStream()
{
    d->stopWriter(Private::Close::Drop);
}

bool PdfStream::isOpen() const
{
    return d->open;
}

void PdfStream::add(Page page)
{
    if (d->open)
        d->hand(std::move(page));
}

bool PdfStream::finish()
{
    d->stopWriter(Private::Close::Finish);
    return d->open && d->finished;
}

} // namespace stok::reports
