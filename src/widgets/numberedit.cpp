#include "widgets/numberedit.h"

#include "core/format.h"

#include <QRegularExpressionValidator>

namespace stok::widgets {

NumberEdit::NumberEdit(int decimals, QWidget *parent)
    : QLineEdit(parent)
    , m_decimals(decimals)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]*)?")), this));
    setValue(Fixed4());
}

Fixed4 NumberEdit::value() const
{
    return Fixed4::parse(text().trimmed()).value_or(Fixed4());
}

void NumberEdit::setValue(Fixed4 value)
{
    const QString pattern = m_decimals > 0 ? QStringLiteral(",0.00") : QStringLiteral(",0");
    setText(format::number(value.rounded(m_decimals), pattern));
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    // The typed number is shown with separators; more decimals than the
    // field shows stay as typed, so nothing is rounded behind the user's back.
    const Fixed4 typed = value();
    if (!isReadOnly() && typed.rounded(m_decimals) == typed)
        setValue(typed);
    QLineEdit::focusOutEvent(event);
}

} // namespace stok::widgets
