#pragma once

class QLineEdit;

namespace stok {

// Codes are typed in upper case: what is typed is upper-cased as it comes.
void keepUpperCase(QLineEdit *edit);

} // namespace stok
