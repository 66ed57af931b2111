#pragma once

#include "reports/engine/registry.h"

namespace stok::reports {

QString masterBarangTitle();

// The printed list of base goods over rows of the goods list statement
// (dbBarang joined with dbgroup and dbsubgroup).
Layout masterBarangLayout(const QString &firmName);

// Arguments: an optional sort column, one of KodeBrg, namaBrg, namagrp,
// namasubgrp, hrgbeli_1, hrgjual_1 (the choices of the print dialog).
Report masterBarangReport(Database &db, const QStringList &args);
// Its one optional argument: the column to sort by.
std::vector<ReportArgument> masterBarangArguments();

} // namespace stok::reports
