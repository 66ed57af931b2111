#pragma once

#include "core/fixed4.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace stok::format {

// The locale numbers are shown and typed in. Set once at start, before any
// window exists (until then the system's locale). The C/POSIX locale counts
// as English (54,000.00); Indonesian shows 54.000,00.
QLocale numberLocale();
void setNumberLocale(const QLocale &locale);
// The locale the settings key `format/locale` names: a locale name such as
// "id_ID" or "en_US"; "system" is the system's locale. Empty (no setting) is
// Indonesian, the firm's own format, whatever the workstation's language.
QLocale numberLocaleFromSetting(const QString &value);
// Sets the number locale from `format/locale` of the program's settings file.
void loadNumberLocale();

// The separators numbers are written with in a locale.
struct Separators
{
    QString decimal;
    QString group;
    QString minus;
};
Separators separatorsOf(const QLocale &locale = numberLocale());

// Number patterns of the windows and reports: ",0.00" (grouped thousands, two
// decimals), ",0." and ",0" (grouped thousands, no decimals), "0.00", "0";
// shown with the locale's separators. A pattern without decimals never hides
// a fraction: a whole value shows none, any other the decimals it has up to
// the database's two (1.5 is "1,5" in Indonesian, 1.2345 is "1,23"), so what
// is shown adds up to what is stored.
QString number(Fixed4 value, QStringView pattern, const QLocale &locale = numberLocale());

// The sign written before an amount of money on the screen: the settings key
// `format/currency`, by default "Rp". money() writes the amount with two
// decimals right after it, the minus before it: "Rp1.234.567,89" in
// Indonesian, "-Rp250.00" in English. The printed documents keep their own
// forms.
QString currencySign();
void setCurrencySign(const QString &sign);
QString money(Fixed4 value, const QLocale &locale = numberLocale());

// Reads a number typed in `locale`: an optional sign, digits, at most one
// decimal separator and, if any, group separators between groups of exactly
// three digits. Anything else (a group separator in the wrong place, letters,
// an empty text, more than Fixed4 holds) gives nullopt. Decimals beyond four
// are rounded half to even.
std::optional<Fixed4> parseNumber(QStringView text, const QLocale &locale = numberLocale());

// Date patterns: "dd/mm/yyyy", "dd-mm-yyyy", "dd mmm yyyy", "dd-mmm-yyyy",
// "mm/yyyy"; "mmm" is the Indonesian short month name. dateTime adds
// "hh", "nn" (minutes) and "ss" after the date part: "dd-mm-yyyy, hh:nn".
QString date(const QDate &value, QStringView pattern);
QString dateTime(const QDateTime &value, QStringView pattern);

QString shortMonthName(int month);
QString longMonthName(int month);

} // namespace stok::format
