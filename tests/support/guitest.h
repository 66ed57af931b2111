#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Driving widgets offscreen: a shown window that has the keyboard, and where
// the keyboard is.
namespace stok::test {

inline void activate(QWidget *w)
{
    w->show();
    w->activateWindow();
    // A dialog counts as active with its parent; wait for the dialog itself.
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
}

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

inline QString focusName()
{
    return focused() ? focused()->objectName() : QString();
}

// A key pressed, or a text typed, where the keyboard is.
inline void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), Qt::Key(k), modifiers);
}

inline void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

// Alt+letter typed at `at`: the button it names shows itself pressed and
// clicks a moment later; waits for the click.
inline void altKey(QWidget *at, Qt::Key letter, QAbstractButton *button)
{
    QTest::keyClick(at, letter, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([button] { return !button->isDown(); }));
}

// Alt+letter typed where the keyboard is: whichever button it names clicks
// a moment later; waits until no button of the window is held down.
inline void mnemonic(int k)
{
    QPointer<QWidget> window = focused()->window();
    key(k, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] {
        if (!window)
            return true;
        const auto buttons = window->findChildren<QAbstractButton *>();
        return std::none_of(buttons.begin(), buttons.end(),
                            [](QAbstractButton *b) { return b->isDown(); });
    }));
}

} // namespace stok::test
