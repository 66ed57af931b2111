#include "widgets/fieldexit.h"

#include "widgets/barrier.h"
#include "widgets/numberedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace stok::widgets {

namespace {

// Whether the focus left the way a user leaves a field.
bool leftNormally(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
        return true;
    case Qt::ShortcutFocusReason:
        // A label's mnemonic moves to a field; a button's presses the button.
        return !qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    default:
        return false;
    }
}

} // namespace

FieldExit::FieldExit(Messages &messages, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
{}

void FieldExit::watch(QWidget *field, std::function<bool()> check)
{
    m_fields.insert(field, Field{std::move(check), field->hasFocus()});
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this](QObject *gone) { m_fields.remove(gone); });
}

void FieldExit::watchNumbers(QWidget *form)
{
    for (NumberEdit *number : form->findChildren<NumberEdit *>()) {
        if (!number->isReadOnly() && !m_fields.contains(number))
            watch(number, [] { return true; });
    }
}

bool FieldExit::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = m_fields.find(watched);
    if (it == m_fields.end())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        it->entered = true;
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            it->entered = false;
        break;
    case QEvent::FocusOut:
        if (leftNormally(static_cast<QFocusEvent *>(event)->reason()))
            leave(static_cast<QWidget *>(watched), *it);
        break;
    default:
        break;
    }
    return false;
}

void FieldExit::leave(QWidget *field, Field &entry)
{
    if (!entry.entered || m_checking || m_stopped || !field->isVisible())
        return;
    entry.entered = false;
    // A copy: the check may show messages and move the focus, which reaches this filter.
    const std::function<bool()> check = entry.check;
    m_checking = true;
    bool passed = false;
    // A number that does not read is refused before the field's own check.
    auto *number = qobject_cast<NumberEdit *>(field);
    if (!number || numbersRead({number}, m_messages))
        guarded(
            m_messages, [&] { passed = check(); }, tr("Pemeriksaan isian"));
    if (!passed)
        field->setFocus(Qt::OtherFocusReason);
    m_checking = false;
}

} // namespace stok::widgets
