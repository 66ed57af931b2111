#pragma once

class QEvent;
class QKeyEvent;
class QWidget;

namespace stok::widgets {

// Closes a window and the MDI frame it sits in, if any (closing the widget
// alone would leave an empty frame). False when its close was refused.
bool closeWindow(QWidget *window);

// Escape without a modifier.
bool isPlainEscape(const QKeyEvent *key);

// The close-on-Escape rule of the child windows, for the key filter they put
// on themselves and every child: a key press of plain Escape closes `window`
// (closeWindow) and is consumed. True when it was that key.
bool closeOnEscape(QWidget *window, QEvent *event);

} // namespace stok::widgets
