#include "reports/engine/document.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace stok::reports {

namespace {

// Text is drawn in tenths of a point: font sizes become whole pixel sizes.
constexpr qreal kTextUnitsPerMm = 720.0 / 25.4;

QRectF toTextUnits(const QRectF &mm)
{
    return {mm.x() * kTextUnitsPerMm, mm.y() * kTextUnitsPerMm, mm.width() * kTextUnitsPerMm,
            mm.height() * kTextUnitsPerMm};
}

} // namespace

QStringList Page::texts() const
{
    QStringList out;
    for (const DrawOp &op : ops) {
        if (op.kind == DrawOp::Kind::Text)
            out.append(op.text);
    }
    return out;
}

QFont layoutFont(const Font &font)
{
    QFont f(font.family);
    f.setPixelSize(qMax(1, qRound(font.pointSize * 10)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

qreal textHeight(const Font &font, qreal widthMm, int flags, const QString &text)
{
    const QFontMetricsF metrics(layoutFont(font));
    const QRectF bounds(0, 0, widthMm * kTextUnitsPerMm, 1e6);
    return metrics.boundingRect(bounds, flags, text).height() / kTextUnitsPerMm;
}

void Document::paintPage(QPainter &painter, int index) const
{
    pages.at(index).paint(painter);
}

void Page::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const DrawOp &op : ops) {
        QPen pen(Qt::black, op.penWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        switch (op.kind) {
        case DrawOp::Kind::Text:
            painter.save();
            painter.scale(1 / kTextUnitsPerMm, 1 / kTextUnitsPerMm);
            painter.setFont(layoutFont(op.font));
            painter.drawText(toTextUnits(op.rect), op.flags, op.text);
            painter.restore();
            break;
        case DrawOp::Kind::Line:
            painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            break;
        case DrawOp::Kind::Box:
            painter.drawRect(op.rect);
            break;
        case DrawOp::Kind::CheckBox: {
            const qreal side = qMin(op.rect.width(), op.rect.height());
            const QRectF box(op.rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
            painter.drawRect(box);
            if (op.checked) {
                const QRectF inner = box.adjusted(side / 5, side / 5, -side / 5, -side / 5);
                painter.drawLine(inner.topLeft(), inner.bottomRight());
                painter.drawLine(inner.topRight(), inner.bottomLeft());
            }
            break;
        }
        }
    }
    painter.restore();
}

} // namespace stok::reports
