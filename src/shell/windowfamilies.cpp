/*
 * Calls each window family's registration function once, in the order the list gives; the list of
 * function pointers is the one place a family is named.
 */
#include "shell/windowfamilies.h"

#include "admin/admin.h"
#include "dashboard/dashboard.h"
#include "documents/documents.h"
#include "inquiry/inquiry.h"
#include "master/master.h"
#include "production/production.h"
#include "receivables/receivables.h"
#include "reports/window/reportwindow.h"

namespace stok {

void registerWindowFamilies()
{
    // A new family is one line.
    // clang-format off
    constexpr void (*families[])() = {
        &admin::registerWindows,
        &master::registerWindows,
        &documents::registerWindows,
        &reports::registerWindows,
        &inquiry::registerWindows,
        &production::registerWindows,
        &receivables::registerWindows,
        &dashboard::registerWindows,
    };
    // clang-format on
    for (const auto registerWindows : families)
        registerWindows();
}

} // namespace stok
