#include "shell/dialogrunner.h"

#include <QPointer>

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
    // Without a window manager to hand the focus back, the owner would stay
    // inactive: focus moved inside it would send no focus events, and fields
    // would skip their checks. The owner is taken first: a dialog that
    // deletes itself on close is gone when exec() returns.
    const QPointer<QWidget> owner =
        dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner)
        owner->activateWindow();
    return result;
}

void DialogRunner::setHook(Hook h)
{
    hook() = std::move(h);
}

} // namespace stok
