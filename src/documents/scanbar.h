#pragma once

#include "shell/routines.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace stok::documents {

// The scan mode of a window that takes goods: the box "Mode Scan" (F8 in
// the window) and, beside it, what the last scan did. A scanner types the
// code and Enter; the box never takes the caret from where the scans go.
class ScanBar final : public QWidget
{
    Q_OBJECT

public:
    // In the mode the session's user last left the window `window` (its
    // class name) in.
    ScanBar(Env &env, const QString &window, QWidget *parent);

    bool isOn() const;
    // Remembered for the user; says `switched`.
    void setOn(bool on);
    // A code that names nothing the window takes.
    void unknown(const QString &code);
    // A scan the window turns away, with its reason: a beep and the reason
    // beside the box, no message box, which would take the next scan's Enter.
    void refuse(const QString &text);
    // The line or row a scan went into: the item, its quantity now, the unit.
    void counted(const QString &item, const QString &quantity, const QString &unit);
    void clear();

Q_SIGNALS:
    void switched(bool on);

private:
    Env &m_env;
    QString m_window;
    QCheckBox *m_box;
    QLabel *m_info;
};

} // namespace stok::documents
