#include "reports/engine/paginator.h"

#include "core/clock.h"
#include "core/format.h"
#include "reports/engine/textlayout.h"
#include "reports/engine/valueformat.h"

#include <QHash>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace stok::reports {

namespace {

struct Totals
{
    std::vector<Fixed4> sums; // by the layout's summed columns
    qint64 count = 0;
};

// What the elements of one band read, found once instead of by name per row:
// per element the column of a field or check box, or the summed column of a
// sum (-1 for none, or for a column the rows lack, which the look-up by name
// reports when the element prints). A field's last value and text are kept,
// as a long report repeats most of its values from row to row.
struct BandIndex
{
    std::vector<int> slots;
    // Per element whether it prints a number: a sum, or a field with a number pattern.
    std::vector<char> numbers;
    // Per number the length up to which a figure surely fits its width.
    std::vector<int> surelyFits;
    std::vector<QVariant> lastValue;
    std::vector<QString> lastText;
    // Per field the texts of the amounts and dates it printed: formatting them
    // was a good part of a long report's rows, and a few hundred values repeat.
    std::vector<std::unordered_map<QString, QString>> texts;
};

// An amount (as the rows hold it, in text) or a date as a key of the texts
// printed; nothing for other values.
std::optional<QString> textKey(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::QDate)
        return u'\u0001' + QString::number(v.toDate().toJulianDay());
    return std::nullopt;
}

// Hands out the rows of a RowSet one by one.
class RowSetSource final : public RowSource
{
public:
    explicit RowSetSource(const RowSet &rows)
        : m_rows(rows)
    {}
    QStringList columns() const override { return m_rows.columns(); }
    bool next(QVariantList &row) override
    {
        if (m_next >= m_rows.size())
            return false;
        row = m_rows.rows()[m_next++];
        return true;
    }

private:
    const RowSet &m_rows;
    qsizetype m_next = 0;
};

// Rows are numbered from the first the source gave; only a window of them is
// held: from the row before the current outermost group to as far as a look
// ahead (a kept-together group's height) has read.
class Paginator final
{
public:
    Paginator(const Layout &layout, RowSource &rows, PageSink sink);
    int run();

private:
    // True when the source has a row of that number; reads up to it.
    bool has(qsizetype row) const;
    QVariant value(qsizetype row, const QString &column) const;
    // A column by its index; by name (which throws) when the rows lack it.
    QVariant value(qsizetype row, int index, const QString &column) const;
    // Forgets the rows before `row`.
    void forgetBefore(qsizetype row);

    int groupCount() const { return int(m_layout.groups.size()); }
    // The outermost group level whose key differs between two rows; groupCount() if none.
    int firstChange(qsizetype a, qsizetype b) const;
    qsizetype groupEnd(int level, qsizetype row) const;

    BandIndex &indexOf(const Band &band) const;
    QString elementText(const Element &e, BandIndex &index, size_t i, qsizetype row) const;
    const Totals &totals(Scope scope) const;
    // The height a band takes for a row before its hooks run; without
    // `figures`, numbers count as one line each.
    qreal bandHeight(const Band &band, qsizetype row, bool figures = true) const;
    qreal groupHeight(int level, qsizetype row) const;
    qreal freshPageRoom(int level, qsizetype row) const;

    qreal draw(const Band &band, qsizetype row, qreal top);
    void fit(qreal height, qsizetype row);
    void print(const Band &band, qsizetype row);
    void startBody(qsizetype row);
    void finishPage();
    void newPage(qsizetype row);
    void openGroups(int from, qsizetype row);
    void closeGroups(int from, qsizetype lastRow);
    void printDetail(qsizetype row);

    const Layout &m_layout;
    RowSource &m_source;
    PageSink m_sink;
    const qreal m_paperHeight;
    mutable RowSet m_rows;        // the window of rows held
    mutable qsizetype m_base = 0; // the number of its first row
    mutable bool m_exhausted = false;
    mutable std::vector<QStringList> m_keys; // per group level, per held row
    Page m_sheet;                            // the page being laid out
    int m_pageCount = 0;
    QStringList m_sumColumns; // lower case
    std::vector<int> m_sumIndex;
    std::vector<int> m_groupIndex;
    mutable std::unordered_map<const Band *, BandIndex> m_bands;
    // What draw() works with, kept from band to band: each operation's
    // element, and the elements' growth and shifts in a band that grew.
    std::vector<size_t> m_opElements;
    std::vector<qreal> m_growth;
    std::vector<qreal> m_shifts;
    Totals m_report;
    Totals m_page;
    std::vector<Totals> m_group;
    QDateTime m_printedAt;
    int m_openGroups = 0;
    qreal m_y = 0;
    qreal m_bodyTop = 0;
    qreal m_bodyBottom = 0;
    bool m_pageHasRows = false;
    qsizetype m_lastRow = -1;
};

