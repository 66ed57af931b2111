/*
 * Builds the borderless login dialog: a framed title band over a grid with the name and password
 * fields, and a row with Ok and Batal. Ok accepts and Batal rejects. After exec returns, callers
 * read the entered name through namaUser and the password through kunci. A validator forces the
 * name into upper case, Enter moves between fields, and each time the dialog is shown it is
 * centred and the caret goes to the name field.
 */
#include "shell/logindialog.h"

#include "widgets/formkeys.h"
#include "widgets/passwordedit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace stok {

namespace {

// Forces whatever is typed or pasted into upper case.
class UpperCase final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // The input is rewritten in place and the answer is always Acceptable, so typed and pasted
        // text both show in upper case and no input is ever refused.
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TfrLogin::TfrLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_userName(new QLineEdit(this))
    , m_kunci(new QLineEdit(this))
    , m_ok(new QPushButton(tr("&Ok"), this))
    , m_cancel(new QPushButton(tr("&Batal"), this))
{
    setObjectName(QStringLiteral("frLogin"));
    setWindowTitle(tr("Login"));
    setFixedSize(264, 154);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setObjectName(QStringLiteral("loginFrame"));
    // The frame draws the border that the frameless window does not have, and the title label
    // inside it acts as the title bar.
    frame->setStyleSheet(
        QStringLiteral("#loginFrame { border: 1px solid #7f93ad; background: palette(window); }"));
    auto *title = new QLabel(tr("Login"), frame);
    title->setObjectName(QStringLiteral("titleBand"));
    title->setStyleSheet(QStringLiteral(
        "#titleBand { background: #2f6fb3; color: white; font-weight: bold; padding: 4px 8px; }"));

    m_userName->setObjectName(QStringLiteral("NamaUser"));
    // Limits the name to 20 characters, whether typed or pasted.
    m_userName->setMaxLength(20);
    m_userName->setValidator(new UpperCase(m_userName));
    m_kunci->setObjectName(QStringLiteral("KUNCI"));
    useStarForPassword(m_kunci);
    m_ok->setObjectName(QStringLiteral("BtnOk"));
    m_cancel->setObjectName(QStringLiteral("BtnBatal"));
    // Ok is not made the default button, so Enter in a field moves on through enterMovesFocus
    // rather than accepting the dialog.
    m_ok->setDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    auto *namaLabel = new QLabel(tr("Nama User"), frame);
    namaLabel->setBuddy(m_userName);
    auto *kunciLabel = new QLabel(tr("Password"), frame);
    kunciLabel->setBuddy(m_kunci);
    fields->addWidget(namaLabel, 0, 0);
    fields->addWidget(m_userName, 0, 1);
    fields->addWidget(kunciLabel, 1, 0);
    fields->addWidget(m_kunci, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(10, 6, 10, 8);
    inner->addLayout(fields);
    inner->addStretch();
    inner->addLayout(buttons);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->setSpacing(0);
    frameLayout->addWidget(title);
    frameLayout->addLayout(inner);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    // Tab runs from name to password, then Ok, then Batal; Enter in the fields follows the same
    // order.
    setTabOrder(m_userName, m_kunci);
    setTabOrder(m_kunci, m_ok);
    setTabOrder(m_ok, m_cancel);
    enterMovesFocus(this);
}

QString TfrLogin::namaUser() const
{
    return m_userName->text();
}

QString TfrLogin::kunci() const
{
    return m_kunci->text();
}

void TfrLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    // Focus is set after the base showEvent and the centring, on every show, so a dialog shown
    // again also starts in the name field.
    m_userName->setFocus(Qt::OtherFocusReason);
}

} // namespace stok
