#include "kits/qmlutils/Geometry.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>

namespace {

bool toPoint(const QVariant& value, QPointF& out)
{
    if (value.canConvert<QJSValue>() && value.userType() == qMetaTypeId<QJSValue>())
        return toPoint(value.value<QJSValue>().toVariant(), out);
    if (value.userType() == QMetaType::QPointF || value.userType() == QMetaType::QPoint) {
        out = value.toPointF();
        return true;
    }
    if (value.userType() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        if (!map.contains(QStringLiteral("x")) || !map.contains(QStringLiteral("y")))
            return false;
        out = QPointF(map.value(QStringLiteral("x")).toDouble(), map.value(QStringLiteral("y")).toDouble());
        return true;
    }
    return false;
}

QPolygonF toPolygon(const QVariant& value)
{
    if (value.userType() == QMetaType::QPolygonF)
        return value.value<QPolygonF>();
    if (value.userType() == QMetaType::QPolygon)
        return QPolygonF(value.value<QPolygon>());
    QPolygonF polygon;
    const QVariantList points = value.toList();
    for (const QVariant& point : points) {
        QPointF p;
        if (toPoint(point, p))
            polygon.append(p);
    }
    return polygon;
}

QVector<QPolygonF> moved(const QVector<QPolygonF>& polygons, const QPointF& offset)
{
    QVector<QPolygonF> result = polygons;
    for (QPolygonF& polygon : result)
        polygon.translate(offset);
    return result;
}

} // namespace

Geometry::Geometry(QObject* parent) : QObject(parent) {}

Geometry::Polygons Geometry::toPolygons(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return toPolygons(value.value<QJSValue>().toVariant());
    if (value.userType() == qMetaTypeId<Polygons>())
        return value.value<Polygons>();
    if (value.userType() == QMetaType::QPolygonF)
        return {value.value<QPolygonF>()};
    Polygons polygons;
    if (!value.canConvert<QVariantList>())
        return polygons;
    const QVariantList list = value.toList();
    for (const QVariant& entry : list) {
        const QPolygonF polygon = toPolygon(entry);
        if (!polygon.isEmpty())
            polygons.append(polygon);
    }
    return polygons;
}

QVariant Geometry::polygonsScale(const QVariant& polygons, double scaleX, double scaleY)
{
    Polygons result = toPolygons(polygons);
    for (QPolygonF& polygon : result) {
        for (QPointF& point : polygon)
            point = QPointF(point.x() * scaleX, point.y() * scaleY);
    }
    return QVariant::fromValue(result);
}

bool Geometry::intersectsWithPoint(const QVariant& polygons, const QPointF& offset, const QPointF& point)
{
    for (const QPolygonF& polygon : moved(toPolygons(polygons), offset)) {
        if (polygon.containsPoint(point, Qt::OddEvenFill))
            return true;
    }
    return false;
}

bool Geometry::intersectsWithRect(const QVariant& polygons, const QPointF& offset, const QRectF& rect)
{
    const QPolygonF area(rect);
    for (const QPolygonF& polygon : moved(toPolygons(polygons), offset)) {
        if (polygon.intersects(area))
            return true;
    }
    return false;
}
