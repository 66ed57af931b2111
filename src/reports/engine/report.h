#pragma once

#include "reports/engine/layout.h"

#include <QString>

namespace stok::reports {

// A layout with the rows it prints: what the preview, the printer, a PDF and
// a CSV export take.
struct Report
{
    QString title;
    Layout layout;
    RowSet rows;
};

} // namespace stok::reports
