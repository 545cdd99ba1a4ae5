#include "kits/pictures/PictureLimits.h"

#include "kits/pictures/GifWalk.h"
#include "kits/pictures/PictureFormat.h"

#include <QFile>
#include <QVector>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace PictureLimits {

namespace {

quint16 le16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 le24(const QByteArray& bytes, int offset)
{
    return quint32(quint8(bytes.at(offset))) | quint32(quint8(bytes.at(offset + 1))) << 8
           | quint32(quint8(bytes.at(offset + 2))) << 16;
}

QString sizeProblem(const QString& what, qint64 width, qint64 height)
{
    if (width > kMaxSide || height > kMaxSide)
        return QStringLiteral("%1 of %2x%3 pixels is longer than %4 on a side").arg(what).arg(width).arg(height).arg(kMaxSide);
    if (width * height > kMaxPixels)
        return QStringLiteral("%1 of %2x%3 pixels holds more than %4 pixels").arg(what).arg(width).arg(height).arg(kMaxPixels);
    return {};
}

QString bytesProblem(const QIODevice& device, qint64 limit, const QString& what)
{
    if (device.size() > limit)
        return QStringLiteral("%1 has %2 bytes, more than %3").arg(what).arg(device.size()).arg(limit);
    return {};
}

// What a GIF declares, frame by frame, as it is decoded (GifWalk).
struct GifShape
{
    QSize screen;
    QSize canvas; // what the decoding allocates: the screen, or the first frame's extent where the screen has none
    QString frameProblem;
    int frames = 0;
    // Every frame is decoded onto the whole canvas, and its codes fill its own extent.
    qint64 decodedPixels = 0;
};

// Stops at the first frame that is refused: nothing after it matters.
std::optional<GifShape> walkGif(QIODevice& device)
{
    GifWalk walk(device);
    const std::optional<GifWalk::Screen> screen = walk.screen();
    if (!screen)
        return std::nullopt;
    GifShape shape;
    shape.screen = screen->size;
    shape.canvas = shape.screen;
    while (const std::optional<GifWalk::Frame> frame = walk.nextFrame()) {
        const qint64 width = frame->rect.width();
        const qint64 height = frame->rect.height();
        const qint64 right = frame->rect.x() + width;
        const qint64 bottom = frame->rect.y() + height;
        shape.frames = frame->number;
        const QString name = QStringLiteral("Frame %1").arg(frame->number);
        shape.frameProblem = sizeProblem(name, right, bottom);
        if (!shape.frameProblem.isEmpty())
            return shape;
        if (frame->number == 1) {
            if (shape.canvas.width() <= 0)
                shape.canvas.setWidth(int(right));
            if (shape.canvas.height() <= 0)
                shape.canvas.setHeight(int(bottom));
        }
        shape.decodedPixels += qMax(qint64(shape.canvas.width()) * shape.canvas.height(), width * height);
        // The decoding stops at the frame's last pixel, whatever its codes
        // stand for (a code may stand for thousands of pixels, or for none):
        // the data bounds the codes it reads on the way. An encoder needs at
        // most two codes of twelve bits for each pixel, clearing its table
        // before each, and a little for the end.
        const qint64 dataLimit = width * height * kMaxGifDataPerPixel + kGifDataSlack;
        if (frame->complete && frame->dataBytes > dataLimit) {
            shape.frameProblem = QStringLiteral("%1 of %2x%3 pixels holds %4 bytes of image data, more than %5")
                                     .arg(name).arg(width).arg(height).arg(frame->dataBytes).arg(dataLimit);
            return shape;
        }
    }
    return shape;
}

QString animationProblem(const QIODevice& device, int frames, qint64 decodedPixels)
{
    if (frames <= 1)
        return {};
    if (frames > kMaxFrames)
        return QStringLiteral("The animation has %1 frames, more than %2").arg(frames).arg(kMaxFrames);
    if (decodedPixels > kMaxAnimationPixels)
        return QStringLiteral("The animation decodes to %1 pixels, more than %2").arg(decodedPixels).arg(kMaxAnimationPixels);
    return bytesProblem(device, kMaxAnimationBytes, QStringLiteral("The animation"));
}

QString gifProblem(QIODevice& device, Scope scope)
{
    const std::optional<GifShape> shape = walkGif(device);
    if (!shape)
        return QStringLiteral("The GIF ends within its header");
    if (const QString screen = sizeProblem(QStringLiteral("The canvas"), shape->screen.width(), shape->screen.height());
        !screen.isEmpty())
        return screen;
    if (!shape->frameProblem.isEmpty())
        return shape->frameProblem;
    if (const QString canvas = sizeProblem(QStringLiteral("The canvas"), shape->canvas.width(), shape->canvas.height());
        !canvas.isEmpty())
        return canvas;
    return scope == Scope::Animation ? animationProblem(device, shape->frames, shape->decodedPixels) : QString();
}

// A device read in blocks: the walk over a JPEG passes every byte of its
// compressed data, which may be most of 64 MiB.
class BlockReader
{
public:
    explicit BlockReader(QIODevice& device) : m_device(device) {}

