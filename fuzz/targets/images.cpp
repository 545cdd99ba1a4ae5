// Any file a user could pick as a picture, and any stored picture text, through
// the paths that take pictures in: measured here (the first refusal), decoded
// in the limited decoding process, checked again here, then cropped, scaled
// and encoded by the program. A result, when there is one, has the size asked
// for and decodes again.

#include "FuzzSupport.h"

#include "common/ImageUtils.h"
#include "kits/pictures/PictureLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>

namespace {

QSize decodedSize(const QString& base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    return reader.read().size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    Fuzz::usePictureDecoder();
    const Fuzz::ConfigFolder folder;
    const QByteArray input = Fuzz::bytes(data, size);

    // The measuring, in this process, as a picture and as an animation.
    QBuffer measured;
    measured.setData(input);
    measured.open(QIODevice::ReadOnly);
    for (const PictureLimits::Scope scope : {PictureLimits::Scope::Picture, PictureLimits::Scope::Animation}) {
        PictureLimits::problem(measured, scope);
        FUZZ_CHECK(measured.pos() == 0);
    }

    folder.write(QStringLiteral("picture"), input);
    const QUrl url = QUrl::fromLocalFile(folder.path(QStringLiteral("picture")));
    const QSize target(24, 16);
    const QRect crop(2, 3, 40, 30);

    // Every frame first: the still picture's paths then take that one decoding.
    for (const QRect& cut : {crop, QRect()}) {
        const QString animation = ImageUtils::loadGifAnimationAsBase64(url, target, cut, false);
        if (!animation.isEmpty())
            FUZZ_CHECK(decodedSize(animation) == target);
    }
    if (const std::optional<QImage> image = ImageUtils::loadLocalImage(url, target, crop))
        FUZZ_CHECK(image->width() <= target.width() && image->height() <= target.height());
    const QString still = ImageUtils::createBase64GifFromImage(url, target, crop, false);
    if (!still.isEmpty())
        FUZZ_CHECK(decodedSize(still) == target);
    ImageUtils::forgetLocalFile(url);

    // The same bytes as stored picture text, every frame first.
    const QString base64 = QString::fromLatin1(input.toBase64());
    const ImageUtils::MovieWithBuffer movie = ImageUtils::movieFromBase64(base64, false);
    if (movie.first)
        movie.first->jumpToFrame(0);
    for (const char* format : {"webp", "gif", "png"}) {
        ImageUtils::imageFromBase64(ImageUtils::dataUrlPrefix(QLatin1String(format)) + base64, QLatin1String(format),
                                    true);
    }
    return 0;
}
