#pragma once

#include <QString>

namespace stok {

// What the windows may ask of the main window without knowing its class:
// the administration dialogs reach it through their parent.
class ShellHost
{
public:
    virtual ~ShellHost() = default;
    // The working-period panel of the status bar.
    virtual void showPeriode(const QString &text) = 0;
    // Closes every child window at once, without the questions they ask
    // when the user closes them.
    virtual void closeChildWindows() = 0;
};

} // namespace stok
