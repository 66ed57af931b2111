#pragma once

#include "database/rowset.h"
#include "reports/escp/escp.h"

#include <QDateTime>

namespace stok::reports::escp {

// One piece of a line, `width` characters wide (0: the rest of the line).
struct TextCell
{
    enum class Kind {
        Text,  // fixed text
        Field, // a column of the row: the first in the header and footer, the last in the summary
        Sum,   // the column's sum over every row
        Count, // the row's number, from 1
        PrintTime // when the document was rendered
    };
    Kind kind = Kind::Text;
    QString text; // Text: the text; Field and Sum: the column
    QString pattern;
    int width = 0;
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
};

// One line of the form; with `lines` above 1 each cell wraps its words onto
// up to that many lines.
struct TextLineSpec
{
    std::vector<TextCell> cells;
    Pitch pitch = Pitch::Pica;
    int lines = 1;
};

// A column of the table: its head and the cell each row prints.
struct TextColumn
{
    QString title;
    TextCell cell;
};

// A document as it prints on continuous forms: the header and footer on
// every form, the table's head under the header, one line per row, and the
// summary after the last row, under a rule.
struct TextForm
{
    std::vector<TextLineSpec> header;
    std::vector<TextColumn> columns;
    Pitch tablePitch = Pitch::Pica;
    std::vector<TextLineSpec> summary;
    std::vector<TextLineSpec> footer;
};

// Lays the rows out on forms of `setup`'s length, every form exactly that
// many lines, each line within its pitch's width. A form too short for the
// header, footer, one row and the summary throws std::invalid_argument.
TextDocument render(const TextForm &form, const RowSet &rows, const FormSetup &setup,
                    const QDateTime &printedAt);

} // namespace stok::reports::escp