// A number wider than its element breaks after its group separators (a part
// still too wide between its characters) onto as many lines as it needs, so
// that no figure is cut off or printed over its neighbour; the band grows.
QString fittedNumber(const QString &text, const Element &e, int surelyFits)
{
    // Most figures are short: measuring each of a long report's was costly.
    if (text.size() <= surelyFits && isFigureText(text))
        return text;
    const qreal width = e.rect.width() + 1e-6;
    const auto fits = [&](const QString &line) { return textWidth(line, e.font) <= width; };
    if (fits(text))
        return text;
    const QString group = format::separatorsOf().group;
    QStringList lines;
    QString line;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool breakAfter =
            text[i].isSpace() ||
            (!group.isEmpty() && QStringView(text).first(i + 1).endsWith(group));
        if (!breakAfter && i + 1 < text.size())
            continue;
        const QString piece = text.mid(start, i + 1 - start);
        start = i + 1;
        if (fits((line + piece).trimmed())) {
            line += piece;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line.trimmed());
        line.clear();
        if (fits(piece.trimmed())) {
            line = piece;
            continue;
        }
        // A piece wider than the element on its own: broken between characters.
        for (const QChar c : piece) {
            if (!line.isEmpty() && !fits(line + c)) {
                lines.append(line);
                line.clear();
            }
            line += c;
        }
    }
    lines.append(line.trimmed());
    return lines.join(u'\n');
}

// The text of a field's value. Only values with a pattern are kept:
// formatting the others costs nothing.
QString formattedText(const QVariant &v, const Element &e, bool number, int surelyFits,
                      std::unordered_map<QString, QString> &texts)
{
    const auto make = [&] {
        const QString text = formatValue(v, e.pattern);
        return number && !text.isEmpty() ? fittedNumber(text, e, surelyFits) : text;
    };
    const std::optional<QString> key =
        v.isNull() || e.pattern.isEmpty() ? std::nullopt : textKey(v);
    if (!key)
        return make();
    if (const auto it = texts.find(*key); it != texts.end())
        return it->second;
    // Emptied when full, so memory does not grow with the rows.
    if (texts.size() >= 4096)
        texts.clear();
    return texts.emplace(*key, make()).first->second;
}

bool drawsText(ElementKind kind)
{
    return kind != ElementKind::Line && kind != ElementKind::Box && kind != ElementKind::CheckBox;
}

int textFlags(const Element &e)
{
    return int(e.alignment) | (e.wordWrap ? int(Qt::TextWordWrap) : 0);
}

// A rule or frame from the top of its band to the bottom, which follows the
// band when it grows.
bool spansBand(const Element &e, qreal bandHeight)
{
    const QRectF r = e.rect.normalized();
    return (e.kind == ElementKind::Line || e.kind == ElementKind::Box) && r.top() <= 1e-6 &&
           r.bottom() >= bandHeight - 1e-6 && r.height() > 0;
}

// Where a band's elements go when some of them grew by `growth`: each moves
// down by the most that an element ending above its top grew and moved, so
// nothing printed under a grown text is printed over. Returns the band's
// height; `shifts` gets each element's move.
qreal placeGrown(const Band &band, const std::vector<Element> &elements,
                 const std::vector<qreal> &growth, std::vector<qreal> &shifts)
{
    const size_t n = elements.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return elements[a].rect.normalized().top() < elements[b].rect.normalized().top();
    });
    shifts.assign(n, 0);
    qreal most = 0;
    for (size_t a = 0; a < n; ++a) {
        const size_t j = order[a];
        const qreal top = elements[j].rect.normalized().top();
        qreal shift = 0;
        for (size_t b = 0; b < a; ++b) {
            const size_t i = order[b];
            const qreal moved = shifts[i] + growth[i];
            if (moved > 0 && elements[i].rect.normalized().bottom() <= top + 1e-6)
                shift = qMax(shift, moved);
        }
        shifts[j] = shift;
        most = qMax(most, shift + growth[j]);
    }
    return band.height + most;
}

