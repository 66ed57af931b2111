#pragma once

#include "core/fixed4.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <QList>

#include <optional>

namespace stok::widgets {

// A number field in the program's number locale: digits with group
// separators and 0 or 2 decimals, right-aligned. A text that does not read
// as a number there stays as typed and is refused, never read as another
// number: leaving the field (FieldExit) and every save tell the user the
// form a number takes and keep the caret in it.
class NumberEdit final : public QLineEdit
{
    Q_OBJECT

public:
    // Shows 0 or 2 decimals; a field of 0 still shows the fraction a value has.
    explicit NumberEdit(int decimals = 2, QWidget *parent = nullptr);

    // The number the text reads as (an empty text is 0); nothing while it is
    // not a number in the number locale.
    std::optional<Fixed4> typedValue() const;
    bool reads() const { return typedValue().has_value(); }
    // The number the text reads as. A text that does not read throws
    // std::invalid_argument with refusal(), so a save that did not ask
    // reads() first fails with the right message instead of saving another
    // number.
    Fixed4 value() const;
    void setValue(Fixed4 value);
    int decimals() const { return m_decimals; }

    // What a text that does not read is answered with: "Gunakan format "
    // and 1234.5 written in the number locale ("1.234,50" in Indonesian).
    static QString refusal();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_decimals;
};

// The first of `fields` (null ones skipped) whose text does not read is
// refused: the user is told refusal() and the caret goes back into it. True
// when every field reads.
bool numbersRead(const QList<NumberEdit *> &fields, Messages &messages);

} // namespace stok::widgets
