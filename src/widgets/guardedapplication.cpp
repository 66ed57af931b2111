#include "widgets/guardedapplication.h"

#include "widgets/barrier.h"

#include <QDebug>

namespace stok::widgets {

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        report(&e, receiver, event);
    } catch (...) {
        report(nullptr, receiver, event);
    }
    return false;
}

void GuardedApplication::report(const std::exception *error, QObject *receiver, QEvent *event)
{
    const QString text = errorText(error, tr("Proses"));
    qCritical("uncaught exception at %s (event %d): %s",
              receiver ? receiver->metaObject()->className() : "?", int(event->type()),
              qPrintable(text));
    if (m_messages)
        m_messages->error(text);
}

} // namespace stok::widgets
