#pragma once

#include "reports/engine/report.h"

#include <functional>

class QIODevice;
class QTextStream;

namespace stok::reports {

// Called before each row is written, with its index; false stops the export.
using RowProgress = std::function<bool(qsizetype row)>;

// The report as a table (Layout::table): a header line of the captions, then
// one line per row, numbers at their column's decimals and dates as dates.

// CSV: numbers as plain decimals ("1234567.89"), dates yyyy-MM-dd, written by
// stok::writeCsvLine (database/csv.h). False when stopped.
bool writeCsv(const Report &report, QTextStream &out, const RowProgress &progress = {});
// The file is replaced whole or not at all: a stopped or failed export leaves
// what was there. `error` stays empty when stopped.
bool writeCsv(const Report &report, const QString &fileName, QString *error = nullptr,
              const RowProgress &progress = {});

// XLSX through libxlsxwriter: one sheet named after the title, the captions
// as a frozen header row, numbers as numbers with a number format of the
// column's decimals and thousands, dates as dates. Replaced whole or not at
// all, as writeCsv.
bool writeXlsx(const Report &report, const QString &fileName, QString *error = nullptr,
               const RowProgress &progress = {});

// The title as a sheet name: at most 31 characters, none of []:*?/\, no
// apostrophe at either end, never empty.
QString sheetName(const QString &title);

// The spreadsheet number format of a number pattern's cell with `decimals`
// digits after the point: ",0.00" -> "#,##0.00", "Rp ,0" -> "\"Rp \"#,##0".
QString spreadsheetNumberFormat(QStringView pattern, int decimals);
// The spreadsheet date format of a date pattern: "dd/mm/yyyy" stays,
// minutes "nn" become "mm", month names ("mmm") are Indonesian.
QString spreadsheetDateFormat(QStringView pattern);

} // namespace stok::reports
