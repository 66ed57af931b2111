#pragma once

class QLineEdit;

namespace stok {

// Codes are typed in upper case: what is typed is upper-cased as it comes.
void keepUpperCase(QLineEdit *edit);
// Stops or resumes that for a while: a barcode scanned into a code field
// is matched exactly as the scanner typed it.
void typeAsIs(QLineEdit *edit, bool asIs);

} // namespace stok
