#pragma once

#include "shell/messages.h"

#include <QString>
#include <QWidget>

#include <exception>

namespace stok {

// Enter in an edit, a spin box, a check box, a combo or a list of the form
// moves to the next field, as Tab would; buttons keep Enter for a click.
void enterMovesFocus(QWidget *form);

// Puts a top-level window in the middle of the screen it is on.
void centreOnScreen(QWidget *window);

// Runs `work`; a database or other error reaches the user as its own message
// instead of escaping into the event loop. False when it failed.
template <class Work> bool guarded(Messages &messages, Work &&work)
{
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        messages.error(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace stok
