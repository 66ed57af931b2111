/*
 * Implements Messages with a QMessageBox built on the stack for each call. The box is parented to
 * the active window, captioned with the application's display name when no caption is given, and
 * run through DialogRunner::exec.
 */
#include "shell/qtmessages.h"

#include "shell/dialogrunner.h"

#include <QApplication>
#include <QMessageBox>

namespace stok {

namespace {

QMessageBox::Icon boxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::Information:
        return QMessageBox::Information;
    case Messages::Icon::Warning:
        return QMessageBox::Warning;
    case Messages::Icon::Question:
        return QMessageBox::Question;
    case Messages::Icon::Error:
    case Messages::Icon::Stop:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

QString boxCaption(const QString &caption)
{
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

} // namespace

void QtMessages::show(Icon icon, const QString &text, const QString &caption)
{
    QMessageBox box(boxIcon(icon), boxCaption(caption), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    DialogRunner::exec(box);
}

bool QtMessages::ask(const QString &text, const QString &caption, Icon icon)
{
    QMessageBox box(boxIcon(icon), boxCaption(caption), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    DialogRunner::exec(box);
    // Only a click on Yes answers true; closing the box by No or by Escape, which is mapped to No,
    // answers false.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

} // namespace stok
