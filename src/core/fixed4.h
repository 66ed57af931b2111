#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

namespace stok {

// Money and quantities: a signed 64-bit count of ten-thousandths. Every
// operation that drops digits rounds half to even, so sums of rounded lines
// agree with what the database stores.
class Fixed4 final
{
public:
    static constexpr int Decimals = 4;
    static constexpr std::int64_t Scale = 10000;

    constexpr Fixed4() = default;
    constexpr Fixed4(int units)
        : m_raw(std::int64_t(units) * Scale)
    {}
    static constexpr Fixed4 fromRaw(std::int64_t raw)
    {
        Fixed4 f;
        f.m_raw = raw;
        return f;
    }
    // Parses the database's exact decimal text: "1234.5", "-0.25", "" (zero);
    // thousands commas only between groups of three ("1,234.50"). Typed
    // numbers go through format::parseNumber instead.
    static std::optional<Fixed4> parse(QStringView text);
    // Exact for decimal text; doubles (SQLite REAL) are rounded to `scale` decimals.
    static Fixed4 fromVariant(const QVariant &value, int scale = Decimals);
    static Fixed4 fromDouble(double value, int scale = Decimals);

    constexpr std::int64_t raw() const { return m_raw; }
    bool isZero() const { return m_raw == 0; }

    Fixed4 rounded(int decimals) const;
    // Whole part, rounded half to even.
    std::int64_t toInteger() const;
    // Plain decimal text with exactly `decimals` digits after the point (-1: as few as needed).
    QString toString(int decimals = -1) const;
    // Bound into SQL as exact decimal text.
    QVariant toVariant() const { return toString(); }

    Fixed4 operator-() const { return fromRaw(-m_raw); }
    Fixed4 &operator+=(Fixed4 o);
    Fixed4 &operator-=(Fixed4 o);
    friend Fixed4 operator+(Fixed4 a, Fixed4 b) { return a += b; }
    friend Fixed4 operator-(Fixed4 a, Fixed4 b) { return a -= b; }
    friend Fixed4 operator*(Fixed4 a, Fixed4 b);
    // Division by zero throws std::domain_error.
    friend Fixed4 operator/(Fixed4 a, Fixed4 b);
    // a x b / c rounded to `decimals` in one step, with no rounding of a x b
    // first: a share of a value (value x part / whole) to the cent.
    static Fixed4 mulDiv(Fixed4 a, Fixed4 b, Fixed4 c, int decimals);
    friend constexpr bool operator==(Fixed4, Fixed4) = default;
    friend constexpr auto operator<=>(Fixed4, Fixed4) = default;

private:
    std::int64_t m_raw = 0;
};

} // namespace stok

Q_DECLARE_METATYPE(stok::Fixed4)
