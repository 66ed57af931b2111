#pragma once

#include "shell/messages.h"

#include <QObject>
#include <QString>

#include <concepts>
#include <exception>
#include <utility>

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

// A slot behind the barrier: `work` runs inside guarded() with as many of
// the signal's arguments as it takes.
template <class Work> struct GuardedSlot
{
    Messages *messages;
    Work work;
    QString what;

    template <class... Args>
    requires std::invocable<Work &, Args...>
    void operator()(Args &&...args)
    {
        guarded(
            *messages, [&] { work(std::forward<Args>(args)...); }, what);
    }
};

// connect() with the slot behind the barrier: an exception `work` throws
// reaches the user as an error box naming `what`.
template <class Sender, class Signal, class Work>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, const QObject *context,
                                       Messages &messages, Work work, const QString &what = {})
{
    return QObject::connect(sender, signal, context,
                            GuardedSlot<Work>{&messages, std::move(work), what});
}

} // namespace stok
