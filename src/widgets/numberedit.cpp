#include "widgets/numberedit.h"

#include "core/format.h"

#include <QApplication>
#include <QValidator>

namespace stok::widgets {

namespace {

// Lets through only what a number can be made of; whether the groups stand
// right is decided when the field is left.
class NumberValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        const format::Separators s = format::separatorsOf();
        for (const QChar c : std::as_const(input)) {
            if (!c.isDigit() && !s.decimal.contains(c) && !s.group.contains(c) &&
                !s.minus.contains(c) && c != u'-' &&
                !(c.isSpace() && !s.group.isEmpty() && s.group.front().isSpace()))
                return Invalid;
        }
        return input.trimmed().isEmpty() || format::parseNumber(input.trimmed()) ? Acceptable
                                                                                 : Intermediate;
    }
};

} // namespace

NumberEdit::NumberEdit(int decimals, QWidget *parent)
    : QLineEdit(parent)
    , m_decimals(decimals)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(this));
    setValue(Fixed4());
}

Fixed4 NumberEdit::value() const
{
    const QString typed = text().trimmed();
    if (typed.isEmpty())
        return Fixed4();
    return format::parseNumber(typed).value_or(m_value);
}

void NumberEdit::setValue(Fixed4 value)
{
    m_value = value;
    const QString pattern = m_decimals > 0 ? QStringLiteral(",0.00") : QStringLiteral(",0");
    setText(format::number(value.rounded(m_decimals), pattern));
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    // The typed number is shown with separators; more decimals than the
    // field shows stay as typed, so nothing is rounded behind the user's back.
    const QString text = this->text().trimmed();
    const std::optional<Fixed4> typed =
        text.isEmpty() ? std::optional(Fixed4()) : format::parseNumber(text);
    if (!typed) {
        QApplication::beep();
        setValue(m_value);
    } else if (!isReadOnly() && typed->rounded(m_decimals) == *typed) {
        setValue(*typed);
    } else {
        m_value = *typed;
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace stok::widgets
