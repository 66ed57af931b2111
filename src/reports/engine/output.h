#pragma once

#include "reports/engine/document.h"

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace stok::reports {

// Called before each page is painted, with its index; false stops the run.
using PageProgress = std::function<bool(int index)>;

// The printer's page range (from the print dialog) is honoured. A run stopped
// by `progress` aborts the print job and returns false.
bool printDocument(const Document &document, QPrinter &printer, const PageProgress &progress = {});

// The file is replaced whole or not at all: a run stopped by `progress` or a
// failure leaves what was there, and `error` stays empty when stopped.
bool writePdf(const Document &document, const QString &fileName, const QString &title,
              QString *error = nullptr, const PageProgress &progress = {});

// A PDF written a page at a time, by the engine itself on a thread of its own: some 9 s of
// processor time less than QPdfWriter at 300,000 lines of bench_reports (docs/speed).
class PdfStream final
{
public:
    PdfStream(const QString &fileName, const QString &title, const PageSetup &page);
    ~PdfStream();
    PdfStream(const PdfStream &) = delete;
    PdfStream &operator=(const PdfStream &) = delete;

    // False when the file cannot be written.
    bool isOpen() const;
    // Waits while a few pages are still to be written.
    void add(Page page);
    // False when the file could not be written whole.
    bool finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace stok::reports
