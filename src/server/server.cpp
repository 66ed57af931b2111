/*
 * Calls each registration function that families() lists, once per process however often it is
 * called.
 */
#include "server/server.h"

#include "server/families.h"

#include <QtGlobal>

namespace stok::server {

void registerProcedures()
{
    // A function-local static runs its initializer once, even with concurrent callers, so later
    // calls register nothing again.
    static const bool done = [] {
        for (const auto reg : families())
            reg();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace stok::server
