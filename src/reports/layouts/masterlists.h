#pragma once

#include "data/reportsdata.h"
#include "reports/engine/registry.h"

namespace stok::reports {

// The printed lists of the master lists other than goods.
using data::MasterList;

QString masterListTitle(MasterList list);

// The printed list over the list's rows (data::masterList).
Layout masterListLayout(MasterList list, const QString &firmName);

// The whole list in code order, as its window lists it when it opens.
Report masterListReport(MasterList list, Database &db);

// Adds master-group, master-subgroup, master-customer, master-supplier and
// master-controller.
void registerMasterLists(ReportRegistry &registry);

} // namespace stok::reports
