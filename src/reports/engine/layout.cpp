/*
 * Builds the report layout model that the paginator reads. PageSetup factories pick paper and
 * orientation, while Element setters and Band adders return references so a layout can be built in
 * chains. Layout::setText fills named texts before pagination. PrintContext is what band hooks
 * see: the current row and a copy of the band's elements, which they may hide or retext by name.
 * printOncePerPage attaches three hooks that share one remembered key to suppress repeated values.
 * It resets that key at the start of each run and when the page footer prints.
 */
#include "reports/engine/layout.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace stok::reports {

PageSetup PageSetup::a4(QPageLayout::Orientation orientation)
{
    // Margins are not given here, so they keep the struct's 10 mm default on every side.
    return {QPageSize(QPageSize::A4), orientation};
}

PageSetup PageSetup::letter(QPageLayout::Orientation orientation)
{
    return {QPageSize(QPageSize::Letter), orientation};
}

PageSetup PageSetup::custom(qreal widthMm, qreal heightMm)
{
    // Custom paper is always portrait, with its width and height as given.
    return {QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter), QPageLayout::Portrait};
}

PageSetup &PageSetup::withMargins(qreal left, qreal top, qreal right, qreal bottom)
{
    margins = QMarginsF(left, top, right, bottom);
    return *this;
}

QSizeF PageSetup::sizeMm() const
{
    const QSizeF size = paper.size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4 at 210×297 mm becomes 297×210.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

qreal PageSetup::contentWidth() const
{
    // For A4 portrait with the default margins, this gives 210 − 10 − 10 = 190 mm.
    return sizeMm().width() - margins.left() - margins.right();
}

Element &Element::named(const QString &elementName)
{
    name = elementName;
    return *this;
}

Element &Element::points(qreal size)
{
    font.pointSize = size;
    return *this;
}

Element &Element::bold(bool on)
{
    font.bold = on;
    return *this;
}

Element &Element::align(Qt::Alignment horizontal)
{
    // Keeps the vertical bits and replaces the horizontal ones. For example,
    // AlignLeft|AlignVCenter with align(AlignRight) gives AlignRight|AlignVCenter, and any
    // vertical bits passed in are dropped.
    alignment = (alignment & Qt::AlignVertical_Mask) | (horizontal & Qt::AlignHorizontal_Mask);
    return *this;
}

Element &Element::multiLine()
{
    wordWrap = true;
    stretch = true;
    // Multi-line text is forced to the top, keeping its horizontal alignment.
    alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    return *this;
}

Element &Element::pen(qreal widthMm)
{
    penWidth = widthMm;
    return *this;
}

Element &Element::hidden()
{
    visible = false;
    return *this;
}

Element &Band::add(ElementKind kind, const QRectF &rect)
{
    Element e;
    e.kind = kind;
    e.rect = rect;
    elements.push_back(e);
    // The returned reference points into the vector, so a later add to the same band may
    // invalidate it.
    return elements.back();
}

Element &Band::text(const QRectF &rect, const QString &text)
{
    Element &e = add(ElementKind::Text, rect);
    e.text = text;
    return e;
}

Element &Band::field(const QRectF &rect, const QString &column, const QString &pattern)
{
    Element &e = add(ElementKind::Field, rect);
    e.column = column;
    e.pattern = pattern;
    return e;
}

Element &Band::sum(const QRectF &rect, const QString &column, Scope scope, const QString &pattern)
{
    Element &e = add(ElementKind::Sum, rect);
    e.column = column;
    e.scope = scope;
    e.pattern = pattern;
    // Sums are right-aligned by default; a later align() in the chain overrides this.
    return e.align(Qt::AlignRight);
}

Element &Band::count(const QRectF &rect, Scope scope)
{
    Element &e = add(ElementKind::Count, rect);
    e.scope = scope;
    return e;
}

Element &Band::pageNumber(const QRectF &rect)
{
    return add(ElementKind::PageNumber, rect);
}

Element &Band::printDateTime(const QRectF &rect, const QString &pattern)
{
    Element &e = add(ElementKind::PrintDateTime, rect);
    e.pattern = pattern;
    return e;
}

Element &Band::line(const QPointF &from, const QPointF &to)
{
    // The rect runs from `from` to `to` unnormalised, so it may have a negative width or height.
    // Painting draws from its top left to its bottom right.
    return add(ElementKind::Line, QRectF(from, to));
}

Element &Band::box(const QRectF &rect)
{
    return add(ElementKind::Box, rect);
}

Element &Band::checkBox(const QRectF &rect, const QString &column)
{
    Element &e = add(ElementKind::CheckBox, rect);
    e.column = column;
    return e;
}

Group &Layout::addGroup(const QString &column)
{
    Group g;
    g.column = column;
    // As with band elements, a later addGroup may invalidate this reference.
    groups.push_back(std::move(g));
    return groups.back();
}

void Layout::setText(const QString &name, const QString &text)
{
    const auto apply = [&](Band &band) {
        for (Element &e : band.elements) {
            if (e.kind == ElementKind::Text && e.name == name)
                e.text = text;
        }
    };
    // Covers the five fixed bands and every group's header and footer. Every Text element with the
    // name is changed, and elements of other kinds are skipped.
    for (Band *band : {&title, &pageHeader, &detail, &pageFooter, &summary})
        apply(*band);
    for (Group &g : groups) {
        apply(g.header);
        apply(g.footer);
    }
}

PrintContext::PrintContext(const RowSet &rows, qsizetype row, int page,
                           std::vector<Element> &elements)
    : m_rows(rows)
    , m_row(row)
    , m_page(page)
    , m_elements(elements)
{}

QVariant PrintContext::value(QStringView column) const
{
    // A negative row means there is no current row, giving a null value here and an empty string
    // from text().
    return m_row < 0 ? QVariant() : m_rows.value(m_row, column);
}

QString PrintContext::text(QStringView column) const
{
    return m_row < 0 ? QString() : m_rows.text(m_row, column);
}

void PrintContext::setVisible(QStringView name, bool visible)
{
    element(name).visible = visible;
}

void PrintContext::setText(QStringView name, const QString &text)
{
    Element &e = element(name);
    // The kind becomes Text, so a Field or Sum element prints the given text instead of its value.
    e.kind = ElementKind::Text;
    e.text = text;
}

Element &PrintContext::element(QStringView name)
{
    for (Element &e : m_elements) {
        if (e.name == name)
            return e;
    }
    // With duplicate names, only the first matching element is found; an unknown name throws.
    throw std::invalid_argument("report element not found: " + name.toString().toStdString());
}

void printOncePerPage(Layout &layout, Band &band, const QString &keyColumn,
                      const QStringList &elements)
{
    // The remembered key; cleared when the page footer prints.
    auto shown = std::make_shared<std::optional<QString>>();
    // A shared_ptr lets all three hooks read and reset the same optional.
    layout.onStart.push_back([shown] { shown->reset(); });
    layout.pageFooter.afterPrint.push_back([shown](PrintContext &) { shown->reset(); });
    band.beforePrint.push_back([shown, keyColumn, elements](PrintContext &ctx) {
        const QString key = ctx.text(keyColumn);
        // An empty optional differs from every key, so the first row after a reset shows its
        // elements. For example, keys A, A, B give shown, hidden, shown, and after a page footer,
        // A shows again.
        const bool show = *shown != key;
        *shown = key;
        for (const QString &name : elements)
            ctx.setVisible(name, show);
    });
}

} // namespace stok::reports
