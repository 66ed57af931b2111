#pragma once

#include <QWidget>

namespace stok {

// Enter in an edit, a spin box, a check box, a combo or a list of the form
// moves to the next field, as Tab would; buttons keep Enter for a click.
void enterMovesFocus(QWidget *form);

// Puts a top-level window in the middle of the screen it is on.
void centreOnScreen(QWidget *window);

} // namespace stok
