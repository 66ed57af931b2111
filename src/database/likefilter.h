#pragma once

#include "database/connectionurl.h"

#include <QString>

namespace stok {

// The LIKE pattern that matches `text` literally: `%`, `_` and the escape
// character `\` are escaped, so the condition must say `escape '\'` (as
// likeCondition does).
QString likeLiteral(const QString &text);

// "%text%": rows whose value contains the typed text anywhere.
QString containsPattern(const QString &text);

// The condition that the text of `expr` matches the pattern bound at
// `placeholder`, letters compared without regard to case on both backends.
// SQLite's `like` folds ASCII letters. On PostgreSQL the value is compared
// as text with `ilike`: under the C collation when the pattern is plain
// ASCII, which folds byte by byte and scans a large table about twice as
// fast, and under the database's collation otherwise, so accented letters
// fold as `citext` folds them.
QString likeCondition(Backend backend, const QString &expr, const QString &placeholder,
                      const QString &pattern);

} // namespace stok
