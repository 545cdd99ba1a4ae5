#include "common/ImageUtils.h"

#include "common/GifEncoder.h"
#include "kits/log/Log.h"
#include "kits/pictures/PictureLimits.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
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

LOG_MODULE("ImageUtils");

namespace ImageUtils {

namespace {

constexpr int kHueRange = 180;
constexpr int kSaturation = 255;
constexpr int kLightness = 128;
const QLatin1String kDataUrlStart("data:");

// A plain path is taken as it is, so callers holding one need not build a URL.
QString localPath(const QUrl& fileUrl)
{
    if (fileUrl.isLocalFile())
        return fileUrl.toLocalFile();
    if (fileUrl.scheme().isEmpty() && !fileUrl.path().isEmpty())
        return fileUrl.path();
    LOG_WARNING << "Not a local file: " << fileUrl.toString();
    return {};
}

// True when the picture may be decoded (as format, or as its content shows when
// empty); otherwise logs why not. The device is left where it was.
bool withinLimits(QIODevice& device, PictureLimits::Scope scope, const QString& what, const QByteArray& format = {})
{
    const QString problem = PictureLimits::problem(device, scope, format);
    if (problem.isEmpty())
        return true;
    LOG_WARNING << "Picture " << what << " not decoded: " << Log::raw(problem);
    return false;
}

// A file the user picked: an animation in it counts whole, although only its
// first frame is read here.
QImage readStillImage(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARNING << "Cannot load picture " << path << ": " << Log::raw(file.errorString());
        return {};
    }
    if (!withinLimits(file, PictureLimits::Scope::Animation, path))
        return {};
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        LOG_WARNING << "Cannot load picture " << path << ": " << Log::raw(reader.errorString());
    }
    return image;
}

// Empty bytes give empty text rather than a bare prefix that would pass for a picture.
QString textFromBytes(const QByteArray& bytes, const QString& format, bool withPrefix)
{
    if (bytes.isEmpty())
        return {};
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

QImage cropped(const QImage& image, const QRect& crop)
{
    const QRect part = crop & image.rect();
    return part.isEmpty() ? image : image.copy(part);
}

QImage scaledExactly(const QImage& image, const QSize& targetSize)
{
    return image.size() == targetSize ? image
                                      : image.scaled(targetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The player only looks at the signature; a file that starts like a picture but
// holds no frame would be taken for one.
bool firstFrameDecodes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return !reader.read().isNull();
}

bool isGifAnimation(QIODevice& device)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    const bool animation = reader.format().toLower() == "gif" && reader.supportsAnimation() && reader.imageCount() > 1;
    device.seek(0);
    return animation;
}

} // namespace

QString dataUrlPrefix(const QString& format)
{
    return QStringLiteral("data:image/%1;base64,").arg(format);
}

std::optional<QImage> loadLocalImage(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop)
{
    QImage image = readStillImage(localPath(fileUrl));
    if (image.isNull())
        return std::nullopt;
    if (!crop.isNull() && !crop.isEmpty())
        image = image.copy(crop);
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

std::optional<QImage> imageFromBase64(const QString& text, const QString& format, bool requirePrefix)
{
    const QByteArray bytes = bytesFromText(text, format, requirePrefix);
    if (bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!withinLimits(buffer, PictureLimits::Scope::Picture, QStringLiteral("data"), format.toLatin1()))
        return std::nullopt;
    QImageReader reader(&buffer, format.toLatin1());
    QImage image = reader.read();
    if (image.isNull()) {
        LOG_WARNING << "Cannot decode " << bytes.size() << " bytes of picture data as " << format;
        return std::nullopt;
    }
    return image;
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
    const QByteArray bytes = bytesFromText(text, kAnimationFormat, requirePrefix);
    if (bytes.isEmpty())
        return {};
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    // Stored text: the reader of its frames decodes no more of them than the
    // display plays, so their count is not limited here.
    if (!withinLimits(*buffer, PictureLimits::Scope::Picture, QStringLiteral("data")))
        return {};
    // The player reads its buffer until it is deleted; holding the buffer in the
    // deleter makes the order in which callers drop the pair irrelevant.
    std::shared_ptr<QMovie> movie(new QMovie(buffer.get()), [buffer](QMovie* player) { delete player; });
    if (!movie->isValid() || !firstFrameDecodes(bytes)) {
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
    QImage image = readStillImage(localPath(fileUrl));
    if (image.isNull())
        return {};
    if (!crop.isEmpty() && crop.isValid()) {
        const QRect part = crop & image.rect();
        if (!part.isEmpty()) {
            image = image.copy(part);
            LOG_WARNING << "Size: " << image.width() << "x" << image.height();
        }
    }
    image = scaledExactly(image, targetSize).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QByteArray gif = encodeGif({image, image}, std::chrono::milliseconds(kStillAnimationDelayMs), true);
    return textFromBytes(gif, kAnimationFormat, withPrefix);
}

QString loadGifAnimationAsBase64(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop, bool withPrefix)
{
    const QString path = localPath(fileUrl);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARNING << "Cannot open " << path << ": " << Log::raw(file.errorString());
        return {};
    }
    if (!withinLimits(file, PictureLimits::Scope::Animation, path))
        return {};
    if (!isGifAnimation(file)) {
        LOG_DEBUG << "Not a GIF animation: " << path;
        return {};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        LOG_WARNING << "Cannot read animation " << path << ": " << Log::raw(reader.errorString());
        return {};
    }
    // The very bytes that were measured.
    if (crop.isEmpty() || !crop.isValid()) {
        file.seek(0);
        return textFromBytes(file.readAll(), kAnimationFormat, withPrefix);
    }

    if (targetSize.isEmpty()) {
        LOG_WARNING << "No GIF for the target size " << targetSize.width() << "x" << targetSize.height();
        return {};
    }
    const int frameCount = std::min(reader.imageCount(), PictureLimits::kMaxFrames);
    QList<QImage> frames;
    int delayMs = 0;
    for (int i = 0; i < frameCount; ++i) {
        QImage frame;
        if (!reader.read(&frame))
            break;
        if (i == 0)
            delayMs = reader.nextImageDelay();
        frame = scaledExactly(cropped(frame, crop), targetSize);
        frames.append(frame.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
    }
    if (frames.isEmpty()) {
        LOG_WARNING << "No frame of " << path << " could be read";
        return {};
    }
    return textFromBytes(encodeGif(frames, std::chrono::milliseconds(delayMs), true), kAnimationFormat, withPrefix);
}

QFuture<QString> createBase64GifFromImageAsync(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop,
                                               bool withPrefix)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), &createBase64GifFromImage, fileUrl, targetSize, crop,
                             withPrefix);
}

QFuture<QString> loadGifAnimationAsBase64Async(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop,
                                               bool withPrefix)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), &loadGifAnimationAsBase64, fileUrl, targetSize, crop,
                             withPrefix);
}

} // namespace ImageUtils
