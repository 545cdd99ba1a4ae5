#pragma once

// Pictures made to hurt a decoder, each from a few lines, as a hostile file
// would be made: what the picture tests feed through the limits, the decoding
// process and the paths a user takes.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <initializer_list>
#include <vector>

#include <zlib.h>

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
// An image in format, as its writer writes it at quality (-1: the writer's own).
inline QByteArray encoded(const QImage& image, const char* format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

inline QByteArray picture(const QSize& size, const char* format, const QColor& color = Qt::red, bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return encoded(image, format, -1, progressive);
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

// Values packed least significant bit first, as GIF codes and a lossless
// WebP's bits are.
class LsbBits
{
public:
    void put(quint32 value, int count)
    {
        m_bits |= quint64(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out += char(m_bits & 0xFF);
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    // Whole bytes so far.
    qint64 size() const { return m_out.size(); }
    // With the last byte begun.
    QByteArray bytes() const { return m_count > 0 ? m_out + char(m_bits & 0xFF) : m_out; }

private:
    QByteArray m_out;
    quint64 m_bits = 0;
    int m_count = 0;
};

// Codes packed as GIF image data: in sub-blocks of 255 bytes after the
// minimum code size, then the terminator.
class GifCodes
{
public:
    explicit GifCodes(int minimumCodeSize) : m_minimum(minimumCodeSize) {}

    void put(int code, int size) { m_bits.put(quint32(code), size); }
    qint64 bytes() const { return m_bits.size(); }

    QByteArray data(qint64 bytes = -1) const
    {
        QByteArray packed = m_bits.bytes();
        if (bytes >= 0)
            packed.truncate(int(bytes));
        QByteArray out(1, char(m_minimum));
        for (int at = 0; at < packed.size(); at += 255) {
            const int part = qMin(255, packed.size() - at);
            out += char(part) + packed.mid(at, part);
        }
        return out + '\0';
    }

private:
    int m_minimum;
    LsbBits m_bits;
};

// Image data of dataBytes whose codes each stand for thousands of pixels:
// each new code the one before and a pixel more, up to the table's last
// entry (4,091 pixels), and then that one over and over. A frame's
// worth of pixels takes a few hundred codes; the rest, up to the limit the
// measuring allows, are what a decoder that reads past the frame's last pixel pays for.
inline QByteArray gifLongCodes(qint64 dataBytes)
{
    GifCodes codes(2); // clear 4, end 5, the first new entry 6
    int size = 3;
    codes.put(4, size);
    codes.put(0, size);
    for (int next = 6; codes.bytes() < dataBytes;) {
        if (next < 4096) {
            codes.put(next, size);
            ++next;
            if (next == (1 << size) && size < 12)
                ++size;
        } else {
            codes.put(4095, 12);
        }
    }
    return codes.data(dataBytes);
}

// A frame of width x height at (0, 0) whose image data is dataBytes of such codes.
inline QByteArray gifLongCodesFrame(int width, int height, qint64 dataBytes)
{
    return '\x2C' + le16(0) + le16(0) + le16(width) + le16(height) + '\0' + gifLongCodes(dataBytes);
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

struct JpegComponent
{
    int id;
    int h; // sampling factors
    int v;
};

// The markers of a JPEG and nothing else: a frame header (0xC2 progressive,
// 0xCA arithmetic-coded progressive, 0xC9 arithmetic-coded sequential...) and
// one scan header for each list of component identifiers, without data. What
// the limits read of a picture, not a picture a decoder takes.
inline QByteArray jpegMarkers(const QSize& size, quint8 frame, const std::vector<JpegComponent>& components,
                              const std::vector<std::vector<int>>& scans)
{
    const auto be16 = [](int value) { return QByteArray(1, char(value >> 8)) + char(value & 0xFF); };
    QByteArray jpeg("\xFF\xD8", 2);
    jpeg += QByteArray(1, '\xFF') + char(frame) + be16(8 + 3 * int(components.size())) + '\x08' + be16(size.height())
            + be16(size.width()) + char(components.size());
    for (const JpegComponent& component : components)
        jpeg += QByteArray(1, char(component.id)) + char(component.h << 4 | component.v) + '\0';
    for (const std::vector<int>& scan : scans) {
        jpeg += QByteArray("\xFF\xDA", 2) + be16(6 + 2 * int(scan.size())) + char(scan.size());
        for (const int id : scan)
            jpeg += QByteArray(1, char(id)) + '\0';
        jpeg += QByteArray("\x00\x3F\x00", 3);
    }
    return jpeg + QByteArray("\xFF\xD9", 2);
}

// The components of a photo: full-resolution brightness, colour at half
// resolution each way.
inline std::vector<JpegComponent> jpegYCbCr420()
{
    return {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}};
}

// The scans a progressive encoder writes for a photo (1 brightness, 2 and 3 colour).
inline std::vector<std::vector<int>> jpegProgressiveScans()
{
    return {{1, 2, 3}, {1}, {3}, {2}, {1}, {1}, {1, 2, 3}, {2}, {3}, {1}};
}

// A zlib stream of count zero bytes, made without holding them.
inline QByteArray zlibZeros(qint64 count)
{
    z_stream stream{};
    // Runs of one byte, as a run-length encoder codes them: as small as the
    // best compression and twice as fast to make.
    deflateInit2(&stream, 9, Z_DEFLATED, 15, 9, Z_RLE);
    std::vector<unsigned char> zeros(1 << 20, 0);
    std::vector<unsigned char> out(1 << 16);
    QByteArray compressed;
    for (qint64 left = count;;) {
        const qint64 part = qMin<qint64>(left, qint64(zeros.size()));
        left -= part;
        stream.next_in = zeros.data();
        stream.avail_in = uInt(part);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<const char*>(out.data()), int(out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
        if (left == 0)
            break;
    }
    deflateEnd(&stream);
    return compressed;
}

// A PNG of width x height pixels, every sample zero (transparent black where
// it has alpha): the few hundred kilobytes a hostile file of its size takes.
// colour: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.
inline QByteArray pngOfZeros(int width, int height, int depth, int colour, bool interlaced = false)
{
    const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const auto rowBytes = [&](qint64 pixels) { return 1 + (pixels * channels * depth + 7) / 8; };
    qint64 raw = 0;
    if (!interlaced) {
        raw = height * rowBytes(width);
    } else {
        // The seven passes of Adam7: start and step across, start and step down.
        const int passes[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
        for (const auto& pass : passes) {
            const qint64 across = (width - pass[0] + pass[1] - 1) / pass[1];
            const qint64 down = (height - pass[2] + pass[3] - 1) / pass[3];
            if (across > 0 && down > 0)
                raw += down * rowBytes(across);
        }
    }
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png += pngChunk("IHDR", be32(quint32(width)) + be32(quint32(height)) + char(depth) + char(colour) + '\0' + '\0'
                                + char(interlaced ? 1 : 0));
    if (colour == 3)
        png += pngChunk("PLTE", QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));
    png += pngChunk("IDAT", zlibZeros(raw));
    return png + pngChunk("IEND", {});
}

// Qt's lossless WebP of one transparent pixel, its header then declaring
// width x height: every pixel is coded by codes of one symbol each, in no
// bits at all, so that the picture takes a few dozen bytes at any size.
inline QByteArray webpLosslessDeclaring(int width, int height)
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    QByteArray webp;
    QBuffer buffer(&webp);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100); // lossless
    writer.write(pixel);
    // After "VP8L", its length and the signature byte: 14 bits of width - 1, 14 of height - 1.
    const int at = webp.indexOf("VP8L") + 9;
    quint32 bits = qFromLittleEndian<quint32>(webp.constData() + at);
    bits = (bits & ~0x0FFFFFFFu) | quint32(width - 1) | quint32(height - 1) << 14;
    qToLittleEndian(bits, webp.data() + at);
    return webp;
}

// A lossless WebP's bits.
class WebpBits : public LsbBits
{
public:
    // A prefix code of one symbol: each one read takes no bits.
    void oneSymbol(int symbol)
    {
        put(1, 1); // simple
        put(0, 1); // one symbol
        put(symbol < 2 ? 0 : 1, 1);
        put(quint32(symbol), symbol < 2 ? 1 : 8);
    }

    // The five codes of a group (green, red, blue, alpha, distance).
    void group(int green, int red, int blue, int alpha)
    {
        for (const int symbol : {green, red, blue, alpha, 0})
            oneSymbol(symbol);
    }
};

// A lossless WebP of width x height behind a predictor (the costliest mode),
// a cross-colour and a subtract-green transform, each pixel coded in no bits:
// 40 bytes that the decoder takes whole, transform by transform.
inline QByteArray webpLosslessTransformed(int width, int height)
{
    WebpBits bits;
    bits.put(0x2F, 8);
    bits.put(quint32(width - 1), 14);
    bits.put(quint32(height - 1), 14);
    bits.put(1, 1); // alpha
    bits.put(0, 3); // version
    // Predictor and cross colour, blocks of 512 x 512, each block's entry in no bits.
    bits.put(1, 1);
    bits.put(0, 2);
    bits.put(7, 3);
    bits.put(0, 1); // no colour cache
    bits.group(13, 0, 0, 0);
    bits.put(1, 1);
    bits.put(1, 2);
    bits.put(7, 3);
    bits.put(0, 1);
    bits.group(1, 1, 1, 0);
    bits.put(1, 1);
    bits.put(2, 2); // subtract green
    bits.put(0, 1); // no more transforms
    bits.put(0, 1); // no colour cache
    bits.put(0, 1); // one group of codes for the whole picture
    bits.group(3, 5, 7, 200);
    QByteArray vp8l = bits.bytes();
    QByteArray length(4, '\0');
    qToLittleEndian(quint32(vp8l.size()), length.data());
    if (vp8l.size() % 2)
        vp8l += '\0';
    QByteArray riffLength(4, '\0');
    qToLittleEndian(quint32(4 + 8 + vp8l.size()), riffLength.data());
    return "RIFF" + riffLength + "WEBP" + "VP8L" + length + vp8l;
}

// A run-length coded BMP (8 bits a pixel) of width x height whose data ends
// the picture at once: every pixel is left at the first colour.
inline QByteArray bmpRunLengthEnded(int width, int height)
{
    const auto le32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const QByteArray palette = le32(0x00102030) + le32(0x00FFFFFF);
    const QByteArray data("\x00\x01", 2); // end of the picture
    const quint32 offset = 14 + 40 + quint32(palette.size());
    return "BM" + le32(offset + quint32(data.size())) + le32(0) + le32(offset) + le32(40) + le32(quint32(width))
           + le32(quint32(height)) + le16(1) + le16(8) + le32(1) + le32(quint32(data.size())) + le32(2835) + le32(2835)
           + le32(2) + le32(0) + palette + data;
}

} // namespace Crafted