    std::optional<quint8> byte()
    {
        if (m_at == m_block.size() && !refill())
            return std::nullopt;
        return quint8(m_block.at(m_at++));
    }

    std::optional<QByteArray> take(int count)
    {
        QByteArray bytes;
        while (bytes.size() < count) {
            if (m_at == m_block.size() && !refill())
                return std::nullopt;
            const int part = qMin(count - bytes.size(), m_block.size() - m_at);
            bytes += m_block.mid(m_at, part);
            m_at += part;
        }
        return bytes;
    }

    bool skip(qint64 count)
    {
        const qint64 buffered = qMin<qint64>(count, m_block.size() - m_at);
        m_at += int(buffered);
        return buffered == count || m_device.skip(count - buffered) == count - buffered;
    }

    // Past the next 0xFF byte; false at the end.
    bool skipPastFF()
    {
        for (;;) {
            const char* start = m_block.constData() + m_at;
            if (const void* found = std::memchr(start, 0xFF, size_t(m_block.size() - m_at))) {
                m_at += int(static_cast<const char*>(found) - start) + 1;
                return true;
            }
            if (!refill())
                return false;
        }
    }

private:
    bool refill()
    {
        m_block = m_device.read(kBlockBytes);
        m_at = 0;
        return !m_block.isEmpty();
    }

