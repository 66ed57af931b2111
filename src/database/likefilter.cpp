#include "database/likefilter.h"

#include <algorithm>

namespace stok {

QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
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
    const bool ascii =
        std::all_of(pattern.cbegin(), pattern.cend(), [](QChar c) { return c.unicode() < 128; });
    return QStringLiteral("cast(%1 as text)%2 ilike %3 escape '\\'")
        .arg(expr, ascii ? QStringLiteral(" collate \"C\"") : QString(), placeholder);
}

} // namespace stok
