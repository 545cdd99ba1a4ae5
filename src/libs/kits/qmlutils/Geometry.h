#pragma once

// The "Geometry" object of the UtilsQt QML module: outlines given as a list of
// polygons, scaled and hit-tested. QML hands polygons over as a QVector of
// QPolygonF (what C++ types expose), a single QPolygonF, or JavaScript arrays of
// polygons whose points are points or {x, y} objects.

#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QVariant>
#include <QVector>

class Geometry : public QObject
{
    Q_OBJECT

public:
    using Polygons = QVector<QPolygonF>;

    explicit Geometry(QObject* parent = nullptr);

    // Anything else than the forms above reads as no polygons.
    static Polygons toPolygons(const QVariant& value);

    Q_INVOKABLE static QVariant polygonsScale(const QVariant& polygons, double scaleX, double scaleY);
    // Tests against the polygons moved by offset.
    Q_INVOKABLE static bool intersectsWithPoint(const QVariant& polygons, const QPointF& offset, const QPointF& point);
    Q_INVOKABLE static bool intersectsWithRect(const QVariant& polygons, const QPointF& offset, const QRectF& rect);
};