    static constexpr qint64 kBlockBytes = 64 * 1024;
    QIODevice& m_device;
    QByteArray m_block;
    int m_at = 0;
};

struct JpegComponent
{
    int id = 0;
    int h = 1; // sampling factors
    int v = 1;
};

struct JpegShape
{
    QSize size; // of the first frame
    int scans = 0;
    bool arithmetic = false;
    QVector<JpegComponent> components;
    // The blocks of 8 x 8 samples each scan passes over, all scans together:
    // what a progressive or multi-scan picture costs to decode.
    qint64 blockScans = 0;
};

// The components of a frame header (after its length): precision, height,
// width, count, then an identifier, sampling factors and table for each.
QVector<JpegComponent> frameComponents(const QByteArray& frame)
{
    QVector<JpegComponent> components;
    const int count = frame.size() > 5 ? quint8(frame.at(5)) : 0;
    for (int i = 0; i < count && 6 + 3 * i + 1 < frame.size(); ++i) {
        const quint8 factors = quint8(frame.at(6 + 3 * i + 1));
        // A factor the decoder refuses counts as 1: the decoding stops there.
        const auto factor = [](int value) { return value >= 1 && value <= 4 ? value : 1; };
        components.append({quint8(frame.at(6 + 3 * i)), factor(factors >> 4), factor(factors & 0x0F)});
    }
    return components;
}

// The blocks the scan header's components (after its length: a count, then an
// identifier and tables for each) hold; a component the frame does not name
// counts for nothing, as the decoder refuses it.
qint64 scanBlocks(const JpegShape& shape, const QByteArray& scan)
{
    int maxH = 1;
    int maxV = 1;
    for (const JpegComponent& component : shape.components) {
        maxH = qMax(maxH, component.h);
        maxV = qMax(maxV, component.v);
    }
    qint64 blocks = 0;
    const int count = scan.isEmpty() ? 0 : quint8(scan.at(0));
    for (int i = 0; i < count && 1 + 2 * i < scan.size(); ++i) {
        const int id = quint8(scan.at(1 + 2 * i));
        for (const JpegComponent& component : shape.components) {
            if (component.id != id)
                continue;
            const qint64 across = (qint64(shape.size.width()) * component.h + 8 * maxH - 1) / (8 * maxH);
            const qint64 down = (qint64(shape.size.height()) * component.v + 8 * maxV - 1) / (8 * maxV);
            blocks += across * down;
            break;
        }
    }
    return blocks;
}

// The segments the decoder passes over by their length alone: APP0 to APP15,
// the comment and the line count.
bool skippedWhenBogus(quint8 code)
{
    return (code >= 0xE0 && code <= 0xEF) || code == 0xFE || code == 0xDC;
}

// The markers as the decoder reads them up to the end of the image: each
// segment skipped by its length, and after a start of scan its compressed
// data up to the next marker. Nothing when there is no frame header before
// the first scan.
std::optional<JpegShape> walkJpeg(QIODevice& device)
{
    BlockReader reader(device);
    if (!reader.skip(2))
        return std::nullopt;
    JpegShape shape;
    const auto shapeSoFar = [&shape]() -> std::optional<JpegShape> {
        return shape.size.isValid() ? std::optional<JpegShape>(shape) : std::nullopt;
    };
    for (;;) {
        // Bytes up to the next marker are skipped, as are fill bytes; a zero
        // after 0xFF is no marker, and a restart marker belongs to the scan.
        std::optional<quint8> code;
        do {
            if (!reader.skipPastFF())
                return shapeSoFar();
            do {
                code = reader.byte();
            } while (code && *code == 0xFF);
            if (!code)
                return shapeSoFar();
        } while (*code == 0x00 || *code == 0x01 || (*code >= 0xD0 && *code <= 0xD7));
        if (*code == 0xD8 || *code == 0xD9)
            return shapeSoFar(); // a second start, or the end: the decoder reads no further
        if (*code == 0xDA) {
            if (!shape.size.isValid())
                return std::nullopt; // a scan before any frame
            shape.scans += 1;
        }
        const std::optional<QByteArray> length = reader.take(2);
        if (!length)
            return shapeSoFar();
        const int segment = qFromBigEndian<quint16>(length->constData());
        const bool startOfFrame = *code >= 0xC0 && *code <= 0xCF && *code != 0xC4 && *code != 0xC8 && *code != 0xCC;
        if (startOfFrame && !shape.size.isValid()) {
            const std::optional<QByteArray> frame = reader.take(qMax(5, segment - 2));
            if (!frame)
                return std::nullopt;
            shape.size = QSize(qFromBigEndian<quint16>(frame->constData() + 3), qFromBigEndian<quint16>(frame->constData() + 1));
            // Frames 0xC9 to 0xCF (but the table 0xCC) are arithmetic-coded.
            shape.arithmetic = *code >= 0xC9;
            shape.components = frameComponents(*frame);
            if (shape.size.isEmpty() || segment < 7)
                return shape;
            continue;
        }
        if (*code == 0xDA && segment >= 2) {
            const std::optional<QByteArray> scan = reader.take(segment - 2);
            if (!scan)
                return shapeSoFar();
            shape.blockScans += scanBlocks(shape, *scan);
            continue;
        }
        if (segment < 2) {
            // A length that does not even cover itself: the decoder skips
            // nothing of an application segment, a comment or a line count
            // (it looks for the next marker right after the length) and
            // refuses any other segment.
            if (skippedWhenBogus(*code))
                continue;
            return shapeSoFar();
        }
        if (!reader.skip(segment - 2))
            return shapeSoFar();
    }
}

std::optional<QSize> pngSize(QIODevice& device)
{
    const QByteArray header = device.read(24);
    if (header.size() != 24 || header.mid(12, 4) != "IHDR")
        return std::nullopt;
    const quint32 width = qFromBigEndian<quint32>(header.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(header.constData() + 20);
    // Beyond 31 bits no reader takes it; the limits refuse far less.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return QSize(kMaxSide + 1, kMaxSide + 1);
    return QSize(int(width), int(height));
}

// The compressed text of a PNG from its chunk headers, every chunk up to
// IEND; a chunk past the file's end ends the walk (the reader refuses the file).
QString pngTextProblem(QIODevice& device, qint64 origin)
{
    qint64 compressed = 0;
    for (qint64 at = origin + 8; at + 8 <= device.size();) {
        if (!device.seek(at))
            break;
        const QByteArray header = device.read(8);
        if (header.size() != 8)
            break;
        const qint64 length = qFromBigEndian<quint32>(header.constData());
        const QByteArray type = header.mid(4, 4);
        if (type == "IEND" || length > 0x7FFFFFFF)
            break;
        if (type == "zTXt") {
            compressed += length;
        } else if (type == "iTXt") {
            // keyword (1 to 79 bytes), 0, then the compression flag
            const QByteArray start = device.read(qMin<qint64>(length, 81));
            const int end = start.indexOf('\0');
            if (end >= 0 && end + 1 < start.size() && start.at(end + 1) != 0)
                compressed += length;
        }
        if (compressed > kMaxPngCompressedText)
            return QStringLiteral("The PNG picture carries more than %1 bytes of compressed text").arg(kMaxPngCompressedText);
        at += 12 + length;
    }
    return {};
}

// What a BMP or WebP header declares: the picture's size, and where its
// reader decodes it at its own size whatever size it is held at, and costs
// by the pixel rather than by the byte, that size too.
struct StillShape
{
    QSize size;
    QString wholeKind; // what is decoded whole ("lossless WebP picture", ...), or empty
    QSize whole;
};

std::optional<StillShape> bmpShape(QIODevice& device)
{
    const QByteArray header = device.read(34);
    if (header.size() < 22)
        return std::nullopt;
    const quint32 infoSize = qFromLittleEndian<quint32>(header.constData() + 14);
    if (infoSize == 12)
        return StillShape{QSize(le16(header, 18), le16(header, 20)), {}, {}};
    if (header.size() < 26)
        return std::nullopt;
    const qint64 width = qFromLittleEndian<qint32>(header.constData() + 18);
    const qint64 height = qFromLittleEndian<qint32>(header.constData() + 22);
    // A negative height is a picture stored top row first.
    StillShape shape{QSize(int(qMin<qint64>(width, kMaxSide + 1)), int(qMin<qint64>(qAbs(height), kMaxSide + 1))), {}, {}};
    // Run-length coded (8 or 4 bits a pixel): a run or an end of the picture
    // in two bytes, however many pixels it leaves.
    const quint32 compression = header.size() >= 34 ? qFromLittleEndian<quint32>(header.constData() + 30) : 0;
    if (compression == 1 || compression == 2)
        shape = {shape.size, QStringLiteral("run-length coded BMP picture"), shape.size};
    return shape;
}

// The canvas of an extended file, else the size in its only bitstream's
// header; a lossless bitstream, or a lossless-coded alpha plane, is decoded
// whole (it may refer back to any pixel before), each pixel coded in as
// little as no bits at all. Chunks are walked up to the first frame's
// bitstream, at most kMaxWebpChunks of them; nothing where the file declares
// no size.
constexpr int kMaxWebpChunks = 64;

std::optional<StillShape> webpShape(QIODevice& device, QString* problem)
{
    if (device.read(12).size() != 12)
        return std::nullopt;
    std::optional<QSize> canvas;
    bool alphaWhole = false;
    for (int chunk = 0; chunk < kMaxWebpChunks; ++chunk) {
        const QByteArray head = device.read(8);
        if (head.size() != 8)
            break;
        const QByteArray type = head.left(4);
        const qint64 length = qFromLittleEndian<quint32>(head.constData() + 4);
        const qint64 payload = device.pos();
        if (type == "VP8X") {
            const QByteArray fields = device.read(10);
            if (fields.size() != 10)
                break;
            canvas = QSize(int(le24(fields, 4) + 1), int(le24(fields, 7) + 1));
        } else if (type == "VP8L") {
            const QByteArray fields = device.read(5);
            if (fields.size() != 5 || quint8(fields.at(0)) != 0x2F)
                break;
            const quint32 bits = qFromLittleEndian<quint32>(fields.constData() + 1);
            const QSize size(int((bits & 0x3FFF) + 1), int(((bits >> 14) & 0x3FFF) + 1));
            return StillShape{canvas.value_or(size), QStringLiteral("lossless WebP picture"), size};
        } else if (type == "VP8 ") {
            const QByteArray fields = device.read(10);
            if (fields.size() != 10 || fields.mid(3, 3) != QByteArray("\x9D\x01\x2A", 3))
                break;
            const QSize size(le16(fields, 6) & 0x3FFF, le16(fields, 8) & 0x3FFF);
            if (alphaWhole)
                return StillShape{canvas.value_or(size), QStringLiteral("lossless-coded transparency of the WebP picture"), size};
            return StillShape{canvas.value_or(size), {}, {}};
        } else if (type == "ALPH") {
            const QByteArray fields = device.read(1);
            alphaWhole = fields.size() == 1 && (quint8(fields.at(0)) & 0x03) == 1;
        } else if (type == "ANMF") {
            // The first frame: its own chunks follow its 16 bytes of placement.
            if (!device.seek(payload + 16))
                break;
            continue;
        }
        if (!device.seek(payload + length + (length & 1)))
            break;
    }
    if (!canvas)
        return std::nullopt;
    if (device.pos() < device.size())
        *problem = QStringLiteral("The WebP picture holds more than %1 chunks before its first frame").arg(kMaxWebpChunks);
    return StillShape{*canvas, {}, {}};
}

// What decoding the JPEG costs whatever size it is read at: a progressive or
// multi-scan picture is decoded whole, scan by scan, and arithmetic coding
// costs by the byte however few blocks it codes.
QString jpegWorkProblem(const JpegShape& jpeg, qint64 bytes)
{
    if (jpeg.scans > kMaxJpegScans)
        return QStringLiteral("The JPEG picture has %1 scans, more than %2").arg(jpeg.scans).arg(kMaxJpegScans);
    if (jpeg.blockScans > kMaxJpegBlockScans)
        return QStringLiteral("The JPEG picture's %1 scans decode %2 blocks, more than %3")
            .arg(jpeg.scans)
            .arg(jpeg.blockScans)
            .arg(kMaxJpegBlockScans);
    if (jpeg.arithmetic && bytes > kMaxArithmeticJpegBytes)
        return QStringLiteral("The arithmetic-coded JPEG picture has %1 bytes, more than %2").arg(bytes).arg(kMaxArithmeticJpegBytes);
    return {};
}

QString stillProblem(QIODevice& device, const QByteArray& format)
{
    const qint64 origin = device.pos();
    std::optional<QSize> size;
    std::optional<JpegShape> jpeg;
    std::optional<StillShape> still;
    QString walkProblem;
    if (format == "jpeg") {
        jpeg = walkJpeg(device);
        if (jpeg)
            size = jpeg->size;
    } else if (format == "png") {
        size = pngSize(device);
    } else {
        still = format == "bmp" ? bmpShape(device) : webpShape(device, &walkProblem);
        if (still)
            size = still->size;
    }
    if (!walkProblem.isEmpty())
        return walkProblem;
    if (!size || size->width() <= 0 || size->height() <= 0)
        return QStringLiteral("The %1 picture does not declare its size").arg(QString::fromLatin1(format.toUpper()));
    if (const QString problem = sizeProblem(QStringLiteral("The picture"), size->width(), size->height());
        !problem.isEmpty())
        return problem;
    if (still && !still->wholeKind.isEmpty() && qint64(still->whole.width()) * still->whole.height() > kMaxWholePixels) {
        return QStringLiteral("The %1 of %2x%3 pixels is decoded at its own size: more than %4 pixels")
            .arg(still->wholeKind)
            .arg(still->whole.width())
            .arg(still->whole.height())
            .arg(kMaxWholePixels);
    }
    if (jpeg)
        return jpegWorkProblem(*jpeg, device.size());
    return format == "png" ? pngTextProblem(device, origin) : QString();
}

} // namespace

QString problem(QIODevice& device, Scope scope)
{
    if (!device.isOpen() || device.isSequential())
        return QStringLiteral("The picture cannot be measured before it is decoded");
    if (const QString tooLong = bytesProblem(device, kMaxBytes, QStringLiteral("The picture")); !tooLong.isEmpty())
        return tooLong;
    const qint64 start = device.pos();
    const QByteArray format = PictureFormat::ofContent(device.peek(PictureFormat::kSignatureSize));
    QString problem;
    if (format.isEmpty())
        problem = QStringLiteral("The file is no %1 picture").arg(PictureFormat::acceptedNames());
    else if (format == "gif")
        problem = gifProblem(device, scope);
    else
        problem = stillProblem(device, format);
    device.seek(start);
    return problem;
}

QString fileProblem(const QString& path, Scope scope)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
    return problem(file, scope);
}

} // namespace PictureLimits
