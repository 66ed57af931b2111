#pragma once

#include "database/rowset.h"

#include <QString>

#include <optional>

namespace stok {
class Database;
}

namespace stok::data {

// A master row's code and name, as a code field shows them.
struct CodeName
{
    QString code;
    QString name;
};

// One-key look-up of `code` in a master table: the row's first two columns,
// its stored code and its name; none when the table has no such code. Only
// the program's own (table, code column) pairs are accepted, whatever their
// case; anything else throws DatabaseError.
std::optional<CodeName> findCode(Database &db, const QString &table, const QString &column,
                                 const QString &code);
// The whole row of `code` in a master table, under the same rule; empty when
// the table has no such code.
RowSet codeRow(Database &db, const QString &table, const QString &column, const QString &code);

} // namespace stok::data
