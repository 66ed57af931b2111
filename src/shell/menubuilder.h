#pragma once

#include "database/rowset.h"

#include <QString>

#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

namespace stok {

// The menu bar of one user, built from that user's dbFlMenu rows in L1 order.
struct BuiltMenu
{
    QMenuBar *bar = nullptr;
    // The level-0 item captioned exactly "Window", if any: it lists the open
    // child windows.
    QMenu *windowMenu = nullptr;
};

// Rows need the columns L0, Caption, Access and HasAccess. An entry of level
// 1 to 5 calls `choose` with its access code. Rows of a level above 5, and
// rows whose parent row was not created (missing, or without access), are
// skipped.
BuiltMenu buildMenuBar(const RowSet &rows, QWidget *owner,
                       const std::function<void(int access)> &choose);

// What an entry's caption becomes: "-" stays a separator, anything else is
// translated into the program's language and gets nine trailing blanks.
QString entryCaption(const QString &caption);

} // namespace stok
