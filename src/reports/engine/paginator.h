#pragma once

#include "reports/engine/document.h"

namespace stok::reports {

// Lays the rows out into pages, running the layout's hooks in print order.
// Throws std::invalid_argument for a running sum of a group the layout lacks,
// and DatabaseError for a column the rows lack.
Document paginate(const Layout &layout, const RowSet &rows);

} // namespace stok::reports
