#pragma once

#include <QString>

namespace stok {

// A table's or a column's name, kept as a C string in a description (the goods
// kinds, the document kinds), as a statement takes it.
inline QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

} // namespace stok
