#include "Profiles/ProfilePicture.h"

#include "common/ImageUtils.h"
#include "kits/pictures/PictureLimits.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSize>

namespace {

// Far larger than any picture the program makes, small enough to decode at once.
constexpr int kMaxEmbeddedSide = 1024;

const QByteArray kRasterFormats[] = {"webp", "png", "jpeg", "jpg", "gif", "bmp"};

bool isBuiltInResource(const QString& picture)
{
    return picture.startsWith(QLatin1String("qrc:/")) || picture.startsWith(QLatin1String(":/"));
}

bool isRasterFormat(const QByteArray& format)
{
    for (const QByteArray& known : kRasterFormats) {
        if (format == known)
            return true;
    }
    return false;
}

} // namespace

QString ProfilePicture::randomGradient()
{
    return ImageUtils::imageToBase64(ImageUtils::createRandomGradientImage(kSide, kSide),
                                     ImageUtils::kStillImageFormat, -1, true);
}

std::optional<QString> ProfilePicture::fromLocalFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    const std::optional<QImage> image = ImageUtils::loadLocalImage(url, QSize(kSide, kSide), QRect());
    if (!image)
        return std::nullopt;
    const QString text = ImageUtils::imageToBase64(*image, ImageUtils::kStillImageFormat, -1, true);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool ProfilePicture::isSafeEmbedded(const QString& picture)
{
    if (isBuiltInResource(picture))
        return true;

    static const QRegularExpression dataUrl(QStringLiteral("^data:image/([A-Za-z0-9.+-]+);base64,"));
    const QRegularExpressionMatch match = dataUrl.match(picture);
    if (!match.hasMatch())
        return false;

    const auto decoded = QByteArray::fromBase64Encoding(picture.mid(match.capturedLength()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return false;

    QBuffer buffer;
    buffer.setData(decoded.decoded);
    buffer.open(QIODevice::ReadOnly);
    // A GIF's header names its first frame, not the canvas every frame is decoded onto.
    if (!PictureLimits::problem(buffer, PictureLimits::Scope::Picture).isEmpty())
        return false;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The size comes from the header, before anything is decoded.
    const QSize size = reader.size();
    if (!isRasterFormat(reader.format().toLower()) || !size.isValid() || size.width() > kMaxEmbeddedSide
        || size.height() > kMaxEmbeddedSide)
        return false;
    return !reader.read().isNull();
}
