#pragma once

// Pictures are kept as text: base64 of an encoded image, optionally as a data URL
// ("data:image/<format>;base64,"). These helpers load local files, turn images
// into such text and back, convert to the 16-bit pixels of device displays and
// re-encode pictures and animations as GIF.

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

class QBuffer;
class QIcon;
class QMovie;

namespace ImageUtils {

// Format of the still pictures that the program stores.
inline const QString kStillImageFormat = QStringLiteral("webp");
// Format of the animations that the program stores.
inline const QString kAnimationFormat = QStringLiteral("gif");
// The delay of the two-frame animation made from a still picture.
inline constexpr int kStillAnimationDelayMs = 1000;

// Every picture is measured before it is decoded (PictureLimits): a file the
// user picks as a picture or an animation, and stored picture text. One beyond
// the limits gives an empty result, like a picture that cannot be read, after
// a Warning that says which limit it passed.

// "data:image/<format>;base64,"
QString dataUrlPrefix(const QString& format);

// Loads a local file (format from its content), takes the crop rectangle when it is
// neither null nor empty (areas outside the picture become transparent black), then
// fits it into the target size keeping the aspect ratio when both dimensions are positive.
std::optional<QImage> loadLocalImage(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop);

// quality -1 is the writer's default.
QString imageToBase64(const QImage& image, const QString& format, int quality, bool withPrefix);

// A data URL prefix is removed when present; with requirePrefix, text without the
// prefix for this format is refused. Empty or undecodable data gives no image.
std::optional<QImage> imageFromBase64(const QString& text, const QString& format, bool requirePrefix);

QString iconToBase64(const QIcon& icon, int width, int height, const QString& format, bool withPrefix);

// The player and the buffer that it reads; both empty on failure. The player keeps
// its buffer alive by itself, so the two may be dropped in any order.
using MovieWithBuffer = std::pair<std::shared_ptr<QMovie>, std::shared_ptr<QBuffer>>;
MovieWithBuffer movieFromBase64(const QString& text, bool requirePrefix);

// A diagonal gradient between two fully saturated colours with random hues, the
// first in 0..179 degrees, the second in 180..359.
QImage createRandomGradientImage(int width, int height);

// Scaled to exactly the target size, RGB 5-6-5 with each pixel high byte first,
// rows padded to 4 bytes as the image lays them out. Empty for an image or target
// without pixels.
QByteArray imageToRgb565(const QImage& image, const QSize& targetSize);

// A still picture as a two-frame GIF of exactly the target size.
QString createBase64GifFromImage(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop, bool withPrefix);

// A GIF animation, unchanged when no crop rectangle is given, else cropped, scaled
// to exactly the target size and encoded again. Empty when the file is no GIF of
// more than one frame.
QString loadGifAnimationAsBase64(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop, bool withPrefix);

// The two slow operations as tasks on the global thread pool.
QFuture<QString> createBase64GifFromImageAsync(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop,
                                               bool withPrefix);
QFuture<QString> loadGifAnimationAsBase64Async(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop,
                                               bool withPrefix);

} // namespace ImageUtils
