#pragma once

namespace stok {

// Every window family adds its windows to the registry: the program does it
// once at start, and the test of the menu holds every menu row to them.
void registerWindowFamilies();

} // namespace stok
