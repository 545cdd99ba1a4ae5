#pragma once

// Pictures made to hurt a decoder, each from a few lines, as a hostile file
// would be made: what the picture tests feed through the limits, the decoding
// process and the paths a user takes.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace Crafted {

inline QByteArray le16(int value)
{
    const char bytes[] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
    return QByteArray(bytes, 2);
}

inline QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// An ordinary picture of one colour in format ("png", "jpeg", "bmp", "webp").
inline QByteArray picture(const QSize& size, const char* format, const QColor& color = Qt::red, bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A GIF frame at (0, 0) whose image data is one code.
inline QByteArray gifFrame(int width, int height)
{
    return '\x2C' + le16(0) + le16(0) + le16(width) + le16(height) + QByteArray("\x00\x02\x01\x2C\x00", 5);
}

inline QByteArray gifScreen(int width, int height)
{
    return "GIF89a" + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3) + QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
}

// A graphic control extension whose block size is 0: the decoder takes the
// next byte (0x3B, the trailer to a careless reader) as a 59-byte block to
// skip, and goes on with what follows.
inline QByteArray gifZeroSizeExtension()
{
    return QByteArray("\x21\xF9\x00\x3B", 4) + QByteArray(59, 'h') + '\0';
}

// Frames hidden behind the zero-size extension on a screen without a size:
// the canvas becomes the first hidden frame's extent.
inline QByteArray gifHiding(const QByteArray& frames)
{
    return gifScreen(0, 0) + gifZeroSizeExtension() + frames + '\x3B';
}

// A 1x1 frame followed by far more image data than one pixel takes.
inline QByteArray gifLongImageData(int bytes)
{
    QByteArray data = gifScreen(1, 1) + '\x2C' + le16(0) + le16(0) + le16(1) + le16(1) + QByteArray("\x00\x08", 2);
    for (int left = bytes; left > 0; left -= 255)
        data += char(qMin(left, 255)) + QByteArray(qMin(left, 255), '\xFF');
    return data + '\0' + '\x3B';
}

// frames frames of width x height on a 1x1 screen.
inline QByteArray gifLargeFramesOnTinyScreen(int frames, int width, int height)
{
    QByteArray data = gifScreen(1, 1);
    for (int i = 0; i < frames; ++i)
        data += gifFrame(width, height);
    return data + '\x3B';
}

// An icon file declaring 16x16 that holds a PNG of another size.
inline QByteArray iconHoldingPng(const QByteArray& png)
{
    QByteArray entrySize(4, '\0');
    qToLittleEndian(quint32(png.size()), entrySize.data());
    return QByteArray("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00", 14) + entrySize
           + QByteArray("\x16\x00\x00\x00", 4) + png;
}

inline QByteArray svgWithPng(const QByteArray& png)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><image width=\"10\" height=\"10\" "
           "href=\"data:image/png;base64,"
           + png.toBase64() + "\"/></svg>";
}

// The bytes compressed as a gzip file.
inline QByteArray gzip(const QByteArray& data)
{
    const QByteArray zlib = qCompress(data, 9); // 4 bytes of size, then a zlib stream
    const QByteArray deflate = zlib.mid(6, zlib.size() - 10);
    QByteArray out("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\xFF", 10);
    out += deflate;
    QByteArray trailer(8, '\0');
    qToLittleEndian(crc32(data), trailer.data());
    qToLittleEndian(quint32(data.size()), trailer.data() + 4);
    return out + trailer;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
}

// A 1x1 PNG with count compressed text chunks of megabytes each once inflated.
inline QByteArray pngWithTexts(int count, int megabytes)
{
    const QByteArray text = qCompress(QByteArray(megabytes << 20, '\0'), 9).mid(4);
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png += pngChunk("IHDR", be32(1) + be32(1) + QByteArray("\x08\x02\x00\x00\x00", 5));
    for (int i = 0; i < count; ++i)
        png += pngChunk("zTXt", "k" + QByteArray::number(i) + QByteArray("\0\0", 2) + text);
    png += pngChunk("IDAT", qCompress(QByteArray(4, '\0')).mid(4));
    return png + pngChunk("IEND", {});
}

// A progressive JPEG within every limit, with scans added before its end:
// each one a pass over every block of the picture.
// behind: a segment placed after the picture's own scans, before the added ones.
inline QByteArray jpegWithScans(const QSize& size, int scans, const QByteArray& behind = {})
{
    QByteArray jpeg = picture(size, "jpeg", Qt::gray, true);
    const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10); // the first component, every AC coefficient
    jpeg.chop(2);                                                          // the end marker
    jpeg += behind + scan.repeated(scans);
    return jpeg + QByteArray("\xFF\xD9", 2);
}

} // namespace Crafted
