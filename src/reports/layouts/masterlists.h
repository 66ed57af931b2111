#pragma once

#include "reports/engine/registry.h"

namespace stok::reports {

// The printed lists of the master lists other than goods.
enum class MasterList { Group, SubGroup, Customer, Supplier, Controller };

QString masterListTitle(MasterList list);

// The printed list over rows of the list's table (`Select * from dbGroup`...).
Layout masterListLayout(MasterList list, const QString &firmName);

// The whole list in code order, as its window lists it when it opens.
Report masterListReport(MasterList list, Database &db);

// Adds master-group, master-subgroup, master-customer, master-supplier and
// master-controller.
void registerMasterLists(ReportRegistry &registry);

} // namespace stok::reports
