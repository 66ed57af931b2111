#include "shell/dialogrunner.h"

namespace stok {

namespace {
DialogRunner::Hook &hook()
{
    static DialogRunner::Hook h;
    return h;
}
} // namespace

int DialogRunner::exec(QDialog &dialog)
{
    if (hook())
        return hook()(dialog);
    const int result = dialog.exec();
    // Without a window manager to hand the focus back, the owner would stay
    // inactive: focus moved inside it would send no focus events, and fields
    // would skip their checks.
    if (QWidget *owner = dialog.parentWidget())
        owner->window()->activateWindow();
    return result;
}

void DialogRunner::setHook(Hook h)
{
    hook() = std::move(h);
}

} // namespace stok
