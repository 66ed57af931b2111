#pragma once

class QLineEdit;

namespace stok {

// Shows each typed character as "*" in a password field.
void useStarForPassword(QLineEdit *edit);

} // namespace stok
