#pragma once

#include <QWidget>

namespace stok {

// Stands in for a window that is not built yet: its caption is the one of the
// access-code table, and it says so plainly.
class PlaceholderWindow final : public QWidget
{
    Q_OBJECT
public:
    PlaceholderWindow(int access, const QString &className, const QString &caption,
                      QWidget *parent = nullptr);

    static QString notBuiltText() { return tr("Jendela ini belum dibuat."); }
};

} // namespace stok
