#include "reports/engine/valueformat.h"

#include "core/format.h"
#include "database/rowset.h"

namespace stok::reports {

namespace {

bool isNumberChar(QChar c)
{
    return c == u',' || c == u'.' || c == u'0' || c == u'#';
}

// [first, last) of the digit pattern inside a number pattern.
std::pair<qsizetype, qsizetype> digitSpan(QStringView pattern)
{
    qsizetype first = 0;
    while (first < pattern.size() && !isNumberChar(pattern[first]))
        ++first;
    qsizetype last = first;
    while (last < pattern.size() && isNumberChar(pattern[last]))
        ++last;
    return {first, last};
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// format::date knows no time tokens: the time part, from the first "hh" on
// ("dd-mm-yyyy, hh:nn"), is formatted here.
QString formatDateTime(const QDateTime &when, QStringView pattern)
{
    const qsizetype at = pattern.indexOf(u"hh");
    if (at < 0)
        return format::date(when.date(), pattern);
    QString out = format::date(when.date(), pattern.left(at));
    const QTime time = when.time();
    for (qsizetype i = at; i < pattern.size();) {
        const QStringView rest = pattern.mid(i);
        if (rest.startsWith(u"hh") || rest.startsWith(u"nn") || rest.startsWith(u"ss")) {
            out += twoDigits(rest[0] == u'h'   ? time.hour()
                             : rest[0] == u'n' ? time.minute()
                                               : time.second());
            i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

} // namespace

bool isNumberPattern(QStringView pattern)
{
    const auto [first, last] = digitSpan(pattern);
    return pattern.mid(first, last - first).contains(u'0');
}

QString formatNumber(Fixed4 value, QStringView pattern)
{
    const auto [first, last] = digitSpan(pattern);
    return pattern.left(first).toString() +
           format::number(value, pattern.mid(first, last - first)) + pattern.mid(last).toString();
}

QString formatValue(const QVariant &value, QStringView pattern)
{
    if (value.isNull())
        return {};
    if (pattern.isEmpty())
        return sqlvalue::toText(value);
    if (isNumberPattern(pattern))
        return formatNumber(Fixed4::fromVariant(value), pattern);
    return formatDateTime(sqlvalue::toDateTime(value), pattern);
}

} // namespace stok::reports
