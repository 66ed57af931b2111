#include "widgets/formkeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace stok {

namespace {

class EnterFilter final : public QObject
{
public:
    EnterFilter(QWidget *form)
        : QObject(form)
        , m_form(form)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (qobject_cast<QPushButton *>(watched))
            return false;
        // The window moves the focus on from its current focus widget, as for Tab.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(m_form->window(), &tab);
        return true;
    }

private:
    QWidget *m_form;
};

bool takesEnter(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
           qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w) ||
           (qobject_cast<QAbstractButton *>(w) && !qobject_cast<QPushButton *>(w));
}

} // namespace

void enterMovesFocus(QWidget *form)
{
    auto *filter = new EnterFilter(form);
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // A spin box's own line edit is reached through the spin box.
        if (takesEnter(w) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            w->installEventFilter(filter);
    }
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace stok
