#pragma once

#include "core/fixed4.h"

#include <QLineEdit>

namespace stok::widgets {

// A number field in the program's number locale: digits with group
// separators and a fixed number of decimals, right-aligned. A text that is
// not a number there (a group separator in the wrong place) is refused:
// leaving the field puts back the last number it held.
class NumberEdit final : public QLineEdit
{
    Q_OBJECT

public:
    // Shows 0 or 2 decimals.
    explicit NumberEdit(int decimals = 2, QWidget *parent = nullptr);

    Fixed4 value() const;
    void setValue(Fixed4 value);
    int decimals() const { return m_decimals; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_decimals;
    Fixed4 m_value; // the last number the field held
};

} // namespace stok::widgets
