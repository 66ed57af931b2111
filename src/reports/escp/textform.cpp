#include "reports/escp/textform.h"

#include "reports/engine/valueformat.h"

#include <stdexcept>

namespace stok::reports::escp {

namespace {

bool isFigure(const TextCell &cell)
{
    return cell.kind == TextCell::Kind::Sum || cell.kind == TextCell::Kind::Count ||
           (cell.kind == TextCell::Kind::Field && isNumberPattern(cell.pattern));
}

// `text` in `width` characters. A figure that does not fit prints as "#"s:
// a figure cut short would be read as another figure.
QString fitted(const QString &text, int width, Qt::Alignment align, bool figure)
{
    if (text.size() > width)
        return figure ? QString(width, u'#') : text.left(width);
    const qsizetype room = width - text.size();
    if (align & Qt::AlignRight)
        return QString(room, u' ') + text;
    if (align & Qt::AlignHCenter)
        return QString(room / 2, u' ') + text + QString(room - room / 2, u' ');
    return text + QString(room, u' ');
}

// Word wrap into lines of `width`; words longer than a line are cut.
QStringList wrapped(const QString &text, int width)
{
    QStringList out;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (QString word : paragraph.simplified().split(u' ', Qt::SkipEmptyParts)) {
            while (word.size() > width) {
                if (!line.isEmpty())
                    out += std::exchange(line, {});
                out += word.left(width);
                word.remove(0, width);
            }
            if (!line.isEmpty() && line.size() + 1 + word.size() > width)
                out += std::exchange(line, {});
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        if (!line.isEmpty())
            out += line;
    }
    return out;
}

// Spans of equal weight joined, trailing blanks dropped.
TextLine tidy(Pitch pitch, const std::vector<Span> &pieces)
{
    TextLine line{pitch, {}};
    for (const Span &piece : pieces) {
        if (piece.text.isEmpty())
            continue;
        if (!line.spans.empty() && line.spans.back().bold == piece.bold)
            line.spans.back().text += piece.text;
        else
            line.spans.push_back(piece);
    }
    while (!line.spans.empty()) {
        QString &text = line.spans.back().text;
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        if (!text.isEmpty())
            break;
        line.spans.pop_back();
    }
    return line;
}

class Renderer
{
public:
    Renderer(const RowSet &rows, const QDateTime &printedAt)
        : m_rows(rows)
        , m_printedAt(printedAt)
    {}

    QString value(const TextCell &cell, qsizetype row) const
    {
        switch (cell.kind) {
        case TextCell::Kind::Text:
            return cell.text;
        case TextCell::Kind::Field:
            return row < m_rows.size() ? formatValue(m_rows.value(row, cell.text), cell.pattern)
                                       : QString();
        case TextCell::Kind::Sum: {
            Fixed4 sum;
            for (qsizetype i = 0; i < m_rows.size(); ++i)
                sum += Fixed4::fromVariant(m_rows.value(i, cell.text));
            return formatNumber(sum, cell.pattern.isEmpty() ? QStringLiteral("0") : cell.pattern);
        }
        case TextCell::Kind::Count:
            return QString::number(row + 1);
        case TextCell::Kind::PrintTime:
            return formatValue(m_printedAt, cell.pattern);
        }
        return {};
    }

