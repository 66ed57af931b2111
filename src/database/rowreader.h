#pragma once

#include <QVariantList>

namespace stok {

// A statement's rows one at a time, for reads too long to hold, with the
// values Statements (statements.h) gives. A text equal to the same column's text in the row
// before is handed on as that same string, so a long report's repeated names
// and codes are neither converted nor allocated again. Throws DatabaseError.
class RowReader
{
public:
    virtual ~RowReader() = default;
    // The next row, valid until the next call; nullptr after the last.
    virtual const QVariantList *next() = 0;
};

} // namespace stok
