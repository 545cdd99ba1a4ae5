#include "kits/qmlutils/PolygonsItem.h"

#include "kits/qmlutils/Geometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

template <typename T, typename Signal>
void assign(PolygonsItem* item, T& member, const T& value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(item->*signal)();
    item->update();
}

QLinearGradient gradientAcross(const QRectF& box, int direction)
{
    switch (direction) {
    case PolygonsItem::DownToUp:
        return QLinearGradient(box.bottomLeft(), box.topLeft());
    case PolygonsItem::RightToLeft:
        return QLinearGradient(box.topRight(), box.topLeft());
    case PolygonsItem::LeftToRight:
        return QLinearGradient(box.topLeft(), box.topRight());
    default:
        return QLinearGradient(box.topLeft(), box.bottomLeft());
    }
}

} // namespace

PolygonsItem::PolygonsItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PolygonsItem::paint(QPainter* painter)
{
    if (m_polygons.isEmpty())
        return;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& polygon : m_polygons)
        path.addPolygon(polygon);

    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = path.boundingRect();
    if (m_hatched) {
        QColor stripe = m_color;
        stripe.setAlphaF(stripe.alphaF() * kHatchOpacity);
        painter->save();
        painter->setClipPath(path);
        painter->setPen(QPen(stripe, kHatchWidth));
        // Lines rising to the right at 45 degrees, twice their width apart.
        const qreal step = 2 * kHatchWidth;
        for (qreal x = box.left() - box.height(); x <= box.right() + step; x += step)
            painter->drawLine(QPointF(x, box.bottom()), QPointF(x + box.height(), box.top()));
        painter->restore();
    } else if (m_color.isValid()) {
        QLinearGradient gradient = gradientAcross(box, m_gradientDirection);
        gradient.setColorAt(0, m_color);
        gradient.setColorAt(1, m_color2.isValid() ? m_color2 : m_color);
        painter->fillPath(path, gradient);
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        painter->setPen(QPen(m_borderColor, m_borderWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }
}

QVariant PolygonsItem::polygons() const
{
    return QVariant::fromValue(m_polygons);
}

void PolygonsItem::setPolygons(const QVariant& value)
{
    assign(this, m_polygons, Geometry::toPolygons(value), &PolygonsItem::polygonsChanged);
}

void PolygonsItem::setColor(const QColor& value)
{
    assign(this, m_color, value, &PolygonsItem::colorChanged);
}

void PolygonsItem::setColor2(const QColor& value)
{
    assign(this, m_color2, value, &PolygonsItem::color2Changed);
}

void PolygonsItem::setGradientDirection(int value)
{
    assign(this, m_gradientDirection, value, &PolygonsItem::gradientDirectionChanged);
}

void PolygonsItem::setBorderColor(const QColor& value)
{
    assign(this, m_borderColor, value, &PolygonsItem::borderColorChanged);
}

void PolygonsItem::setBorderWidth(int value)
{
    assign(this, m_borderWidth, value, &PolygonsItem::borderWidthChanged);
}

void PolygonsItem::setHatched(bool value)
{
    assign(this, m_hatched, value, &PolygonsItem::hatchedChanged);
}
