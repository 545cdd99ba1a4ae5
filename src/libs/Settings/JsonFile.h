#pragma once

// Reading and atomic replacement of one JSON file of the settings.
//
// A replacement is written to a new file beside the target, flushed to the
// disk, and renamed over the target only when every byte is there; the folder
// is flushed after the rename. A crash, a kill or a full disk in the middle of
// a write leaves the previous content in place. As the new file replaces the
// old one by name, a target the user may no longer write (left owned by root
// after a run with sudo, or made read-only) is replaced as long as the folder
// is the user's.
//
// Reads take regular files only (a pipe could block the reader, a device never
// end) and no more bytes than the caller allows.
//
// Safe to use from any thread.

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

class JsonFile
{
public:
    // Missing: there is no file at the path (a first start). CannotOpen: one
    // that cannot be opened for reading; NotRegular: a folder, pipe, device or
    // socket (also behind a link); TooLarge: more bytes than allowed.
    enum class ReadStatus { Ok, Missing, CannotOpen, NotRegular, TooLarge, Unparsable };
    struct ReadResult
    {
        ReadStatus status = ReadStatus::CannotOpen;
        QJsonDocument document; // valid only with Ok
        // Why it could not be read, in words for a log and a user; empty with Ok and Missing.
        QString reason;
    };

    enum class WriteStatus { Ok, CannotOpen, WriteFailed };
    struct WriteResult
    {
        WriteStatus status = WriteStatus::WriteFailed;
        // The system's words for the failure; empty with Ok.
        QString reason;
    };

    // With maxBytes >= 0, a file holding more bytes is refused before it is parsed;
    // no more than maxBytes + 1 bytes are read, also from a file that grows meanwhile.
    static ReadResult read(const QString& path, qint64 maxBytes = -1);

    // The folder must exist. A link is followed: the file it names is replaced.
    // CannotOpen: no new file could be made in the folder.
    static WriteResult writeAtomically(const QString& path, const QByteArray& bytes);

    // Removes what writes to the path that were cut off (by a crash or a kill)
    // left beside it; returns how many. Only one writer of the path may run.
    static int removeLeftovers(const QString& path);

    // Moves an unreadable file (or whatever stands at the path) out of the way
    // before anything replaces it: it is renamed to path + ".broken-" + a time
    // stamp, with "-1", "-2"... added where that name is taken; nothing is ever
    // renamed over. Returns the new path, or an empty text when the rename
    // failed (why in reason, when given).
    static QString keepAside(const QString& path, QString* reason = nullptr);
};
