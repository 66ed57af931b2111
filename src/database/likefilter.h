#pragma once

#include "database/connectionurl.h"

#include <QString>

#include <optional>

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

// The pair a search of two characters looks up in a column's letter-pair
// index on PostgreSQL (see letterPairsCondition): the text with its ASCII
// letters in lower case; none for text of another length or not ASCII.
std::optional<QString> letterPair(const QString &text);

// The condition that the text of `expr` holds the pair bound at
// `placeholder`. Only for a column PostgreSQL indexes by this expression (the
// goods names): elsewhere it costs a function call a row. It only narrows the
// rows; the `likeCondition` beside it still decides.
QString letterPairsCondition(const QString &expr, const QString &placeholder);

} // namespace stok
