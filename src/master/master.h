#pragma once

namespace stok::master {

// Installs the master list windows behind their access codes: groups (11),
// subgroups (12), base goods (13), customers (14), suppliers (15),
// controllers (19) and the composite goods (16, 17, 18).
void registerWindows();

} // namespace stok::master
