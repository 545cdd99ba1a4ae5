#include "ViewKeys.h"

#include "FindItem.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QVariant>

#include <cmath>

namespace ViewKeys {

namespace {

// Geometry is fractional: a box may end a fraction of a pixel beyond another.
constexpr qreal kTolerance = 0.5;

QPointF centreOf(const QQuickItem* key) { return key->mapToScene(QPointF(key->width() / 2, key->height() / 2)); }

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

void mouse(QQuickWindow* window, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
           Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, at, window->mapToGlobal(at.toPoint()), button, buttons, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &event);
}

QString keyName(const QQuickItem* key)
{
    return QString::fromLatin1(QMetaEnum::fromType<DeviceKeys::Key>().valueToKey(key->property("keyId").toInt()));
}

// Hue distance in degrees, around the circle.
int hueDistance(int a, int b)
{
    const int distance = std::abs(a - b) % 360;
    return std::min(distance, 360 - distance);
}

} // namespace

std::vector<QQuickItem*> all(QQuickItem* view)
{
    std::vector<QQuickItem*> keys;
    if (!view)
        return keys;
    QVariant items;
    QMetaObject::invokeMethod(view, "keyItems", Q_RETURN_ARG(QVariant, items));
    for (const QVariant& entry : items.toList()) {
        if (auto* key = entry.value<QQuickItem*>())
            keys.push_back(key);
    }
    return keys;
}

QQuickItem* find(QQuickItem* view, DeviceKeys::Key key)
{
    for (QQuickItem* candidate : all(view)) {
        if (candidate->property("keyId").toInt() == int(key))
            return candidate;
    }
    return nullptr;
}

void hover(QQuickWindow* window, QQuickItem* key)
{
    if (!key)
        return;
    const QPointF at = centreOf(key);
    // Entering reports no move of its own: a second move lands inside.
    mouse(window, QEvent::MouseMove, at - QPointF(3, 3), Qt::NoButton, Qt::NoButton);
    mouse(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void click(QQuickWindow* window, QQuickItem* key)
{
    if (!key)
        return;
    hover(window, key);
    const QPointF at = centreOf(key);
    mouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void drag(QQuickWindow* window, QQuickItem* from, QQuickItem* to)
{
    if (!from || !to)
        return;
    const QPointF start = centreOf(from);
    const QPointF end = centreOf(to);
    mouse(window, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    mouse(window, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        mouse(window, QEvent::MouseMove, start + (end - start) * step / 10, Qt::NoButton, Qt::LeftButton);
    mouse(window, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

void pointerAway(QQuickWindow* window) { mouse(window, QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton); }

QImage drawn(QQuickWindow* window)
{
    QImage picture = window->grabWindow();
    if (picture.isNull() && window->screen())
        picture = window->screen()->grabWindow(window->winId()).toImage();
    // Device pixels per pixel of the scene, whatever the picture says of itself.
    picture.setDevicePixelRatio(window->devicePixelRatio());
    return picture;
}

QColor colourOf(const QImage& picture, const QQuickItem* key)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRectF box = sceneRect(key);
    const QRect middle = QRectF(box.x() + box.width() / 4, box.y() + box.height() / 4, box.width() / 2,
                                box.height() / 2)
                             .toRect();
    const QRect inPixels(QPoint(int(middle.left() * ratio), int(middle.top() * ratio)),
                         QSize(std::max(1, int(middle.width() * ratio)), std::max(1, int(middle.height() * ratio))));
    if (picture.isNull() || !picture.rect().contains(inPixels))
        return {};
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;
    for (int y = inPixels.top(); y <= inPixels.bottom(); ++y) {
        for (int x = inPixels.left(); x <= inPixels.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    const qint64 count = qint64(inPixels.width()) * inPixels.height();
    return QColor(int(red / count), int(green / count), int(blue / count));
}

bool shows(const QColor& drawnColour, const QColor& brush)
{
    if (!drawnColour.isValid() || !brush.isValid())
        return false;
    const QColor drawnHsv = drawnColour.toHsv();
    const QColor brushHsv = brush.toHsv();
    // Half the brush over a grey key cap keeps at least a third of its saturation.
    return drawnHsv.hsvSaturationF() >= 0.3 && drawnHsv.valueF() >= 0.25 && brushHsv.hsvHue() >= 0
           && hueDistance(drawnHsv.hsvHue(), brushHsv.hsvHue()) <= 30;
}

QStringList withoutLegend(QQuickItem* view)
{
    QStringList missing;
    for (QQuickItem* key : all(view)) {
        if (!key->isVisible() || !key->property("legendShown").toBool())
            continue;
        const QString legend = key->property("legendText").toString();
        QQuickItem* chip = findItem(key, QStringLiteral("keyLegend"));
        QQuickItem* text = chip ? findItem(chip, QStringLiteral("keyLegendText")) : nullptr;
        const QRectF keyBox = sceneRect(key).adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
        const bool whole = chip && text && chip->isVisible() && text->isVisible() && chip->opacity() > 0
                           && !text->property("truncated").toBool()
                           && text->property("contentWidth").toReal() <= text->width() + kTolerance
                           && keyBox.contains(sceneRect(chip));
        if (!whole)
            missing << QStringLiteral("%1 (%2)").arg(legend, keyName(key));
    }
    return missing;
}

} // namespace ViewKeys
