#pragma once

// Decodes a GIF with Qt's own reader, frame by frame, as a display would show it.

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QList>

struct QtGifFrames
{
    QList<QImage> frames; // composed frames in ARGB32
    QList<int> delaysMs;
    int loopCount = 0; // -1: for ever
    bool readable = false;

    static QtGifFrames decode(const QByteArray& gif)
    {
        QtGifFrames result;
        QBuffer buffer;
        buffer.setData(gif);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        result.readable = reader.canRead();
        QImage frame;
        while (reader.read(&frame)) {
            result.frames.append(frame.convertToFormat(QImage::Format_ARGB32));
            result.delaysMs.append(reader.nextImageDelay());
        }
        result.loopCount = reader.loopCount();
        return result;
    }
};