Paginator::Paginator(const Layout &layout, RowSource &rows, PageSink sink)
    : m_layout(layout)
    , m_source(rows)
    , m_sink(std::move(sink))
    , m_paperHeight(layout.page.sizeMm().height())
    , m_rows(rows.columns(), {})
    , m_keys(layout.groups.size())
    , m_group(layout.groups.size())
{
    std::vector<const Band *> bands = {&layout.title, &layout.pageHeader, &layout.detail,
                                       &layout.pageFooter, &layout.summary};
    for (const Group &g : layout.groups) {
        bands.push_back(&g.header);
        bands.push_back(&g.footer);
    }
    for (const Band *band : bands) {
        for (const Element &e : band->elements) {
            if ((e.kind == ElementKind::Sum || e.kind == ElementKind::Count) &&
                e.scope.kind == Scope::Group &&
                (e.scope.level < 0 || e.scope.level >= groupCount()))
                throw std::invalid_argument("running total of a missing group level");
            if (e.kind == ElementKind::Sum && !m_sumColumns.contains(e.column.toLower()))
                m_sumColumns.append(e.column.toLower());
        }
    }
    for (const QString &column : std::as_const(m_sumColumns))
        m_sumIndex.push_back(m_rows.indexOf(column));
    for (const Group &g : layout.groups)
        m_groupIndex.push_back(m_rows.indexOf(g.column));
    for (const Band *band : bands) {
        BandIndex &index = m_bands[band];
        const size_t count = band->elements.size();
        index.slots.assign(count, -1);
        index.numbers.assign(count, 0);
        index.surelyFits.assign(count, 0);
        index.lastValue.resize(count);
        index.lastText.resize(count);
        index.texts.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const Element &e = band->elements[i];
            if (e.kind == ElementKind::Field || e.kind == ElementKind::CheckBox)
                index.slots[i] = m_rows.indexOf(e.column);
            else if (e.kind == ElementKind::Sum)
                index.slots[i] = int(m_sumColumns.indexOf(e.column.toLower()));
            index.numbers[i] = e.kind == ElementKind::Sum ||
                               (e.kind == ElementKind::Field && isNumberPattern(e.pattern));
            if (index.numbers[i]) {
                int &length = index.surelyFits[i];
                while (length < 256 && figureWidthBound(length + 1, e.font) <= e.rect.width())
                    ++length;
            }
        }
    }
    m_report.sums.resize(m_sumColumns.size());
    m_page.sums.resize(m_sumColumns.size());
    for (Totals &t : m_group)
        t.sums.resize(m_sumColumns.size());
}

BandIndex &Paginator::indexOf(const Band &band) const
{
    return m_bands.at(&band);
}

bool Paginator::has(qsizetype row) const
{
    while (!m_exhausted && row >= m_base + m_rows.size()) {
        QVariantList values;
        if (!m_source.next(values)) {
            m_exhausted = true;
            break;
        }
        m_rows.append(std::move(values));
        const qsizetype last = m_rows.size() - 1;
        for (size_t level = 0; level < m_keys.size(); ++level)
            m_keys[level].append(sqlvalue::toText(
                value(m_base + last, m_groupIndex[level], m_layout.groups[level].column)));
    }
    return row >= m_base && row < m_base + m_rows.size();
}

QVariant Paginator::value(qsizetype row, const QString &column) const
{
    return m_rows.value(row - m_base, column);
}

QVariant Paginator::value(qsizetype row, int index, const QString &column) const
{
    if (index < 0)
        return value(row, column);
    return m_rows.rows()[row - m_base][index];
}

void Paginator::forgetBefore(qsizetype row)
{
    const qsizetype drop = row - m_base;
    // Rebuilt in batches, so a long run of rows costs no more than reading it.
    if (drop < 4096)
        return;
    m_rows = RowSet(m_rows.columns(), m_rows.rows().mid(drop));
    for (QStringList &keys : m_keys)
        keys = keys.mid(drop);
    m_base = row;
}

int Paginator::firstChange(qsizetype a, qsizetype b) const
{
    for (int level = 0; level < groupCount(); ++level) {
        // Codes and names compare without regard to case, as the database sorts them.
        if (m_keys[level][a - m_base].compare(m_keys[level][b - m_base], Qt::CaseInsensitive) != 0)
            return level;
    }
    return groupCount();
}

qsizetype Paginator::groupEnd(int level, qsizetype row) const
{
    qsizetype end = row + 1;
    while (has(end) && firstChange(end - 1, end) > level)
        ++end;
    return end;
}

