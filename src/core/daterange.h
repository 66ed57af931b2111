#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace stok {

// "Tanggal tidak valid !": a typed date that is no day of the calendar.
QString invalidDateText();

// What is wrong with a period given by its first and last day, in the words
// the windows show and stokctl prints: a day that is no date, or a last day
// before the first. Nothing when the period can be reported.
std::optional<QString> periodFault(const QDate &first, const QDate &last);

// Throws std::invalid_argument with that text when the period has a fault,
// so no report is printed empty over a period that runs backwards.
void requirePeriod(const QDate &first, const QDate &last);

} // namespace stok
