#pragma once

#include <QDialog>

#include <functional>

namespace stok {

// Every modal dialog (browse, edit dialogs, preview, report windows) is run
// through here, so tests can drive it instead of entering a nested event loop.
class DialogRunner final
{
public:
    using Hook = std::function<int(QDialog &)>;

    static int exec(QDialog &dialog);
    // Tests install a hook that scripts the dialog and returns its result;
    // an empty hook restores QDialog::exec.
    static void setHook(Hook hook);
};

} // namespace stok