const Totals &Paginator::totals(Scope scope) const
{
    switch (scope.kind) {
    case Scope::Page:
        return m_page;
    case Scope::Group:
        return m_group[scope.level];
    case Scope::Report:
        break;
    }
    return m_report;
}

QString Paginator::elementText(const Element &e, BandIndex &index, size_t i, qsizetype row) const
{
    switch (e.kind) {
    case ElementKind::Text:
        return e.text;
    case ElementKind::Field: {
        if (row < 0)
            return {};
        QVariant v = value(row, index.slots[i], e.column);
        if (v != index.lastValue[i] || v.isNull()) {
            index.lastText[i] =
                formattedText(v, e, index.numbers[i], index.surelyFits[i], index.texts[i]);
            index.lastValue[i] = std::move(v);
        }
        return index.lastText[i];
    }
    case ElementKind::Sum: {
        const Fixed4 sum = totals(e.scope).sums[size_t(index.slots[i])];
        return fittedNumber(
            formatNumber(sum, e.pattern.isEmpty() ? QStringLiteral("0") : e.pattern), e,
            index.surelyFits[i]);
    }
    case ElementKind::Count:
        return QString::number(totals(e.scope).count);
    case ElementKind::PageNumber:
        return QString::number(m_pageCount);
    case ElementKind::PrintDateTime:
        return formatValue(m_printedAt, e.pattern);
    case ElementKind::Line:
    case ElementKind::Box:
    case ElementKind::CheckBox:
        break;
    }
    return {};
}

qreal Paginator::bandHeight(const Band &band, qsizetype row, bool figures) const
{
    BandIndex &index = indexOf(band);
    std::vector<qreal> growth; // filled once an element grows
    for (size_t i = 0; i < band.elements.size(); ++i) {
        const Element &e = band.elements[i];
        if (!e.visible || !drawsText(e.kind) || !(e.stretch || (figures && index.numbers[i])))
            continue;
        const QString text = elementText(e, index, i, row);
        if (!e.stretch && !text.contains(u'\n'))
            continue;
        const qreal grown =
            textHeight(e.font, e.rect.width(), textFlags(e), text) - e.rect.height();
        if (grown <= 0)
            continue;
        growth.resize(band.elements.size());
        growth[i] = grown;
    }
    if (growth.empty())
        return band.height;
    std::vector<qreal> shifts;
    return placeGrown(band, band.elements, growth, shifts);
}

// Figures count as one line: measuring every row's numbers ahead doubled a
// long report's formatting, and the sums are not known before the rows are.
// A group whose figures break onto more lines may so flow onto the next page.
qreal Paginator::groupHeight(int level, qsizetype row) const
{
    const qsizetype end = groupEnd(level, row);
    qreal height = bandHeight(m_layout.groups[level].header, row, false);
    for (qsizetype r = row; r < end; ++r) {
        const int opened = r == row ? level + 1 : firstChange(r - 1, r);
        for (int k = qMax(opened, level + 1); k < groupCount(); ++k)
            height += bandHeight(m_layout.groups[k].header, r, false);
        height += bandHeight(m_layout.detail, r, false);
        const int closed = r + 1 == end ? level + 1 : firstChange(r, r + 1);
        for (int k = groupCount() - 1; k >= qMax(closed, level + 1); --k)
            height += bandHeight(m_layout.groups[k].footer, r, false);
    }
    return height + bandHeight(m_layout.groups[level].footer, end - 1, false);
}

qreal Paginator::freshPageRoom(int level, qsizetype row) const
{
    const PageSetup &page = m_layout.page;
    qreal room = m_paperHeight - page.margins.top() - page.margins.bottom() -
                 m_layout.pageFooter.height - bandHeight(m_layout.pageHeader, row);
    for (int k = 0; k < level; ++k) {
        if (m_layout.groups[k].reprintHeader)
            room -= bandHeight(m_layout.groups[k].header, row);
    }
    return room;
}

