#pragma once

#include <QString>

namespace stok {

// Applies the user's settings file to the running program: the number and
// date format (`format/locale`, `format/currency`) and the language of the
// texts (`ui/language`). Both programs call it once at start, after the
// application object and before any window or report exists, so the screens,
// the printed documents and stokctl's reports agree.
void applyUserSettings();

// The language of the texts: "id", the source texts, or the code of an
// embedded translation ("en"). Replaces the translation installed before;
// false (and the source texts) for a language without one.
bool setLanguage(const QString &code);

} // namespace stok
