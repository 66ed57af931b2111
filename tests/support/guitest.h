#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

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
inline void key(int k)
{
    QTest::keyClick(focused(), Qt::Key(k));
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

} // namespace stok::test
