#include "reports/engine/valueformat.h"

#include "core/format.h"
#include "database/rowset.h"

namespace stok::reports {

namespace {

bool isNumberChar(QChar c)
{
    return c == u',' || c == u'.' || c == u'0' || c == u'#';
}

} // namespace

NumberPattern splitNumberPattern(QStringView pattern)
{
    qsizetype first = 0;
    while (first < pattern.size() && !isNumberChar(pattern[first]))
        ++first;
    qsizetype last = first;
    while (last < pattern.size() && isNumberChar(pattern[last]))
        ++last;
    return {pattern.left(first), pattern.mid(first, last - first), pattern.mid(last)};
}

bool isNumberPattern(QStringView pattern)
{
    return splitNumberPattern(pattern).digits.contains(u'0');
}

QString formatNumber(Fixed4 value, QStringView pattern)
{
    const NumberPattern parts = splitNumberPattern(pattern);
    return parts.prefix.toString() + format::number(value, parts.digits) + parts.suffix.toString();
}

QString plainNumber(Fixed4 value, QStringView pattern)
{
    QString digits = splitNumberPattern(pattern).digits.toString();
    digits.remove(u',');
    return format::number(value, digits, QLocale::c());
}

QString formatValue(const QVariant &value, QStringView pattern)
{
    if (value.isNull())
        return {};
    if (pattern.isEmpty())
        return sqlvalue::toText(value);
    if (isNumberPattern(pattern))
        return formatNumber(Fixed4::fromVariant(value), pattern);
    // A date needs no time of day, whose local time zone look-up is costly.
    if (value.typeId() == QMetaType::QDate && !pattern.contains(u"hh"))
        return format::date(value.toDate(), pattern);
    return format::dateTime(sqlvalue::toDateTime(value), pattern);
}

} // namespace stok::reports
