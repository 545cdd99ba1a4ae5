#include "kits/pictures/PictureReader.h"

#include "kits/pictures/GifDecoder.h"
#include "kits/pictures/PictureFormat.h"
#include "kits/pictures/ScaledReaders.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace PictureReader {

namespace {

QString frameProblem(const QImage& frame, int index, qint64 decodedPixels)
{
    if (frame.width() > PictureLimits::kMaxSide || frame.height() > PictureLimits::kMaxSide
        || qint64(frame.width()) * frame.height() > PictureLimits::kMaxPixels) {
        return QStringLiteral("Frame %1 decodes to %2x%3 pixels").arg(index + 1).arg(frame.width()).arg(frame.height());
    }
    if (index > 0 && decodedPixels > PictureLimits::kMaxAnimationPixels)
        return QStringLiteral("The animation decodes to more than %1 pixels").arg(PictureLimits::kMaxAnimationPixels);
    return {};
}

} // namespace

void loadReaders()
{
    for (const char* format : {"bmp", "jpeg", "png", "webp"}) {
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader reader(&nothing, format);
        reader.setAutoDetectImageFormat(false);
        reader.setDecideFormatFromContent(false);
        reader.canRead();
    }
}

void warmUp()
{
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(QColor(90, 120, 200, 160));
    QList<QByteArray> pictures;
    for (const char* format : {"jpeg", "png", "webp", "bmp"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, format).write(pixels);
        pictures.append(bytes);
    }
    // One pixel of a two-colour GIF.
    pictures.append(QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                               "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                               35));
    for (const QByteArray& picture : pictures) {
        QBuffer buffer;
        buffer.setData(picture);
        buffer.open(QIODevice::ReadOnly);
        readFrames(buffer, PictureLimits::Scope::Animation, [](int, int, DecodedFrame) {}, Resolution::Working);
    }
}

QString readFrames(QIODevice& input, PictureLimits::Scope scope, const FrameSink& onFrame, Resolution resolution,
                   QSize* fullSize)
{
    const QByteArray format = PictureFormat::ofContent(input.peek(PictureFormat::kSignatureSize));
    if (format.isEmpty())
        return QStringLiteral("The picture is no %1 picture").arg(PictureFormat::acceptedNames());
    const bool working = resolution == Resolution::Working;
    const auto* buffer = qobject_cast<const QBuffer*>(&input);
    const auto bytesFromHere = [&input, buffer] { return buffer ? buffer->data().mid(int(input.pos())) : input.readAll(); };
    if (format == "gif") {
        const QByteArray bytes = bytesFromHere();
        const bool animation = scope == PictureLimits::Scope::Animation;
        const int declared =
            animation ? qBound(1, GifDecoder::frameCount(bytes, PictureLimits::kMaxFrames), PictureLimits::kMaxFrames) : 1;
        qint64 decodedPixels = 0;
        QString problem;
        const QString failed = GifDecoder::read(
            bytes, declared, working ? PictureLimits::workingPixels(declared) : 0,
            [&](int index, const QImage& image, int delayMs) {
                decodedPixels += qint64(image.width()) * image.height();
                problem = frameProblem(image, index, decodedPixels);
                if (problem.isEmpty())
                    onFrame(index, declared, DecodedFrame{image, delayMs});
                return problem.isEmpty();
            },
            fullSize);
        if (!failed.isEmpty())
            return QStringLiteral("Cannot decode the GIF picture: %1").arg(failed);
        return problem;
    }
    if (working && (format == "png" || format == "webp")) {
        const QByteArray bytes = bytesFromHere();
        QSize size;
        const ScaledReaders::Result read = format == "png"
                                               ? ScaledReaders::readPng(bytes, PictureLimits::kStillWorkingPixels, &size)
                                               : ScaledReaders::readWebp(bytes, PictureLimits::kStillWorkingPixels, &size);
        if (read.image.isNull())
            return QStringLiteral("Cannot decode the %1 picture: %2").arg(QString::fromLatin1(format.toUpper()), read.problem);
        if (fullSize)
            *fullSize = size;
        onFrame(0, 1, DecodedFrame{read.image, 0});
        return {};
    }
    QImageReader reader(&input, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (fullSize)
        *fullSize = size;
    const qint64 share = PictureLimits::kStillWorkingPixels;
    if (working && size.isValid()) {
        const int factor = ScaledReaders::factorWithin(size, share);
        if (factor > 1)
            reader.setScaledSize(ScaledReaders::reducedBy(size, factor));
    }
    QImage image;
    if (!reader.read(&image))
        return QStringLiteral("Cannot decode the %1 picture: %2").arg(QString::fromLatin1(format.toUpper()), reader.errorString());
    if (const QString problem = frameProblem(image, 0, 0); !problem.isEmpty())
        return problem;
    DecodedFrame frame;
    frame.image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (frame.image.isNull())
        return QStringLiteral("Frame 1 cannot be converted");
    // What crosses to the program: within its share.
    if (working)
        frame.image = ScaledReaders::reduced(frame.image, ScaledReaders::factorWithin(frame.image.size(), share));
    if (frame.image.isNull())
        return QStringLiteral("No memory for frame 1");
    onFrame(0, 1, std::move(frame));
    return {};
}

} // namespace PictureReader
