#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace stok {

// The program's mark, drawn rather than shipped: three stacked crates
// filling `box` (kept square).
void drawLogo(QPainter &painter, const QRectF &box);

// The mark as the windows' icon.
QIcon logoIcon();

// The splash picture: mark, title and a line under it.
QPixmap splashPicture(const QSize &size);

} // namespace stok
