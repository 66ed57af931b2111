#pragma once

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

} // namespace stok::test
