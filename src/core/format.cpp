#include "core/format.h"

#include "core/usersettings.h"

#include <array>

namespace stok::format {

namespace {

const std::array<const char *, 12> kShort = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                             "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
const std::array<const char *, 12> kLong = {"Januari",   "Februari", "Maret",    "April",
                                            "Mei",       "Juni",     "Juli",     "Agustus",
                                            "September", "Oktober",  "November", "Desember"};

// The decimals the database keeps of every amount and quantity.
constexpr int kStoredDecimals = 2;

QLocale &currentLocale()
{
    static QLocale locale = QLocale::system();
    return locale;
}

QString &currentCurrencySign()
{
    static QString sign = QStringLiteral("Rp");
    return sign;
}

QString groupThousands(const QString &digits, const QString &separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// The length of `separator` at `at` in `text`, 0 when it is not there. A
// space-like group separator (French, Swedish) also matches a typed blank.
qsizetype separatorAt(QStringView text, qsizetype at, const QString &separator)
{
    if (separator.isEmpty())
        return 0;
    if (text.mid(at).startsWith(separator))
        return separator.size();
    if (separator.size() == 1 && separator[0].isSpace() && text[at] == u' ')
        return 1;
    return 0;
}

} // namespace

Separators separatorsOf(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return {QStringLiteral("."), QStringLiteral(","), QStringLiteral("-")};
    return {locale.decimalPoint(), locale.groupSeparator(), locale.negativeSign()};
}

QLocale numberLocale()
{
    return currentLocale();
}

void setNumberLocale(const QLocale &locale)
{
    currentLocale() = locale;
}

QLocale numberLocaleFromSetting(const QString &value)
{
    const QString name = value.trimmed();
    if (name.isEmpty())
        return QLocale(QLocale::Indonesian, QLocale::Indonesia);
    if (name.compare(u"system", Qt::CaseInsensitive) == 0)
        return QLocale::system();
    return QLocale(name);
}

void loadNumberLocale()
{
    const auto settings = userSettings();
    setNumberLocale(
        numberLocaleFromSetting(settings->value(QStringLiteral("format/locale")).toString()));
    setCurrencySign(
        settings->value(QStringLiteral("format/currency"), QStringLiteral("Rp")).toString());
}

QString currencySign()
{
    return currentCurrencySign();
}

void setCurrencySign(const QString &sign)
{
    currentCurrencySign() = sign;
}

QString money(Fixed4 value, const QLocale &locale)
{
    const QString amount = number(value, u",0.00", locale);
    if (value < Fixed4())
        return separatorsOf(locale).minus + currencySign() +
               amount.mid(separatorsOf(locale).minus.size());
    return currencySign() + amount;
}

QString number(Fixed4 value, QStringView pattern, const QLocale &locale)
{
    const Separators separators = separatorsOf(locale);
    const bool thousands = pattern.contains(u',');
    const qsizetype dot = pattern.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    QString text =
        decimals > 0 ? value.toString(decimals) : value.rounded(kStoredDecimals).toString();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (thousands)
        whole = groupThousands(whole, separators.group);
    QString out = negative ? separators.minus + whole : whole;
    if (point >= 0)
        out += separators.decimal + fraction;
    return out;
}

std::optional<Fixed4> parseNumber(QStringView text, const QLocale &locale)
{
    const Separators separators = separatorsOf(locale);
    text = text.trimmed();
    QString plain; // the database's form: "-1234.5"
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        if (text[0] == u'-')
            plain += u'-';
        ++i;
    } else if (!separators.minus.isEmpty() && text.startsWith(separators.minus)) {
        plain += u'-';
        i += separators.minus.size();
    }
    bool grouped = false;
    bool inFraction = false;
    int run = 0; // digits since the start or the last group separator
    int digits = 0;
    while (i < text.size()) {
        if (!inFraction) {
            if (const qsizetype length = separatorAt(text, i, separators.group)) {
                // The first group has one to three digits, every later one three.
                if (run == 0 || run > 3 || (grouped && run != 3))
                    return std::nullopt;
                grouped = true;
                run = 0;
                i += length;
                continue;
            }
            if (const qsizetype length = separatorAt(text, i, separators.decimal)) {
                if (grouped && run != 3)
                    return std::nullopt;
                inFraction = true;
                plain += u'.';
                i += length;
                continue;
            }
        }
        const int d = text[i].digitValue();
        if (d < 0)
            return std::nullopt;
        plain += QChar(u'0' + d);
        ++digits;
        if (!inFraction)
            ++run;
        ++i;
    }
    if (digits == 0 || (!inFraction && grouped && run != 3))
        return std::nullopt;
    return Fixed4::parse(plain);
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
