/*
 * Closes child windows through their MDI frame and turns a plain Escape key press into that close.
 */
#include "widgets/closewindow.h"

#include <QKeyEvent>
#include <QMdiSubWindow>

namespace stok::widgets {

bool closeWindow(QWidget *window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return frame->close();
    return window->close();
}

bool isPlainEscape(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

bool closeOnEscape(QWidget *window, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isPlainEscape(static_cast<QKeyEvent *>(event)))
        return false;
    // The event is consumed and true returned even when the window refuses to close.
    closeWindow(window);
    return true;
}

} // namespace stok::widgets
