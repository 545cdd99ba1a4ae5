#pragma once

// Pictures made in code for the image tests, and a pixel comparison.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>

namespace TestPictures {

inline QImage solid(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Four large areas and a square that moves 8 pixels a frame: few colours, each
// over many pixels, so that every colour gets a palette entry of its own and the
// frames survive GIF encoding exactly.
inline QList<QImage> blockAnimation(int frameCount)
{
    QList<QImage> frames;
    for (int n = 0; n < frameCount; ++n) {
        QImage image(64, 48, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, 32, 24, QColor(200, 30, 40));
        painter.fillRect(32, 0, 32, 24, QColor(20, 180, 60));
        painter.fillRect(0, 24, 32, 24, QColor(10, 40, 220));
        painter.fillRect(32, 24, 32, 24, QColor(250, 250, 250));
        painter.fillRect(4 + 8 * n, 18, 12, 12, QColor(255, 200, 0));
        frames.append(image);
    }
    return frames;
}

inline bool sameRgb(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

} // namespace TestPictures
