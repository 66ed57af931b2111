#include "core/format.h"

#include <array>

namespace stok::format {

namespace {

const std::array<const char *, 12> kShort = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                             "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
const std::array<const char *, 12> kLong = {"Januari",   "Februari", "Maret",    "April",
                                            "Mei",       "Juni",     "Juli",     "Agustus",
                                            "September", "Oktober",  "November", "Desember"};

QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

QString number(Fixed4 value, QStringView pattern)
{
    const bool thousands = pattern.contains(u',');
    const qsizetype dot = pattern.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    QString text = value.toString(decimals);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString rest = point < 0 ? QString() : text.mid(point);
    if (thousands)
        whole = groupThousands(whole);
    return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}

QString shortMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kShort[month - 1]) : QString();
}

QString longMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kLong[month - 1]) : QString();
}

QString date(const QDate &value, QStringView pattern)
{
    if (!value.isValid())
        return {};
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = pattern.mid(i);
        if (rest.startsWith(u"yyyy")) {
            out += QString::number(value.year()).rightJustified(4, u'0');
            i += 4;
        } else if (rest.startsWith(u"yy")) {
            out += QString::number(value.year() % 100).rightJustified(2, u'0');
            i += 2;
        } else if (rest.startsWith(u"mmmm")) {
            out += longMonthName(value.month());
            i += 4;
        } else if (rest.startsWith(u"mmm")) {
            out += shortMonthName(value.month());
            i += 3;
        } else if (rest.startsWith(u"mm")) {
            out += QString::number(value.month()).rightJustified(2, u'0');
            i += 2;
        } else if (rest.startsWith(u"dd")) {
            out += QString::number(value.day()).rightJustified(2, u'0');
            i += 2;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

QString dateTime(const QDateTime &value, QStringView pattern)
{
    // The time tokens follow the date part: "dd-mm-yyyy, hh:nn:ss".
    const qsizetype at = pattern.indexOf(u"hh");
    if (at < 0)
        return date(value.date(), pattern);
    QString out = date(value.date(), pattern.left(at));
    const QTime time = value.time();
    for (qsizetype i = at; i < pattern.size();) {
        const QStringView rest = pattern.mid(i);
        if (rest.startsWith(u"hh") || rest.startsWith(u"nn") || rest.startsWith(u"ss")) {
            const int part = rest[0] == u'h'   ? time.hour()
                             : rest[0] == u'n' ? time.minute()
                                               : time.second();
            out += QString::number(part).rightJustified(2, u'0');
            i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

} // namespace stok::format
