#pragma once

// The "PolygonsItem" of the UtilsQt QML module: paints outlines (polygons in
// item coordinates) filled with a two-colour linear gradient, or hatched, and
// bordered. Painting with QPainter keeps closed, concave and multi-part
// outlines exact, which the shape items of Qt Quick render poorly at a near
// transparent fill.

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QVector>
#include <QPolygonF>

class PolygonsItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant polygons READ polygons WRITE setPolygons NOTIFY polygonsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor color2 READ color2 WRITE setColor2 NOTIFY color2Changed)
    Q_PROPERTY(int gradientDirection READ gradientDirection WRITE setGradientDirection NOTIFY gradientDirectionChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(bool hatched READ hatched WRITE setHatched NOTIFY hatchedChanged)

public:
    // Where the gradient runs from `color` to `color2`.
    enum GradientDirection { UpToDown = 0, DownToUp = 1, RightToLeft = 2, LeftToRight = 3 };
    Q_ENUM(GradientDirection)

    static constexpr qreal kHatchWidth = 4;
    static constexpr qreal kHatchOpacity = 0.35;

    explicit PolygonsItem(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    QVariant polygons() const;
    void setPolygons(const QVariant& value);
    QColor color() const { return m_color; }
    void setColor(const QColor& value);
    QColor color2() const { return m_color2; }
    void setColor2(const QColor& value);
    int gradientDirection() const { return m_gradientDirection; }
    void setGradientDirection(int value);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& value);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int value);
    bool hatched() const { return m_hatched; }
    void setHatched(bool value);

signals:
    void polygonsChanged();
    void colorChanged();
    void color2Changed();
    void gradientDirectionChanged();
    void borderColorChanged();
    void borderWidthChanged();
    void hatchedChanged();

private:
    QVector<QPolygonF> m_polygons;
    QColor m_color;
    QColor m_color2;
    int m_gradientDirection = UpToDown;
    QColor m_borderColor;
    int m_borderWidth = 0;
    bool m_hatched = false;
};
