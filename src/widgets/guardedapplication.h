#pragma once

#include "shell/messages.h"

#include <QApplication>

namespace stok::widgets {

// The desktop program's application object and the last guard: an exception
// that got past every barrier is logged and shown as an error, and the event
// that raised it counts as not handled, instead of ending the program.
class GuardedApplication final : public QApplication
{
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    // Where the error goes; without one it is only logged.
    void setMessages(Messages *messages) { m_messages = messages; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void report(const std::exception *error, QObject *receiver, QEvent *event);

    Messages *m_messages = nullptr;
};

} // namespace stok::widgets
