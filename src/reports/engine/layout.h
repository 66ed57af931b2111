#pragma once

#include "database/rowset.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace stok::reports {

// Paper, orientation and margins. Every length of a layout is in millimetres.
struct PageSetup
{
    QPageSize paper{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    static PageSetup a4(QPageLayout::Orientation orientation = QPageLayout::Portrait);
    static PageSetup letter(QPageLayout::Orientation orientation = QPageLayout::Portrait);
    static PageSetup custom(qreal widthMm, qreal heightMm);
    PageSetup &withMargins(qreal left, qreal top, qreal right, qreal bottom);

    // The paper as it lies, after the orientation.
    QSizeF sizeMm() const;
    qreal contentWidth() const;
};

struct Font
{
    QString family = QStringLiteral("DejaVu Sans");
    qreal pointSize = 9;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const Font &, const Font &) = default;
};

// Where a running sum or count starts again from zero.
struct Scope
{
    enum Kind { Report, Page, Group };
    Kind kind = Report;
    int level = 0; // Group: index into Layout::groups

    static Scope report() { return {Report, 0}; }
    static Scope page() { return {Page, 0}; }
    static Scope group(int level) { return {Group, level}; }
};

enum class ElementKind {
    Text,          // fixed text
    Field,         // a column of the current row
    Sum,           // running sum of a column over the scope
    Count,         // running count of rows over the scope
    PageNumber,    //
    PrintDateTime, // when the report was paginated
    Line,          // from the rect's top left to its bottom right
    Box,           //
    CheckBox,      // ticked when the column is not 0
};

struct Element
{
    ElementKind kind = ElementKind::Text;
    QRectF rect; // relative to the band's top left corner
    QString name;
    QString text;
    QString column;
    QString pattern; // number (",0.00") or date ("dd/mm/yyyy") pattern
    Scope scope;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool stretch = false; // the band grows to show every line
    bool visible = true;
    qreal penWidth = 0.2;

    Element &named(const QString &elementName);
    Element &points(qreal size);
    Element &bold(bool on = true);
    Element &align(Qt::Alignment horizontal);
    // Word-wrapped text from the top; the band grows to fit it.
    Element &multiLine();
    Element &pen(qreal widthMm);
    Element &hidden();
};

class PrintContext;
using BandHook = std::function<void(PrintContext &)>;

struct Band
{
    qreal height = 0;
    std::vector<Element> elements;
    // Run before the band is drawn; they may hide elements or change their text.
    std::vector<BandHook> beforePrint;
    std::vector<BandHook> afterPrint;

    Element &text(const QRectF &rect, const QString &text);
    Element &field(const QRectF &rect, const QString &column, const QString &pattern = {});
    Element &sum(const QRectF &rect, const QString &column, Scope scope,
                 const QString &pattern = {});
    Element &count(const QRectF &rect, Scope scope);
    Element &pageNumber(const QRectF &rect);
    Element &printDateTime(const QRectF &rect, const QString &pattern);
    Element &line(const QPointF &from, const QPointF &to);
    Element &box(const QRectF &rect);
    Element &checkBox(const QRectF &rect, const QString &column);

    bool isEmpty() const { return height <= 0 && elements.empty(); }

private:
    Element &add(ElementKind kind, const QRectF &rect);
};

// Rows with equal values of `column` come in runs; each run is one group.
struct Group
{
    QString column;
    Band header;
    Band footer;
    // Moved to the next page when it would not fit on this one but fits on a fresh page.
    bool keepTogether = false;
    bool startOnNewPage = false;
    // The header is repeated at the top of each page the group continues on.
    bool reprintHeader = true;
};

// One column of the report read as a table, as CSV and spreadsheet exports
// write it: the printed field's column and pattern under its printed head.
struct TableColumn
{
    QString column;
    QString caption;
    QString pattern; // as the field's: ",0.00", "dd/mm/yyyy" or none
    qreal width = 0; // as printed, in millimetres
};

struct Layout
{
    PageSetup page;
    Band title; // once, at the top of the first page
    Band pageHeader;
    Band detail;
    Band pageFooter;           // at the bottom of every page
    Band summary;              // once, after the last row
    std::vector<Group> groups; // outermost first
    // Run before each pagination, to reset the state kept by hooks.
    std::vector<std::function<void()>> onStart;
    // The report as a table: the group headers' fields, then the detail's.
    // Empty: every column of the rows, under its own name.
    std::vector<TableColumn> table;

    Group &addGroup(const QString &column);
    // Sets the text of every Text element of that name (firm name, period line...).
    void setText(const QString &name, const QString &text);
};

// What a hook sees of the band about to print, and what it may change.
class PrintContext final
{
public:
    PrintContext(const RowSet &rows, qsizetype row, int page, std::vector<Element> &elements);

    // -1 when the report has no rows.
    qsizetype row() const { return m_row; }
    int page() const { return m_page; }
    // Null when there is no current row.
    QVariant value(QStringView column) const;
    QString text(QStringView column) const;

    // Unknown element names throw std::invalid_argument.
    void setVisible(QStringView element, bool visible);
    void setText(QStringView element, const QString &text);

private:
    Element &element(QStringView name);

    const RowSet &m_rows;
    qsizetype m_row;
    int m_page;
    std::vector<Element> &m_elements;
};

// Shows `elements` of `band` only on the first row of each run of equal `keyColumn`
// values and again on the first such row of each page.
void printOncePerPage(Layout &layout, Band &band, const QString &keyColumn,
                      const QStringList &elements);

} // namespace stok::reports
