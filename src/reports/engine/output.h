#pragma once

#include "reports/engine/document.h"

#include <functional>

class QIODevice;
class QPrinter;

namespace stok::reports {

// Called before each page is painted, with its index; false stops the run.
using PageProgress = std::function<bool(int index)>;

// The printer's page range (from the print dialog) is honoured. A run stopped
// by `progress` aborts the print job and returns false.
bool printDocument(const Document &document, QPrinter &printer, const PageProgress &progress = {});

bool writePdf(const Document &document, const QString &fileName, const QString &title,
              QString *error = nullptr);

// The rows as CSV, written by stok::writeCsv (database/csv.h).
void writeCsv(const RowSet &rows, QIODevice &out);
bool writeCsv(const RowSet &rows, const QString &fileName, QString *error = nullptr);

} // namespace stok::reports
