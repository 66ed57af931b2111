#pragma once

namespace stok {

// Applies the user's settings file to the running program: the number and
// date format (`format/locale`, `format/currency`). Both programs call it once
// at start, before any window or report exists, so the screens, the printed
// documents and stokctl's reports agree.
void applyUserSettings();

} // namespace stok
