#include "shell/artwork.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

namespace stok {

namespace {

void drawCrate(QPainter &p, const QRectF &r, const QColor &colour)
{
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colour.lighter(115));
    fill.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(140), r.width() / 40));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.width() / 14, r.width() / 14);
    // The band across a crate's lid.
    const QRectF band(r.left() + r.width() * 0.42, r.top(), r.width() * 0.16, r.height() * 0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(colour.lighter(150));
    p.drawRect(band);
}

} // namespace

void drawLogo(QPainter &painter, const QRectF &box)
{
    const qreal side = qMin(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    const qreal w = side * 0.46;
    const qreal h = side * 0.40;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal bottom = square.bottom() - h;
    drawCrate(painter, QRectF(square.left() + side * 0.03, bottom, w, h), QColor(0x2f, 0x6f, 0xb3));
    drawCrate(painter, QRectF(square.right() - side * 0.03 - w, bottom, w, h),
              QColor(0x3c, 0x8d, 0x7a));
    drawCrate(painter, QRectF(square.center().x() - w / 2, bottom - h - side * 0.04, w, h),
              QColor(0xd9, 0x8c, 0x2b));
    painter.restore();
}

QIcon logoIcon()
{
    QIcon icon;
    for (const int side : {16, 32, 64}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        drawLogo(p, QRectF(0, 0, side, side));
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

QPixmap splashPicture(const QSize &size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, size.height());
    back.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
    back.setColorAt(1, QColor(0xe3, 0xea, 0xf3));
    p.fillRect(picture.rect(), back);
    p.setPen(QPen(QColor(0x9d, 0xae, 0xc4), 1));
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));

    const qreal logoSide = size.height() * 0.45;
    drawLogo(p, QRectF(size.width() * 0.08, (size.height() - logoSide) / 2, logoSide, logoSide));

    QFont title = p.font();
    title.setPixelSize(int(size.height() * 0.2));
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1f, 0x3a, 0x5f));
    const QRectF text(size.width() * 0.08 + logoSide * 1.25, 0,
                      size.width() * 0.9 - logoSide * 1.25, size.height());
    p.drawText(text.adjusted(0, 0, 0, -size.height() * 0.12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("stok"));
    // The subtitle takes two lines beside the mark rather than running out
    // of the picture.
    QFont sub = p.font();
    sub.setPixelSize(int(size.height() * 0.06));
    sub.setBold(false);
    p.setFont(sub);
    p.setPen(QColor(0x4a, 0x5d, 0x78));
    p.drawText(text.adjusted(0, size.height() * 0.58, 0, 0),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QCoreApplication::translate("stok::TFrSplsh",
                                           "Persediaan, Pembelian, Penjualan & Produksi"));
    return picture;
}

} // namespace stok
