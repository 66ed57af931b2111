#include "core/fixed4.h"

#include <cmath>
#include <stdexcept>

namespace stok {

namespace {

__extension__ typedef __int128 i128;

// Divides with the quotient rounded half to even.
std::int64_t divRoundEven(i128 num, i128 den)
{
    if (den == 0)
        throw std::domain_error("division by zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    i128 q = num / den;
    i128 r = num % den;
    if (r != 0) {
        const i128 twice = (r < 0 ? -r : r) * 2;
        const int sign = num < 0 ? -1 : 1;
        if (twice > den || (twice == den && (q % 2) != 0))
            q += sign;
    }
    if (q > INT64_MAX || q < INT64_MIN)
        throw std::overflow_error("fixed-point overflow");
    return std::int64_t(q);
}

std::int64_t checked(i128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw std::overflow_error("fixed-point overflow");
    return std::int64_t(v);
}

constexpr std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<Fixed4> Fixed4::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return Fixed4();
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    i128 whole = 0;
    i128 frac = 0;
    int fracDigits = 0;
    bool seenDigit = false;
    bool inFraction = false;
    bool grouped = false;
    int run = 0;         // whole digits since the start or the last comma
    int extraDigit = -1; // fifth fraction digit and beyond decide the rounding
    bool stickyNonZero = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',' && !inFraction) {
            // Thousands commas only between groups of three.
            if (run == 0 || run > 3 || (grouped && run != 3))
                return std::nullopt;
            grouped = true;
            run = 0;
            continue;
        }
        if (c == u'.' && !inFraction) {
            if (grouped && run != 3)
                return std::nullopt;
            inFraction = true;
            continue;
        }
        if (!c.isDigit())
            return std::nullopt;
        seenDigit = true;
        const int d = c.digitValue();
        if (!inFraction) {
            ++run;
            whole = whole * 10 + d;
            if (whole > INT64_MAX / Scale)
                return std::nullopt;
        } else if (fracDigits < Decimals) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (extraDigit < 0) {
            extraDigit = d;
        } else if (d != 0) {
            stickyNonZero = true;
        }
    }
    if (!seenDigit || (!inFraction && grouped && run != 3))
        return std::nullopt;
    frac *= pow10(Decimals - fracDigits);
    i128 raw = whole * Scale + frac;
    if (extraDigit > 5 || (extraDigit == 5 && (stickyNonZero || (raw % 2) != 0)))
        raw += 1;
    if (negative)
        raw = -raw;
    if (raw > INT64_MAX || raw < INT64_MIN)
        return std::nullopt;
    return fromRaw(std::int64_t(raw));
}

Fixed4 Fixed4::fromDouble(double value, int scale)
{
    if (!std::isfinite(value))
        return Fixed4();
    // Decimal text through the shortest round-trip form avoids binary noise
    // such as 0.30000000000000004.
    const auto parsed = parse(QString::number(value, 'f', 10));
    return parsed ? parsed->rounded(scale) : Fixed4();
}

Fixed4 Fixed4::fromVariant(const QVariant &value, int scale)
{
    if (!value.isValid() || value.isNull())
        return Fixed4();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble(), scale);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return fromRaw(checked(i128(value.toLongLong()) * Scale));
    case QMetaType::Bool:
        return Fixed4(value.toBool() ? 1 : 0);
    default:
        if (value.canConvert<Fixed4>() && value.userType() == qMetaTypeId<Fixed4>())
            return value.value<Fixed4>().rounded(scale);
        const auto parsed = parse(value.toString());
        return parsed ? parsed->rounded(scale) : Fixed4();
    }
}

Fixed4 Fixed4::rounded(int decimals) const
{
    if (decimals >= Decimals)
        return *this;
    const std::int64_t unit = pow10(Decimals - decimals);
    return fromRaw(checked(i128(divRoundEven(m_raw, unit)) * unit));
}

std::int64_t Fixed4::toInteger() const
{
    return divRoundEven(m_raw, Scale);
}

QString Fixed4::toString(int decimals) const
{
    const Fixed4 r = decimals < 0 ? *this : rounded(decimals);
    const bool negative = r.m_raw < 0;
    const unsigned long long mag =
        negative ? 0ull - (unsigned long long)r.m_raw : (unsigned long long)r.m_raw;
    QString s = QString::number(mag / Scale);
    QString frac = QString::number(mag % Scale).rightJustified(Decimals, u'0');
    if (decimals < 0) {
        while (frac.endsWith(u'0'))
            frac.chop(1);
    } else {
        frac.truncate(decimals);
    }
    if (!frac.isEmpty())
        s += u'.' + frac;
    if (negative && r.m_raw != 0)
        s.prepend(u'-');
    return s;
}

Fixed4 &Fixed4::operator+=(Fixed4 o)
{
    m_raw = checked(i128(m_raw) + o.m_raw);
    return *this;
}

Fixed4 &Fixed4::operator-=(Fixed4 o)
{
    m_raw = checked(i128(m_raw) - o.m_raw);
    return *this;
}

Fixed4 operator*(Fixed4 a, Fixed4 b)
{
    return Fixed4::fromRaw(divRoundEven(i128(a.m_raw) * b.m_raw, Fixed4::Scale));
}

Fixed4 operator/(Fixed4 a, Fixed4 b)
{
    return Fixed4::fromRaw(divRoundEven(i128(a.m_raw) * Fixed4::Scale, b.m_raw));
}

Fixed4 Fixed4::mulDiv(Fixed4 a, Fixed4 b, Fixed4 c, int decimals)
{
    // a.raw x b.raw / c.raw is the result's raw count; a unit of `decimals`
    // is `unit` raw counts.
    const std::int64_t unit = decimals >= Decimals ? 1 : pow10(Decimals - decimals);
    return fromRaw(
        checked(i128(divRoundEven(i128(a.m_raw) * b.m_raw, i128(c.m_raw) * unit)) * unit));
}

} // namespace stok
