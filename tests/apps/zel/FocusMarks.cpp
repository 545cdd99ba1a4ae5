#include "FocusMarks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace FocusMarks {

namespace {

// How far outside the item a mark may lie, in the scene's pixels.
constexpr qreal kReach = 6;
// A pixel differs clearly: by this much in a channel at least.
constexpr int kClearDifference = 64;
// Of a side's length (its middle: round corners leave the ends), the share
// along which the mark must show.
constexpr qreal kMarkedShare = 0.6;
constexpr qreal kSideMiddle = 0.8;

bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > kClearDifference || std::abs(qGreen(a) - qGreen(b)) > kClearDifference
           || std::abs(qBlue(a) - qBlue(b)) > kClearDifference;
}

} // namespace

void press(QQuickWindow* window, int key)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ")
                         : key == Qt::Key_Return ? QStringLiteral("\r")
                                                 : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &up);
}

bool waitForFrame(QQuickWindow* window, int timeoutMs)
{
    QEventLoop loop;
    bool drawn = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    return drawn;
}

QQuickItem* settledFocus(QQuickWindow* window)
{
    // A control passes the focus on, or a page scrolls to it, on the next events.
    waitForFrame(window, 1000);
    return window->activeFocusItem();
}

void settle(QQuickItem* item)
{
    // A menu unfolding around the focus eases in: its first frames barely move.
    constexpr qint64 kStillMs = 250;
    constexpr qint64 kMostMs = 5000;
    QQuickWindow* window = item->window();
    if (!window)
        return;
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer still;
    still.start();
    QRectF place = shownBox(item);
    while (still.elapsed() < kStillMs && waited.elapsed() < kMostMs) {
        waitForFrame(window, 100);
        const QRectF now = shownBox(item);
        if (now != place) {
            place = now;
            still.restart();
        }
    }
}

QRectF shownBox(const QQuickItem* item)
{
    QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
        if (above->clip())
            box &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
    }
    if (const QQuickWindow* window = item->window())
        box &= QRectF(0, 0, window->width(), window->height());
    return box;
}

QString ringMissing(const QImage& marked, const QImage& unmarked, const QQuickItem* item)
{
    if (marked.isNull() || unmarked.isNull() || marked.size() != unmarked.size())
        return QStringLiteral("no picture of the window");
    const QRectF box = shownBox(item);
    if (box.isEmpty())
        return QStringLiteral("nothing of it shown");
    const qreal ratio = marked.devicePixelRatio();
    const QRect pixels(QPoint(int(std::floor(box.left() * ratio)), int(std::floor(box.top() * ratio))),
                       QPoint(int(std::ceil(box.right() * ratio)) - 1, int(std::ceil(box.bottom() * ratio)) - 1));
    const int reach = int(std::ceil(kReach * ratio));
    const QRect picture = marked.rect();
    struct Side
    {
        const char* name;
        QPoint start;  // the side's first pixel outside the item
        QPoint along;  // one step along the side
        QPoint out;    // one step away from the item
        int length;
    };
    const Side sides[] = {
        {"left", QPoint(pixels.left() - 1, pixels.top()), QPoint(0, 1), QPoint(-1, 0), pixels.height()},
        {"top", QPoint(pixels.left(), pixels.top() - 1), QPoint(1, 0), QPoint(0, -1), pixels.width()},
        {"right", QPoint(pixels.right() + 1, pixels.top()), QPoint(0, 1), QPoint(1, 0), pixels.height()},
        {"bottom", QPoint(pixels.left(), pixels.bottom() + 1), QPoint(1, 0), QPoint(0, 1), pixels.width()},
    };
    QStringList unmarkedSides;
    int looked = 0;
    for (const Side& side : sides) {
        // A side the window's edge cuts off cannot show a mark.
        if (!picture.contains(side.start + side.out * (reach - 1)))
            continue;
        const int skip = int(side.length * (1 - kSideMiddle) / 2);
        int positions = 0;
        int shown = 0;
        for (int step = skip; step < side.length - skip; ++step) {
            ++positions;
            for (int depth = 0; depth < reach; ++depth) {
                const QPoint at = side.start + side.along * step + side.out * depth;
                if (picture.contains(at) && differs(marked.pixel(at), unmarked.pixel(at))) {
                    ++shown;
                    break;
                }
            }
        }
        if (positions == 0)
            continue;
        ++looked;
        if (shown < positions * kMarkedShare)
            unmarkedSides << QString::fromLatin1(side.name);
    }
    if (looked == 0)
        return QStringLiteral("no side of it inside the window");
    if (!unmarkedSides.isEmpty())
        return QStringLiteral("no ring on the %1 side").arg(unmarkedSides.join(QStringLiteral(", ")));
    return {};
}

} // namespace FocusMarks
