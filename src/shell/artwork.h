#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace stok {

// The program's mark, drawn rather than shipped: three stacked crates
// filling `box` (kept square).
void drawLogo(QPainter &painter, const QRectF &box);

// The splash picture: mark, title and a line under it.
QPixmap splashPicture(const QSize &size);

} // namespace stok
