#pragma once

// A picture as the program holds it once decoded: its frames as pixels, each
// with the time it shows (animations), and the size of the picture itself.
//
// A large picture is held at less than its full resolution (IsolatedDecoder
// scales it down as it arrives), so that what is cropped from it stays sharp
// on a device display while the program's memory stays small. Rectangles the
// user chose are in the picture's own pixels; toFrames maps them onto the frames.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QVector>

#include <memory>

struct DecodedFrame
{
    QImage image; // premultiplied ARGB32
    int delayMs = 0;
};

struct DecodedPicture
{
    QByteArray format; // "bmp", "gif", "jpeg", "png" or "webp"
    QSize size;        // the first frame's, in the picture's own pixels
    QVector<DecodedFrame> frames;

    // A GIF of more than one frame.
    bool isAnimation() const { return format == "gif" && frames.size() > 1; }
    // The rectangle in the frames' pixels.
    QRect toFrames(const QRect& rect) const;
};

using DecodedPicturePtr = std::shared_ptr<const DecodedPicture>;
