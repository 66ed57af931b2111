#pragma once

#include "reports/layouts/periodreports.h"

namespace stok::reports {

// The sales orders saved over a customer's credit limit by a user who may
// exceed it (sp_reportPlafondLewat, menu entry 47), as a report of a period
// without code ranges: the report window shows only the period.
const PeriodReport &creditOverrides();

// One line per recorded override, oldest first: when, who, the customer, the
// order, the limit and by how much it was exceeded; the total of the latter.
Layout creditOverrideLayout(const QString &firmName, const QDate &from, const QDate &to);

Report creditOverrideReport(Database &db, const PeriodRequest &request);

// "laporan-melebihi-plafond --from DATE --to DATE".
void registerCreditOverrideReport(ReportRegistry &registry);

} // namespace stok::reports
