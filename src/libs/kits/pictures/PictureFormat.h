#pragma once

// Which picture format a picture from outside is, told by its first bytes
// alone: never by a file name, and never by asking the image readers, which
// would try every format they know (SVG, compressed SVG, icons and more) and
// may do their expensive work while only looking.
//
// The program takes five formats from outside: the ones its picture pickers
// offer (BMP, JPEG, PNG, WebP, GIF for animations) and the ones it stores its
// own pictures in (WebP, GIF). Anything else is refused.

#include <QByteArray>
#include <QString>

namespace PictureFormat {

// How many leading bytes ofContent needs.
inline constexpr int kSignatureSize = 12;

// "bmp", "gif", "jpeg", "png" or "webp", as the image readers name them;
// empty for anything else.
QByteArray ofContent(const QByteArray& head);

// "BMP, GIF, JPEG, PNG or WebP", for messages.
QString acceptedNames();

} // namespace PictureFormat
