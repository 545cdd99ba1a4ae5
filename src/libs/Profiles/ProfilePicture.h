#pragma once

// The picture of a software profile is kept as text: a data URL of a small
// "webp" picture, so that profiles and their export files carry it with them.

#include <QString>
#include <QUrl>

#include <optional>

class ProfilePicture
{
public:
    // The side of the square that a profile picture fits into.
    static constexpr int kSide = 64;

    // A random diagonal gradient, for new profiles and pictures that cannot be kept.
    static QString randomGradient();

    // The local file's picture, fitted into the square, as a data URL; nothing
    // when the URL is no local file or the file holds no picture.
    static std::optional<QString> fromLocalFile(const QUrl& url);

    // Whether a picture from outside (an import file) may be kept as it is: a
    // built-in resource, or a data URL that decodes to a raster picture of
    // reasonable size. Anything else could point at a file of this machine or
    // ask the interface to decode something hostile.
    static bool isSafeEmbedded(const QString& picture);
};
