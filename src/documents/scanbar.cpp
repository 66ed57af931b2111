/*
 * Implements the scan-mode strip: a check box whose state is stored per user and window, and a
 * label beside it that reports the last scan. setOn changes the box, stores the mode and emits
 * switched. The other methods only rewrite the label, and refuse also beeps.
 */
#include "documents/scanbar.h"

#include "core/usersettings.h"
#include "widgets/barrier.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace stok::documents {

ScanBar::ScanBar(Env &env, const QString &window, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
    , m_window(window)
    , m_box(new QCheckBox(tr("Mode Scan"), this))
    , m_info(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_box->setObjectName(QStringLiteral("CheckScan"));
    m_box->setToolTip(tr("Mode Scan (F8)"));
    // NoFocus keeps a mouse click on the box from moving the caret away from the field the scanner
    // types into.
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->setChecked(scanMode(m_env.session.userName, m_window));
    m_info->setObjectName(QStringLiteral("LScan"));
    layout->addWidget(m_box);
    layout->addWidget(m_info, 1);
    // This connects to clicked rather than toggled, so setOn's own setChecked does not call setOn
    // again.
    connect(m_box, &QCheckBox::clicked, this, &ScanBar::setOn);
}

bool ScanBar::isOn() const
{
    return m_box->isChecked();
}

void ScanBar::setOn(bool on)
{
    m_box->setChecked(on);
    m_info->clear();
    guarded(m_env.messages, [&] { setScanMode(m_env.session.userName, m_window, on); });
    Q_EMIT switched(on);
}

void ScanBar::unknown(const QString &code)
{
    refuse(tr("Kode %1 tidak dikenal !").arg(code));
}

void ScanBar::refuse(const QString &text)
{
    QApplication::beep();
    m_info->setText(text);
}

void ScanBar::counted(const QString &item, const QString &quantity, const QString &unit)
{
    m_info->setText(QStringLiteral("%1: %2 %3").arg(item, quantity, unit));
}

void ScanBar::clear()
{
    m_info->clear();
}

} // namespace stok::documents
