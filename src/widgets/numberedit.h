#pragma once

#include "core/fixed4.h"

#include <QLineEdit>

namespace stok::widgets {

// A number field: digits with thousands separators and a fixed number of
// decimals, right-aligned; what cannot be read counts as 0.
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
};

} // namespace stok::widgets
