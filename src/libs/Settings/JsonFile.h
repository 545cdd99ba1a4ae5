#pragma once

// Reading and atomic replacement of one JSON file of the settings.
//
// A replacement is written to a temporary file beside the target and renamed
// over it only when every byte reached the disk, so a crash or a full disk in
// the middle of a write leaves the previous content in place.

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

class JsonFile
{
public:
    // Missing: there is no file at the path (a first start); CannotOpen: one that cannot be read.
    enum class ReadStatus { Ok, Missing, CannotOpen, Unparsable, TooLarge };
    struct ReadResult
    {
        ReadStatus status = ReadStatus::CannotOpen;
        QJsonDocument document; // valid only with Ok
    };

    enum class WriteStatus { Ok, CannotOpen, WriteFailed };

    // With maxBytes >= 0, a file holding more bytes is refused before it is parsed;
    // no more than maxBytes + 1 bytes are read, also from a file of unknown size.
    static ReadResult read(const QString& path, qint64 maxBytes = -1);

    // The folder must exist.
    static WriteStatus writeAtomically(const QString& path, const QByteArray& bytes);

    // Moves an unreadable file out of the way before anything replaces it: it is
    // renamed to path + ".broken-" + a time stamp. Returns the new path, or an
    // empty text when the rename failed.
    static QString keepAside(const QString& path);
};
