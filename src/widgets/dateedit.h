#pragma once

#include <QDate>
#include <QLineEdit>

namespace stok {
class Messages;
}

namespace stok::widgets {

class FieldExit;

// A date typed as dd/MM/yyyy into a fixed mask. What is typed stays as it
// was typed until the field is left: "31/02/2026" is not moved to another
// day but refused there with "Tanggal tidak valid !", and the caret stays.
// Typing overwrites from the caret, which the keyboard brings to the day;
// Up and Down step the date by a day; Alt+Down or F4 opens a calendar.
class DateEdit final : public QLineEdit
{
    Q_OBJECT

public:
    // With `exits`, leaving the field with a text that is no date is refused.
    DateEdit(Messages &messages, FieldExit *exits, QWidget *parent = nullptr);

    // The date the text reads; an invalid date while it reads none.
    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate &date);

    // True when the text reads as a date; otherwise says so and takes the
    // caret back. Whatever reads the date for a save or a run asks first.
    bool checkDate();
    // Both fields read as dates and `last` is not before `first`; otherwise
    // says which and takes the caret to the field at fault.
    static bool checkPeriod(DateEdit *first, DateEdit *last);

    // Alt+Down, F4: a calendar under the field; the day chosen fills it.
    void showCalendar();

Q_SIGNALS:
    // The text came to read another date, typed or set.
    void dateChanged(const QDate &date);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refuse(const QString &text);

    Messages &m_messages;
    QDate m_read; // the last date the text read
};

} // namespace stok::widgets
