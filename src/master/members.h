#pragma once

#include "master/masterlistwindow.h"

namespace stok::master {

// The lists whose windows are the master list window as it stands.
ListDescription groupList();      // TFrGroup
ListDescription subGroupList();   // TFrSGroup
ListDescription customerList();   // TFrCustomer
ListDescription supplierList();   // TFrSupplier
ListDescription controllerList(); // TFrController

} // namespace stok::master
