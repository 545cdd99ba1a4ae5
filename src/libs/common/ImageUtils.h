#pragma once

// Pictures are kept as text: base64 of an encoded image, optionally as a data URL
// ("data:image/<format>;base64,"). These helpers load local files, turn images
// into such text and back, convert to the 16-bit pixels of device displays and
// re-encode pictures and animations as GIF.
//
// Every picture from outside (a local file, picture text this program did not
// write in this run) is decoded in the limited decoding process and taken
// only as the pixels it returned (PictureIntake); a refused one gives an empty
// result, like a picture that cannot be read, after a Warning that says why.
// Those calls block until the process has answered: call them off the
// interface's thread (the asynchronous forms run on the picture threads).
// What these helpers encode, the program decodes itself from then on.

#include "kits/pictures/DecodedPicture.h"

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

// "data:image/<format>;base64,"
QString dataUrlPrefix(const QString& format);

// The path of a local file URL, or of a plain path; empty (after a Warning) for anything else.
QString localPath(const QUrl& fileUrl);
// A picked file's decoding is no longer needed: its conversion is done.
void forgetLocalFile(const QUrl& fileUrl);

// Loads a local file, takes the crop rectangle (in the picture's pixels) when it
// is neither null nor empty (areas outside the picture become transparent
// black), then fits it into the target size keeping the aspect ratio when both
// dimensions are positive. A picture larger than the working resolution
// (IsolatedDecoder) comes at that resolution when it is not fitted.
std::optional<QImage> loadLocalImage(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop);

// quality -1 is the writer's default.
QString imageToBase64(const QImage& image, const QString& format, int quality, bool withPrefix);

// A data URL prefix is removed when present; with requirePrefix, text without the
// prefix for this format is refused. Empty or undecodable data gives no image.
// The picture is read in the format its bytes show.
std::optional<QImage> imageFromBase64(const QString& text, const QString& format, bool requirePrefix);
// The same, every frame of an animation.
DecodedPicturePtr pictureFromBase64(const QString& text, const QString& format, bool requirePrefix);

QString iconToBase64(const QIcon& icon, int width, int height, const QString& format, bool withPrefix);

// The player and the buffer that it reads; both empty on failure. The player keeps
// its buffer alive by itself, so the two may be dropped in any order. Animation
// text from outside plays as the program's own encoding of the frames it decoded.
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

// A GIF animation, each frame cut to the crop rectangle when one is given,
// scaled to exactly the target size and encoded again with its own delay.
// Empty when the file is no GIF of more than one frame.
QString loadGifAnimationAsBase64(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop, bool withPrefix);

// The two slow operations as tasks on the picture threads.
QFuture<QString> createBase64GifFromImageAsync(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop,
                                               bool withPrefix);
QFuture<QString> loadGifAnimationAsBase64Async(const QUrl& fileUrl, const QSize& targetSize, const QRect& crop,
                                               bool withPrefix);

} // namespace ImageUtils
