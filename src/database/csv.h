#pragma once

#include "database/rowset.h"

#include <QTextStream>

namespace stok {

// One value as a CSV cell: amounts as plain decimals, dates yyyy-MM-dd,
// date-times yyyy-MM-dd HH:mm:ss, null as empty, quoted where RFC 4180 asks.
// A text that a spreadsheet would run as a formula (starting with = + - @,
// tab or CR, and not a number) gets a leading ', so opening the file cannot
// run what someone typed into a name.
QString csvCell(const QVariant &value);

// One line of cells, CRLF-terminated.
void writeCsvLine(const QVariantList &cells, QTextStream &out);

// The rows as RFC 4180 CSV with CRLF line ends: a header line of the column
// names, then one line per row. Every CSV the program writes goes through here.
void writeCsv(const RowSet &rows, QTextStream &out);

} // namespace stok
