#include "common/ImageUtils.h"

#include "common/GifEncoder.h"
#include "kits/log/Log.h"
#include "kits/pictures/PictureIntake.h"

#include <QBuffer>
#include <QColor>
#include <QIcon>
#include <QImageReader>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <chrono>

LOG_MODULE("ImageUtils");

namespace ImageUtils {

namespace {

using PictureLimits::Scope;

constexpr int kHueRange = 180;
constexpr int kSaturation = 255;
constexpr int kLightness = 128;
const QLatin1String kDataUrlStart("data:");

// Empty bytes give empty text rather than a bare prefix that would pass for a
// picture. Text made here is the program's own: it is decoded in the program.
QString textFromBytes(const QByteArray& bytes, const QString& format, bool withPrefix)
{
    if (bytes.isEmpty())
        return {};
    PictureIntake::rememberOwn(bytes);
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    return withPrefix ? dataUrlPrefix(format) + base64 : base64;
}

// The encoded bytes of picture text, empty when there are none.
QByteArray bytesFromText(const QString& text, const QString& format, bool requirePrefix)
{
    if (text.isEmpty()) {
        LOG_DEBUG << "No picture data";
        return {};
    }
    const QString prefix = dataUrlPrefix(format);
    QStringView payload(text);
    if (text.startsWith(prefix)) {
        payload = payload.mid(prefix.size());
    } else if (requirePrefix) {
        LOG_WARNING << "Picture data does not begin with " << prefix;
        return {};
    } else if (text.startsWith(kDataUrlStart)) {
        // A data URL of another format: its header is no base64.
        const int comma = text.indexOf(QLatin1Char(','));
        payload = comma < 0 ? QStringView() : payload.mid(comma + 1);
    }
    // Characters outside the base64 alphabet (line breaks and the like) are skipped.
    const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
    if (bytes.isEmpty()) {
        LOG_WARNING << "Picture data holds no base64 bytes";
    }
    return bytes;
}

// The picture of a local file, decoded once (PictureIntake holds it for the
// next request of the same file); null after the intake's Warning.
DecodedPicturePtr pictureOfFile(const QUrl& fileUrl, Scope scope)
{
    const QString path = localPath(fileUrl);
    if (path.isEmpty())
        return nullptr;
    return PictureIntake::file(path, scope).picture;
}

QImage cropped(const QImage& image, const QRect& part)
{
    const QRect inside = part & image.rect();
    return inside.isEmpty() ? image : image.copy(inside);
}

QImage scaledExactly(const QImage& image, const QSize& targetSize)
{
    return image.size() == targetSize ? image
                                      : image.scaled(targetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool usableCrop(const QRect& crop)
{
    return crop.isValid() && !crop.isEmpty();
}

} // namespace

QString dataUrlPrefix(const QString& format)
{
    return QStringLiteral("data:image/%1;base64,").arg(format);
}

QString localPath(const QUrl& fileUrl)
{
    if (fileUrl.isLocalFile())
        return fileUrl.toLocalFile();
    if (fileUrl.scheme().isEmpty() && !fileUrl.path().isEmpty())
        return fileUrl.path();
    LOG_WARNING << "Not a local file: " << fileUrl.toString();
    return {};
}

void forgetLocalFile(const QUrl& fileUrl)
{
    PictureIntake::release(fileUrl.isLocalFile() ? fileUrl.toLocalFile() : fileUrl.path());
}

std::optional<QImage> loadLocalImage(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop)
{
    const DecodedPicturePtr picture = pictureOfFile(fileUrl, Scope::Picture);
    if (!picture)
        return std::nullopt;
    QImage image = picture->frames.first().image;
    if (!crop.isNull() && !crop.isEmpty())
        image = image.copy(picture->toFrames(crop));
    if (targetSize.width() > 0 && targetSize.height() > 0)
        image = image.scaled(targetSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QString imageToBase64(const QImage& image, const QString& format, int quality, bool withPrefix)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format.toLatin1().constData(), quality)) {
        LOG_WARNING << "Cannot write a " << image.width() << "x" << image.height() << " picture as " << format;
        return {};
    }
    return textFromBytes(buffer.data(), format, withPrefix);
}

DecodedPicturePtr pictureFromBase64(const QString& text, const QString& format, bool requirePrefix)
{
    const QByteArray bytes = bytesFromText(text, format, requirePrefix);
    if (bytes.isEmpty())
        return nullptr;
    return PictureIntake::bytes(bytes, Scope::Animation).picture;
}

std::optional<QImage> imageFromBase64(const QString& text, const QString& format, bool requirePrefix)
{
    const QByteArray bytes = bytesFromText(text, format, requirePrefix);
    if (bytes.isEmpty())
        return std::nullopt;
    const DecodedPicturePtr picture = PictureIntake::bytes(bytes, Scope::Picture).picture;
    if (!picture)
        return std::nullopt;
    return picture->frames.first().image;
}

QString iconToBase64(const QIcon& icon, int width, int height, const QString& format, bool withPrefix)
{
    const QPixmap pixmap = icon.pixmap(QSize(width, height), QIcon::Normal, QIcon::Off);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.save(&buffer, format.toLatin1().constData())) {
        LOG_WARNING << "Cannot write a " << width << "x" << height << " icon as " << format;
        return {};
    }
    return textFromBytes(buffer.data(), format, withPrefix);
}

MovieWithBuffer movieFromBase64(const QString& text, bool requirePrefix)
{
    QByteArray bytes = bytesFromText(text, kAnimationFormat, requirePrefix);
    if (bytes.isEmpty())
        return {};
    if (!PictureIntake::isOwn(bytes)) {
        // Played from what the decoding process returned, encoded here again.
        const DecodedPicturePtr picture = PictureIntake::bytes(bytes, Scope::Animation).picture;
        if (!picture)
            return {};
        QList<QImage> frames;
        QList<std::chrono::milliseconds> delays;
        for (const DecodedFrame& frame : picture->frames) {
            frames.append(frame.image);
            delays.append(std::chrono::milliseconds(frame.delayMs));
        }
        bytes = encodeGif(frames, delays, false);
        PictureIntake::rememberOwn(bytes);
    }
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    // The player reads its buffer until it is deleted; holding the buffer in the
    // deleter makes the order in which callers drop the pair irrelevant.
    std::shared_ptr<QMovie> movie(new QMovie(buffer.get(), QByteArrayLiteral("gif")),
                                  [buffer](QMovie* player) { delete player; });
    // The player only looks at the signature; one that holds no frame would be taken for an animation.
    if (!movie->isValid() || !PictureIntake::bytes(bytes, Scope::Picture).picture) {
        LOG_WARNING << "Cannot decode " << bytes.size() << " bytes of animation data";
        return {};
    }
    return {movie, buffer};
}

QImage createRandomGradientImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // The upper half of a 32-bit number times the range: no modulo bias.
    const auto randomHue = [] {
        return int((quint64(QRandomGenerator::global()->generate()) * kHueRange) >> 32);
    };
    const int firstHue = randomHue();
    const int secondHue = randomHue() + kHueRange;

    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsl(firstHue, kSaturation, kLightness));
    gradient.setColorAt(1, QColor::fromHsl(secondHue, kSaturation, kLightness));

    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    return image;
}

