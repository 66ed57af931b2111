/*
 * Builds a plain widget for an access code that has no real window: a centred column with the
 * caption in large bold type, the not-built notice, and a greyed line with the class name and
 * code.
 */
#include "shell/placeholderwindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace stok {

PlaceholderWindow::PlaceholderWindow(int access, const QString &className, const QString &caption,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    setAutoFillBackground(true);

    auto *title = new QLabel(caption, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(notBuiltText(), this);
    text->setObjectName(QStringLiteral("notBuilt"));
    text->setAlignment(Qt::AlignCenter);
    auto *detail = new QLabel(tr("%1 \u00b7 kode akses %2").arg(className).arg(access), this);
    detail->setAlignment(Qt::AlignCenter);
    detail->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    // The stretches above and below keep the three labels together in the vertical middle.
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(detail);
    layout->addStretch();
}

} // namespace stok
