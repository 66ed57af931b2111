#pragma once

#include "shell/messages.h"

#include <QHash>
#include <QObject>

#include <functional>

class QWidget;

namespace stok::widgets {

// The program's one rule for a field's exit checks. A field is entered when
// it gets the focus. Its check runs when the user leaves it normally: Tab,
// Shift+Tab, Enter (which moves on as Tab), a click elsewhere, or a label's
// Alt+letter that takes the caret to another field. Nothing else runs it:
// Escape in the field drops the pending check (the field counts as entered
// again the next time it gets the focus), a button's Alt+letter that saves
// or cancels presses the button without checking, and focus the program
// moves (after a failed check, on opening or closing the form) or that
// another window takes (a message box, a pop-up) is not leaving. A check
// that fails puts the caret back into its field. Checks never run inside
// one another, and an error a check throws reaches the user through
// `Messages` and counts as a failed check. A number field (NumberEdit) whose
// text does not read as a number fails before its own check runs.
class FieldExit final : public QObject
{
    Q_OBJECT

public:
    FieldExit(Messages &messages, QObject *parent);

    // `check` runs when the user leaves `field`; false keeps the caret there.
    void watch(QWidget *field, std::function<bool()> check);
    // Every editable number field under `form` not watched yet refuses, when
    // left, a text that does not read as a number.
    void watchNumbers(QWidget *form);
    // No check runs any more (the form is closing).
    void stop() { m_stopped = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        std::function<bool()> check;
        bool entered = false;
    };
    void leave(QWidget *field, Field &entry);

    Messages &m_messages;
    QHash<QObject *, Field> m_fields;
    bool m_checking = false;
    bool m_stopped = false;
};

} // namespace stok::widgets
