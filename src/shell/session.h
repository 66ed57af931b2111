#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace stok {

// The login context every window reads: who works, in which month and year,
// and the firm's configuration texts read at start-up.
struct Session
{
    QString userName;
    QString workingMonth; // "01".."12"
    QString workingYear;  // four digits
    QDate periodStart;
    std::array<QString, 5> firmTexts; // koneksi0..koneksi4; koneksi1 is the firm's name
};

} // namespace stok
