#pragma once

#include "reports/engine/document.h"

#include <functional>
#include <memory>

class QIODevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace stok::reports {

// Called before each page is painted, with its index; false stops the run.
using PageProgress = std::function<bool(int index)>;

// The printer's page range (from the print dialog) is honoured. A run stopped
// by `progress` aborts the print job and returns false.
bool printDocument(const Document &document, QPrinter &printer, const PageProgress &progress = {});

bool writePdf(const Document &document, const QString &fileName, const QString &title,
              QString *error = nullptr);

// A PDF written a page at a time, as the pages of a long report are laid out.
class PdfStream final
{
public:
    PdfStream(const QString &fileName, const QString &title, const PageSetup &page);
    ~PdfStream();

    // False when the file cannot be written.
    bool isOpen() const { return m_open; }
    void add(const Page &page);
    bool finish();

private:
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    bool m_open = false;
    int m_pages = 0;
};

// The rows as CSV, written by stok::writeCsv (database/csv.h).
void writeCsv(const RowSet &rows, QIODevice &out);
bool writeCsv(const RowSet &rows, const QString &fileName, QString *error = nullptr);

} // namespace stok::reports
