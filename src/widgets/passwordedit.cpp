#include "widgets/passwordedit.h"

#include <QLineEdit>

namespace stok {

void useStarForPassword(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace stok
