#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace stok {

// The login context every window reads: who works, in which month and year,
// and the firm's configuration texts read at start-up.
struct Session
{
    QString userAktif;
    QString bulanAktif; // "01".."12"
    QString tahunAktif; // four digits
    QDate tglAwalPeriode;
    std::array<QString, 5> koneksi; // koneksi0..koneksi4; koneksi1 is the firm's name
};

} // namespace stok
