#include "widgets/numberedit.h"

#include "core/format.h"

#include <QValidator>

#include <stdexcept>

namespace stok::widgets {

namespace {

// Whatever a field shows holds at most the database's two decimals.
constexpr int kShownDecimals = 2;

// Lets through only what a number can be made of; whether it reads is
// decided when the field is left or saved.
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

std::optional<Fixed4> NumberEdit::typedValue() const
{
    const QString typed = text().trimmed();
    if (typed.isEmpty())
        return Fixed4();
    return format::parseNumber(typed);
}

Fixed4 NumberEdit::value() const
{
    const std::optional<Fixed4> typed = typedValue();
    if (!typed)
        throw std::invalid_argument(refusal().toStdString());
    return *typed;
}

void NumberEdit::setValue(Fixed4 value)
{
    setText(format::number(value, m_decimals > 0 ? u",0.00" : u",0"));
}

QString NumberEdit::refusal()
{
    return tr("Gunakan format %1").arg(format::number(Fixed4::fromRaw(1234'5000), u",0.00"));
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    // A number is shown again with separators; more decimals than a field
    // shows stay as typed, so nothing is rounded behind the user's back. A
    // text that does not read stays as it is, for the user to mend.
    const std::optional<Fixed4> typed = typedValue();
    if (typed && !isReadOnly() && typed->rounded(kShownDecimals) == *typed)
        setValue(*typed);
    QLineEdit::focusOutEvent(event);
}

bool numbersRead(const QList<NumberEdit *> &fields, Messages &messages)
{
    for (NumberEdit *field : fields) {
        if (!field || field->reads())
            continue;
        messages.warning(NumberEdit::refusal());
        field->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace stok::widgets