QByteArray imageToRgb565(const QImage& image, const QSize& targetSize)
{
    if (image.isNull() || targetSize.isEmpty()) {
        LOG_WARNING << "No RGB565 pixels for a " << image.width() << "x" << image.height() << " picture at "
                    << targetSize.width() << "x" << targetSize.height();
        return {};
    }
    const QImage pixels = scaledExactly(image, targetSize).convertToFormat(QImage::Format_RGB16);
    const int rowBytes = pixels.bytesPerLine();
    // Row padding stays zero rather than whatever the image buffer held there.
    QByteArray out(rowBytes * pixels.height(), '\0');
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const quint16*>(pixels.constScanLine(y));
        char* target = out.data() + y * rowBytes;
        for (int x = 0; x < pixels.width(); ++x) {
            target[2 * x] = char(row[x] >> 8);
            target[2 * x + 1] = char(row[x] & 0xFF);
        }
    }
    return out;
}

QString createBase64GifFromImage(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop, bool withPrefix)
{
    if (targetSize.isEmpty()) {
        LOG_WARNING << "No GIF for the target size " << targetSize.width() << "x" << targetSize.height();
        return {};
    }
    const DecodedPicturePtr picture = pictureOfFile(fileUrl, Scope::Picture);
    if (!picture)
        return {};
    QImage image = picture->frames.first().image;
    if (usableCrop(crop)) {
        const QRect part = crop & QRect(QPoint(0, 0), picture->size);
        if (!part.isEmpty()) {
            image = cropped(image, picture->toFrames(part));
            LOG_WARNING << "Size: " << part.width() << "x" << part.height();
        }
    }
    image = scaledExactly(image, targetSize).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QByteArray gif = encodeGif({image, image}, std::chrono::milliseconds(kStillAnimationDelayMs), true);
    return textFromBytes(gif, kAnimationFormat, withPrefix);
}

QString loadGifAnimationAsBase64(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop, bool withPrefix)
{
    const DecodedPicturePtr picture = pictureOfFile(fileUrl, Scope::Animation);
    if (!picture)
        return {};
    if (!picture->isAnimation()) {
        LOG_DEBUG << "Not a GIF animation: " << fileUrl.toString();
        return {};
    }
    if (targetSize.isEmpty()) {
        LOG_WARNING << "No GIF for the target size " << targetSize.width() << "x" << targetSize.height();
        return {};
    }
    // Stored as the program encodes it, never as the bytes picked: cut when a
    // crop is given, at the display's size, each frame with its own delay.
    const QRect part = usableCrop(crop) ? picture->toFrames(crop) : QRect();
    QList<QImage> frames;
    QList<std::chrono::milliseconds> delays;
    for (const DecodedFrame& frame : picture->frames) {
        const QImage image = part.isNull() ? frame.image : cropped(frame.image, part);
        frames.append(scaledExactly(image, targetSize).convertToFormat(QImage::Format_RGBA8888_Premultiplied));
        delays.append(std::chrono::milliseconds(frame.delayMs));
    }
    return textFromBytes(encodeGif(frames, delays, true), kAnimationFormat, withPrefix);
}

QFuture<QString> createBase64GifFromImageAsync(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop,
                                               bool withPrefix)
{
    return QtConcurrent::run(PictureIntake::pool(), &createBase64GifFromImage, fileUrl, targetSize, crop, withPrefix);
}

QFuture<QString> loadGifAnimationAsBase64Async(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop,
                                               bool withPrefix)
{
    return QtConcurrent::run(PictureIntake::pool(), &loadGifAnimationAsBase64, fileUrl, targetSize, crop, withPrefix);
}

} // namespace ImageUtils
