#include "widgets/uppercase.h"

#include <QLineEdit>

namespace stok {

namespace {

const char *const kAsIs = "stokTypedAsIs";

} // namespace

void keepUpperCase(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        if (edit->property(kAsIs).toBool())
            return;
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

void typeAsIs(QLineEdit *edit, bool asIs)
{
    edit->setProperty(kAsIs, asIs);
}

} // namespace stok
