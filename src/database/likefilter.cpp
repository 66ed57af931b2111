/*
 * Builds case-insensitive LIKE conditions for SQLite and PostgreSQL. User text is escaped into a
 * pattern, and the condition takes it at a placeholder with backslash as the escape character; on
 * PostgreSQL the collation depends on whether the pattern is ASCII.
 */
#include "database/likefilter.h"

#include <algorithm>

namespace stok {

namespace {

bool ascii(const QString &text)
{
    // Empty text counts as ASCII, since all_of over nothing is true.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
}

} // namespace

QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Example: 50%_off becomes 50\%\_off.
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString containsPattern(const QString &text)
{
    return u'%' + likeLiteral(text) + u'%';
}

QString likeCondition(Backend backend, const QString &expr, const QString &placeholder,
                      const QString &pattern)
{
    if (backend == Backend::SQLite)
        return QStringLiteral("%1 like %2 escape '\\'").arg(expr, placeholder);
    // %2 is either the collation clause or nothing, placed between the cast and ilike.
    return QStringLiteral("cast(%1 as text)%2 ilike %3 escape '\\'")
        .arg(expr, ascii(pattern) ? QStringLiteral(" collate \"C\"") : QString(), placeholder);
}

std::optional<QString> letterPair(const QString &text)
{
    // Example: "Ab" gives "ab"; "A" or "é1" give none.
    if (text.size() != 2 || !ascii(text))
        return std::nullopt;
    return text.toLower();
}

QString letterPairsCondition(const QString &expr, const QString &placeholder)
{
    return QStringLiteral("stok_letter_pairs(lower(cast(%1 as text) collate \"C\")) @> array[%2]")
        .arg(expr, placeholder);
}

} // namespace stok
