#include "widgets/dateedit.h"

#include "core/daterange.h"
#include "shell/messages.h"
#include "widgets/fieldexit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>

namespace stok::widgets {

namespace {

const QString kPattern = QStringLiteral("dd/MM/yyyy");

} // namespace

DateEdit::DateEdit(Messages &messages, FieldExit *exits, QWidget *parent)
    : QLineEdit(parent)
    , m_messages(messages)
{
    // Every digit has its place and the slashes stand: nothing is clamped
    // while the day, month and year are typed one after the other.
    setInputMask(QStringLiteral("99/99/9999;_"));
    QAction *calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), TrailingPosition);
    calendar->setToolTip(tr("Kalender (Alt+Down)"));
    connect(calendar, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textChanged, this, [this] {
        const QDate read = date();
        if (read.isValid() && read != m_read) {
            m_read = read;
            Q_EMIT dateChanged(read);
        }
    });
    if (exits)
        exits->watch(this, [this] { return checkDate(); });
}

QDate DateEdit::date() const
{
    return QDate::fromString(text(), kPattern);
}

void DateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(kPattern) : QString());
}

bool DateEdit::checkDate()
{
    if (date().isValid())
        return true;
    refuse(invalidDateText());
    return false;
}

bool DateEdit::checkPeriod(DateEdit *first, DateEdit *last)
{
    if (!first->checkDate() || !last->checkDate())
        return false;
    if (const std::optional<QString> fault = periodFault(first->date(), last->date())) {
        last->refuse(*fault);
        return false;
    }
    return true;
}

void DateEdit::refuse(const QString &text)
{
    m_messages.warning(text);
    setFocus(Qt::OtherFocusReason);
}

void DateEdit::showCalendar()
{
    auto *calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    if (date().isValid())
        calendar->setSelectedDate(date());
    const auto choose = [this, calendar](QDate day) {
        setDate(day);
        calendar->close();
    };
    connect(calendar, &QCalendarWidget::activated, this, choose);
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The mask has no room to insert: however the keyboard or the program
    // brings the caret here, typing starts over the day.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        setCursorPosition(0);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Down && modifiers == Qt::AltModifier) ||
        (key == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        showCalendar();
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::NoModifier) {
        // A day at a time, from a date that reads; the caret stays where it was.
        if (const QDate read = date(); read.isValid()) {
            const int caret = cursorPosition();
            setDate(read.addDays(key == Qt::Key_Up ? 1 : -1));
            setCursorPosition(caret);
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace stok::widgets
