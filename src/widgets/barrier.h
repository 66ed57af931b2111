#pragma once

#include "shell/messages.h"

#include <QString>

#include <exception>

namespace stok {

// What the user is told about a failure: the reason the exception gives (the
// database's own text for a DatabaseError), or, when it gives none, a
// sentence naming what failed.
QString errorText(const std::exception *error, const QString &what);

// The barrier every slot, lambda connected to a signal, event filter and
// model refill puts around its work: `work` runs, and an exception of any
// kind reaches the user as an error box instead of the event loop. `what`
// names the work for the box when the exception has no text. False when it
// failed.
template <class Work> bool guarded(Messages &messages, Work &&work, const QString &what = {})
{
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        messages.error(errorText(&e, what));
    } catch (...) {
        messages.error(errorText(nullptr, what));
    }
    return false;
}

} // namespace stok
