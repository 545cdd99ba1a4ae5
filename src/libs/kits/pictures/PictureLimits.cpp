#include "kits/pictures/PictureLimits.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <optional>

namespace PictureLimits {

namespace {

constexpr quint8 kExtensionIntroducer = 0x21;
constexpr quint8 kImageSeparator = 0x2C;
constexpr quint8 kTrailer = 0x3B;
constexpr quint8 kColorTableFlag = 0x80;
constexpr int kScreenDescriptorSize = 7;
constexpr int kImageDescriptorSize = 9;

// What a GIF declares, block by block, as its decoder walks it. A file that
// ends early or holds an unknown block ends the walk there: the decoder stops
// at the same place.
struct GifShape
{
    QSize screen;
    QSize canvas;  // what the decoder allocates: the screen, or the first frame's extent where the screen has none
    QString frameProblem;
    int frames = 0;
};

class Walker
{
public:
    explicit Walker(QIODevice& device) : m_device(device) {}

    std::optional<QByteArray> take(int count)
    {
        const QByteArray bytes = m_device.read(count);
        if (bytes.size() != count)
            return std::nullopt;
        return bytes;
    }

    std::optional<quint8> byte()
    {
        char value = 0;
        if (!m_device.getChar(&value))
            return std::nullopt;
        return quint8(value);
    }

    bool skip(qint64 count) { return m_device.skip(count) == count; }

    // Data sub-blocks up to their terminator.
    bool skipSubBlocks()
    {
        for (;;) {
            const std::optional<quint8> size = byte();
            if (!size)
                return false;
            if (*size == 0)
                return true;
            if (!skip(*size))
                return false;
        }
    }

private:
    QIODevice& m_device;
};

quint16 le16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

int colorTableBytes(quint8 packed)
{
    return (packed & kColorTableFlag) ? 3 * (2 << (packed & 0x07)) : 0;
}

QString sizeProblem(const QString& what, qint64 width, qint64 height)
{
    if (width > kMaxSide || height > kMaxSide)
        return QStringLiteral("%1 of %2x%3 pixels is longer than %4 on a side").arg(what).arg(width).arg(height).arg(kMaxSide);
    if (width * height > kMaxPixels)
        return QStringLiteral("%1 of %2x%3 pixels holds more than %4 pixels").arg(what).arg(width).arg(height).arg(kMaxPixels);
    return {};
}

// A still picture is left alone whatever its size in bytes: it is decoded
// once and stored re-encoded.
QString animationProblem(const QIODevice& device, int frames, const QSize& canvas)
{
    if (frames <= 1)
        return {};
    if (frames > kMaxFrames)
        return QStringLiteral("The animation has %1 frames, more than %2").arg(frames).arg(kMaxFrames);
    const qint64 pixels = qint64(frames) * canvas.width() * canvas.height();
    if (pixels > kMaxAnimationPixels)
        return QStringLiteral("The animation decodes to %1 pixels, more than %2").arg(pixels).arg(kMaxAnimationPixels);
    if (device.size() > kMaxAnimationBytes)
        return QStringLiteral("The animation has %1 bytes, more than %2").arg(device.size()).arg(kMaxAnimationBytes);
    return {};
}

bool isGif(QIODevice& device)
{
    const QByteArray signature = device.peek(6);
    return signature == "GIF87a" || signature == "GIF89a";
}

// Stops at the first frame that is too large: nothing after it matters.
std::optional<GifShape> walkGif(QIODevice& device)
{
    Walker walker(device);
    if (!walker.skip(6))
        return std::nullopt;
    const std::optional<QByteArray> screen = walker.take(kScreenDescriptorSize);
    if (!screen)
        return std::nullopt;
    GifShape shape;
    shape.screen = QSize(le16(*screen, 0), le16(*screen, 2));
    shape.canvas = shape.screen;
    if (!walker.skip(colorTableBytes(quint8(screen->at(4)))))
        return shape;
    for (;;) {
        const std::optional<quint8> block = walker.byte();
        if (!block || *block == kTrailer)
            return shape;
        if (*block == kExtensionIntroducer) {
            if (!walker.byte() || !walker.skipSubBlocks())
                return shape;
            continue;
        }
        if (*block != kImageSeparator)
            return shape;
        const std::optional<QByteArray> image = walker.take(kImageDescriptorSize);
        if (!image)
            return shape;
        const qint64 right = qint64(le16(*image, 0)) + le16(*image, 4);
        const qint64 bottom = qint64(le16(*image, 2)) + le16(*image, 6);
        shape.frames += 1;
        shape.frameProblem = sizeProblem(QStringLiteral("Frame %1").arg(shape.frames), right, bottom);
        if (!shape.frameProblem.isEmpty())
            return shape;
        if (shape.frames == 1) {
            if (shape.canvas.width() <= 0)
                shape.canvas.setWidth(int(right));
            if (shape.canvas.height() <= 0)
                shape.canvas.setHeight(int(bottom));
        }
        // The colour table, the code size, then the image data.
        if (!walker.skip(colorTableBytes(quint8(image->at(8))) + 1) || !walker.skipSubBlocks())
            return shape;
    }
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
    // Every frame is decoded onto the whole canvas.
    return scope == Scope::Animation ? animationProblem(device, shape->frames, shape->canvas) : QString();
}

QString otherFormatProblem(QIODevice& device, Scope scope, const QByteArray& format)
{
    QImageReader reader(&device, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    // No format knows these bytes: nothing will be decoded, and the reader says why.
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    if (!size.isValid())
        return QStringLiteral("The picture does not declare its size");
    if (const QString problem = sizeProblem(QStringLiteral("The picture"), size.width(), size.height());
        !problem.isEmpty())
        return problem;
    if (scope != Scope::Animation || !reader.supportsAnimation())
        return {};
    return animationProblem(device, reader.imageCount(), size);
}

} // namespace

QString problem(QIODevice& device, Scope scope, const QByteArray& format)
{
    if (!device.isOpen() || device.isSequential())
        return QStringLiteral("The picture cannot be measured before it is decoded");
    const qint64 start = device.pos();
    // A reader told another format falls back to the content when that one
    // cannot read it.
    const bool gif = isGif(device) || format.toLower() == "gif";
    QString problem = gif ? gifProblem(device, scope) : otherFormatProblem(device, scope, format);
    device.seek(start);
    return problem;
}

QString fileProblem(const QString& path, Scope scope, const QByteArray& format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
    return problem(file, scope, format);
}

} // namespace PictureLimits
