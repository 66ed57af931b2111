#pragma once

#include "shell/messages.h"

namespace stok {

// The message boxes the user sees: one per message, over the active window,
// run through the dialog runner like every other modal dialog.
class QtMessages final : public Messages
{
public:
    void show(Icon icon, const QString &text, const QString &caption) override;
    bool ask(const QString &text, const QString &caption, Icon icon) override;
};

} // namespace stok
