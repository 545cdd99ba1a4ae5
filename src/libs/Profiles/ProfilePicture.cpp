#include "Profiles/ProfilePicture.h"

#include "common/ImageUtils.h"
#include "kits/pictures/PictureIntake.h"

#include <QImage>
#include <QRegularExpression>
#include <QSize>

namespace {

bool isBuiltInResource(const QString& picture)
{
    return picture.startsWith(QLatin1String("qrc:/")) || picture.startsWith(QLatin1String(":/"));
}

// The bytes of a base64 data URL of a picture; empty for any other text.
QByteArray embeddedBytes(const QString& picture)
{
    static const QRegularExpression dataUrl(QStringLiteral("^data:image/([A-Za-z0-9.+-]+);base64,"));
    const QRegularExpressionMatch match = dataUrl.match(picture);
    if (!match.hasMatch())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(picture.mid(match.capturedLength()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

// A picture larger than the square is made to fit it.
std::optional<QString> encoded(const QImage& image)
{
    const QSize square(ProfilePicture::kSide, ProfilePicture::kSide);
    const bool larger = image.width() > square.width() || image.height() > square.height();
    // A very long picture keeps a pixel on its short side.
    const QSize fittedSize = image.size().scaled(square, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QImage fitted = larger ? image.scaled(fittedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image;
    const QString text = ImageUtils::imageToBase64(fitted, ImageUtils::kStillImageFormat, -1, true);
    if (text.isEmpty())
        return std::nullopt;
    return text;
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
    return encoded(*image);
}

bool ProfilePicture::hasEmbeddedForm(const QString& picture)
{
    return isBuiltInResource(picture) || !embeddedBytes(picture).isEmpty();
}

bool ProfilePicture::isOwnEncoding(const QString& picture)
{
    const QByteArray bytes = embeddedBytes(picture);
    return !bytes.isEmpty() && PictureIntake::isOwn(bytes);
}

std::optional<QString> ProfilePicture::fromEmbedded(const QString& picture, PictureIntake::Import& import)
{
    if (isBuiltInResource(picture))
        return picture;
    const QByteArray bytes = embeddedBytes(picture);
    if (bytes.isEmpty())
        return std::nullopt;
    const DecodedPicturePtr decoded = import.bytes(bytes, PictureLimits::Scope::Picture).picture;
    if (!decoded)
        return std::nullopt;
    return encoded(decoded->frames.first().image);
}