qreal Paginator::draw(const Band &band, qsizetype row, qreal top)
{
    // Hooks change a copy of the elements; a band without them prints its own.
    const bool hooked = !band.beforePrint.empty() || !band.afterPrint.empty();
    std::vector<Element> copy;
    if (hooked)
        copy = band.elements;
    const std::vector<Element> &elements = hooked ? copy : band.elements;
    PrintContext context(m_rows, row < 0 ? -1 : row - m_base, m_pageCount, copy);
    for (const BandHook &hook : band.beforePrint)
        hook(context);

    BandIndex &index = indexOf(band);
    std::vector<DrawOp> &ops = m_sheet.ops;
    const size_t firstOp = ops.size();
    m_opElements.clear();
    m_growth.clear();
    const QPointF origin(m_layout.page.margins.left(), top);
    qreal height = band.height;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element &e = elements[i];
        if (!e.visible)
            continue;
        DrawOp op;
        op.rect = e.rect.translated(origin);
        op.penWidth = e.penWidth;
        switch (e.kind) {
        case ElementKind::Line:
            op.kind = DrawOp::Kind::Line;
            break;
        case ElementKind::Box:
            op.kind = DrawOp::Kind::Box;
            break;
        case ElementKind::CheckBox:
            op.kind = DrawOp::Kind::CheckBox;
            op.checked =
                row >= 0 && !Fixed4::fromVariant(value(row, index.slots[i], e.column)).isZero();
            break;
        default:
            op.kind = DrawOp::Kind::Text;
            op.text = elementText(e, index, i, row);
            op.font = e.font;
            op.flags = textFlags(e);
            if (e.stretch || (index.numbers[i] && op.text.contains(u'\n'))) {
                const qreal text = textHeight(e.font, e.rect.width(), op.flags, op.text);
                op.rect.setHeight(qMax(e.rect.height(), text));
                if (text > e.rect.height()) {
                    m_growth.resize(elements.size());
                    m_growth[i] = text - e.rect.height();
                }
            }
            if (op.text.isEmpty())
                continue;
            break;
        }
        m_opElements.push_back(i);
        ops.push_back(std::move(op));
    }
    if (!m_growth.empty()) {
        height = placeGrown(band, elements, m_growth, m_shifts);
        for (size_t k = firstOp; k < ops.size(); ++k) {
            const size_t i = m_opElements[k - firstOp];
            DrawOp &op = ops[k];
            op.rect.translate(0, m_shifts[i]);
            if (spansBand(elements[i], band.height))
                op.rect.setBottom(op.rect.bottom() + height - band.height);
        }
    }

    for (const BandHook &hook : band.afterPrint)
        hook(context);
    return height;
}

void Paginator::fit(qreal height, qsizetype row)
{
    // A band taller than an empty page prints anyway rather than forever moving on.
    if (m_y + height > m_bodyBottom + 1e-9 && m_y > m_bodyTop)
        newPage(row);
}

void Paginator::print(const Band &band, qsizetype row)
{
    if (band.isEmpty() && band.beforePrint.empty() && band.afterPrint.empty())
        return;
    fit(bandHeight(band, row), row);
    m_y += draw(band, row, m_y);
}

void Paginator::startBody(qsizetype row)
{
    m_bodyBottom = m_paperHeight - m_layout.page.margins.bottom() - m_layout.pageFooter.height;
    m_y += draw(m_layout.pageHeader, row, m_y);
    for (int level = 0; level < m_openGroups; ++level) {
        if (m_layout.groups[level].reprintHeader)
            m_y += draw(m_layout.groups[level].header, row, m_y);
    }
    m_bodyTop = m_y;
    m_pageHasRows = false;
}

void Paginator::finishPage()
{
    const Band &footer = m_layout.pageFooter;
    draw(footer, m_lastRow, m_paperHeight - m_layout.page.margins.bottom() - footer.height);
    m_page = Totals();
    m_page.sums.resize(m_sumColumns.size());
    m_sink(std::move(m_sheet));
    m_sheet = Page();
}

void Paginator::newPage(qsizetype row)
{
    finishPage();
    ++m_pageCount;
    m_y = m_layout.page.margins.top();
    startBody(row);
}

void Paginator::openGroups(int from, qsizetype row)
{
    for (int level = from; level < groupCount(); ++level) {
        const Group &group = m_layout.groups[level];
        m_openGroups = level;
        if (group.startOnNewPage && m_pageHasRows) {
            newPage(row);
        } else if (group.keepTogether && m_y > m_bodyTop) {
            const qreal height = groupHeight(level, row);
            if (m_y + height > m_bodyBottom && height <= freshPageRoom(level, row))
                newPage(row);
        }
        // A group header never ends a page without its first row under it.
        qreal lead = bandHeight(m_layout.detail, row);
        for (int k = level; k < groupCount(); ++k)
            lead += bandHeight(m_layout.groups[k].header, row);
        fit(lead, row);

        m_group[level] = Totals();
        m_group[level].sums.resize(m_sumColumns.size());
        m_openGroups = level + 1;
        m_y += draw(group.header, row, m_y);
    }
}