    std::vector<TextLine> lines(const TextLineSpec &spec, qsizetype row) const
    {
        const int lineWidth = FormSetup::width(spec.pitch);
        std::vector<QStringList> parts;
        int x = 0;
        qsizetype count = 1;
        for (const TextCell &cell : spec.cells) {
            const int width = cell.width > 0 ? cell.width : lineWidth - x;
            x += width;
            if (width <= 0 || x > lineWidth)
                throw std::logic_error("a text form's line is wider than its pitch");
            const QString text = printable(value(cell, row));
            QStringList cellLines = spec.lines > 1 ? wrapped(text, width) : QStringList{text};
            cellLines = cellLines.mid(0, spec.lines);
            for (QString &l : cellLines)
                l = fitted(l, width, cell.align, isFigure(cell));
            count = qMax(count, cellLines.size());
            parts.push_back(cellLines);
        }
        std::vector<TextLine> out;
        for (qsizetype k = 0; k < count; ++k) {
            std::vector<Span> pieces;
            for (size_t c = 0; c < spec.cells.size(); ++c) {
                const TextCell &cell = spec.cells[c];
                const QString piece =
                    k < parts[c].size() ? parts[c][k] : QString(qMax(cell.width, 0), u' ');
                // Only the characters go bold, not the blanks that place them.
                const QString core = piece.trimmed();
                const qsizetype first = core.isEmpty() ? piece.size() : piece.indexOf(core);
                pieces.push_back({piece.left(first), false});
                pieces.push_back({core, cell.bold && !core.isEmpty()});
                pieces.push_back({piece.mid(first + core.size()), false});
            }
            out.push_back(tidy(spec.pitch, pieces));
        }
        return out;
    }

    std::vector<TextLine> lines(const std::vector<TextLineSpec> &specs, qsizetype row) const
    {
        std::vector<TextLine> out;
        for (const TextLineSpec &spec : specs) {
            std::vector<TextLine> more = lines(spec, row);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

private:
    const RowSet &m_rows;
    QDateTime m_printedAt;
};

TextLine rule(Pitch pitch)
{
    return {pitch, {{QString(FormSetup::width(pitch), u'-'), false}}};
}

// The table's columns, one blank between two, as one line of cells.
TextLineSpec tableLine(const TextForm &form, bool titles)
{
    TextLineSpec spec{{}, form.tablePitch};
    for (const TextColumn &column : form.columns) {
        if (!spec.cells.empty())
            spec.cells.push_back({.text = QStringLiteral(" "), .width = 1});
        TextCell cell = column.cell;
        if (titles) {
            cell.kind = TextCell::Kind::Text;
            cell.text = column.title;
            cell.bold = true;
        }
        spec.cells.push_back(cell);
    }
    return spec;
}

} // namespace

TextDocument render(const TextForm &form, const RowSet &rows, const FormSetup &setup,
                    const QDateTime &printedAt)
{
    const Renderer renderer(rows, printedAt);
    const std::vector<TextLine> header = renderer.lines(form.header, 0);
    std::vector<TextLine> tableHead;
    if (!form.columns.empty()) {
        tableHead.push_back(rule(form.tablePitch));
        const std::vector<TextLine> titles = renderer.lines(tableLine(form, true), 0);
        tableHead.insert(tableHead.end(), titles.begin(), titles.end());
        tableHead.push_back(rule(form.tablePitch));
    }
    const std::vector<TextLine> footer = renderer.lines(form.footer, 0);
    std::vector<TextLine> summary{rule(form.tablePitch)};
    for (TextLine &line : renderer.lines(form.summary, qMax(rows.size() - 1, qsizetype(0))))
        summary.push_back(std::move(line));

    const qsizetype room =
        setup.lines - qsizetype(header.size() + tableHead.size() + footer.size());
    if (room < 1 || qsizetype(summary.size()) > room)
        throw std::invalid_argument(QStringLiteral("a form of %1 lines is too short for this "
                                                   "document")
                                        .arg(setup.lines)
                                        .toStdString());

    TextDocument document{setup, {}};
    std::vector<TextLine> body;
    const auto endForm = [&] {
        Form f = header;
        f.insert(f.end(), tableHead.begin(), tableHead.end());
        f.insert(f.end(), body.begin(), body.end());
        f.resize(size_t(setup.lines) - footer.size());
        f.insert(f.end(), footer.begin(), footer.end());
        document.forms.push_back(std::move(f));
        body.clear();
    };
    const TextLineSpec detail = tableLine(form, false);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (qsizetype(body.size()) == room)
            endForm();
        for (TextLine &line : renderer.lines(detail, row))
            body.push_back(std::move(line));
    }
    if (qsizetype(body.size() + summary.size()) > room)
        endForm();
    body.insert(body.end(), summary.begin(), summary.end());
    endForm();
    return document;
}

} // namespace stok::reports::escp
