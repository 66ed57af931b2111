#pragma once

#include "reports/engine/registry.h"

namespace stok::reports {

QString masterBarangTitle();

// The printed list of base goods over the goods list's rows (data::goodsList:
// each item with its group and subgroup).
Layout masterBarangLayout(const QString &firmName);

// Arguments: an optional sort column, one of KodeBrg, namaBrg, namagrp,
// namasubgrp, hrgbeli_1, hrgjual_1 (the choices of the print dialog).
Report masterBarangReport(Database &db, const QStringList &args);
// Its one optional argument: the column to sort by.
std::vector<ReportArgument> masterBarangArguments();

} // namespace stok::reports
