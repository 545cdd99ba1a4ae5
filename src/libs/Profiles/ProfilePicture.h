#pragma once

// The picture of a software profile is kept as text: a data URL of a small
// "webp" picture, so that profiles and their export files carry it with them.
//
// A picture from a file or from an import file is decoded in the limited
// decoding process and kept as the program's own encoding of what came back;
// those two calls block until then, so they run on the picture threads.

#include <QString>
#include <QUrl>

#include <optional>

namespace PictureIntake {
class Import;
}

class ProfilePicture
{
public:
    // The side of the square that a profile picture fits into.
    static constexpr int kSide = 64;

    // A random diagonal gradient, for new profiles and pictures that cannot be kept.
    static QString randomGradient();

    // The local file's picture, fitted into the square, as a data URL; nothing
    // when the URL is no local file or the file holds no picture it may keep.
    static std::optional<QString> fromLocalFile(const QUrl& url);

    // Whether a picture from outside (an import file) has a form the program
    // keeps, told from its text alone: a built-in resource, or a base64 data
    // URL of a picture. Anything else could point at a file of this machine.
    static bool hasEmbeddedForm(const QString& picture);
    // Such a picture as the program keeps it: a built-in resource as it is, a
    // data URL as the program's own encoding of it, fitted into the square,
    // decoded within the import's time; nothing when it is refused.
    static std::optional<QString> fromEmbedded(const QString& picture, PictureIntake::Import& import);
    // A data URL of a picture this program encoded in this run (fromLocalFile, fromEmbedded, randomGradient).
    static bool isOwnEncoding(const QString& picture);
};