void Paginator::closeGroups(int from, qsizetype lastRow)
{
    for (int level = groupCount() - 1; level >= from; --level) {
        print(m_layout.groups[level].footer, lastRow);
        m_openGroups = level;
        m_pageHasRows = true;
    }
}

void Paginator::printDetail(qsizetype row)
{
    fit(bandHeight(m_layout.detail, row), row);
    for (size_t slot = 0; slot < m_sumIndex.size(); ++slot) {
        const Fixed4 value =
            Fixed4::fromVariant(this->value(row, m_sumIndex[slot], m_sumColumns[qsizetype(slot)]));
        m_report.sums[slot] += value;
        m_page.sums[slot] += value;
        for (Totals &group : m_group)
            group.sums[slot] += value;
    }
    ++m_report.count;
    ++m_page.count;
    for (Totals &group : m_group)
        ++group.count;
    m_y += draw(m_layout.detail, row, m_y);
    m_lastRow = row;
    m_pageHasRows = true;
}

int Paginator::run()
{
    for (const auto &reset : m_layout.onStart)
        reset();
    m_printedAt = Clock::now();
    m_pageCount = 1;
    m_y = m_layout.page.margins.top();

    const qsizetype first = has(0) ? 0 : -1;
    m_y += draw(m_layout.title, first, m_y);
    startBody(first);
    qsizetype r = 0;
    for (; has(r); ++r) {
        const int changed = r == 0 ? 0 : firstChange(r - 1, r);
        if (r > 0)
            closeGroups(changed, r - 1);
        // The row before stays: the page footer may still read it.
        if (changed == 0)
            forgetBefore(qMax<qsizetype>(0, r - 1));
        openGroups(changed, r);
        printDetail(r);
    }
    if (r > 0)
        closeGroups(0, r - 1);
    print(m_layout.summary, m_lastRow);
    finishPage();
    return m_pageCount;
}

} // namespace

Document paginate(const Layout &layout, const RowSet &rows)
{
    Document doc;
    doc.page = layout.page;
    RowSetSource source(rows);
    Paginator(layout, source, [&doc](Page &&page) { doc.pages.push_back(std::move(page)); }).run();
    return doc;
}

int paginate(const Layout &layout, RowSource &rows, const PageSink &sink)
{
    return Paginator(layout, rows, sink).run();
}

struct ReadAhead::Private
{
    static constexpr size_t kBatch = 256;  // rows handed over at once
    static constexpr size_t kWaiting = 16; // batches read ahead at most

    explicit Private(RowSource &source)
        : source(source)
        , columns(source.columns())
    {}

    void read()
    {
        std::vector<QVariantList> batch;
        bool more = true;
        while (more) {
            try {
                QVariantList row;
                more = source.next(row);
                if (more)
                    batch.push_back(std::move(row));
            } catch (...) {
                more = false;
                const std::lock_guard lock(mutex);
                failure = std::current_exception();
            }
            if (batch.size() < kBatch && (more || batch.empty()))
                continue;
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return stop || ready.size() < kWaiting; });
            if (stop)
                return;
            ready.push_back(std::exchange(batch, {}));
            changed.notify_all();
        }
        const std::lock_guard lock(mutex);
        done = true;
        changed.notify_all();
    }

    RowSource &source;
    const QStringList columns;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<QVariantList>> ready;
    bool done = false;
    bool stop = false;
    std::exception_ptr failure;
    std::vector<QVariantList> current; // the batch being handed out
    size_t at = 0;
    std::thread reader;
};

ReadAhead::ReadAhead(RowSource &source)
    : d(std::make_unique<Private>(source))
{}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(d->mutex);
        d->stop = true;
    }
    d->changed.notify_all();
    if (d->reader.joinable())
        d->reader.join();
}

QStringList ReadAhead::columns() const
{
    return d->columns;
}

bool ReadAhead::next(QVariantList &row)
{
    if (d->at == d->current.size()) {
        if (!d->reader.joinable())
            d->reader = std::thread([this] { d->read(); });
        std::unique_lock lock(d->mutex);
        d->changed.wait(lock, [this] { return d->done || !d->ready.empty(); });
        if (d->ready.empty()) {
            if (d->failure)
                std::rethrow_exception(std::exchange(d->failure, nullptr));
            return false;
        }
        d->current = std::move(d->ready.front());
        d->ready.pop_front();
        d->at = 0;
        d->changed.notify_all();
    }
    row = std::move(d->current[d->at++]);
    return true;
}

} // namespace stok::reports
