#pragma once

// The update server's index: a JSON array of entries, each listing either
// software releases ("sw") or firmware releases ("fw"). The schema accepts
// exactly the documents the server publishes, with every text that goes into a
// request's address a plain name (AddressText); read() refuses anything else
// as a whole, so a bad index never changes what the program knows.

#include "UpdateModule/FwRelease.h"
#include "UpdateModule/SwRelease.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace UtilsQt::JsonValidator {
class Root;
}

struct UpdateIndex
{
    struct Entry
    {
        enum class Type { Software, Firmware };
        Type type = Type::Software;
        QList<SwRelease> releases; // Software entries
        QList<FwRelease> devices;  // Firmware entries
    };

    QList<Entry> entries;

    // The largest index read. The server lists one release per model and
    // bootloader type, a few hundred bytes each: today's index is a few KiB.
    // 1 MiB leaves room for thousands of releases and still reads in a
    // fraction of a second (on a pool thread, away from the interface).
    static constexpr int kMaxSize = 1024 * 1024;

    // The largest file an index may list; a release listing a larger one makes
    // the whole index invalid. Each file is downloaded in full before it is
    // verified, so this is what a server can make the program take in.
    // Firmware: the largest image any bootloader family of the catalogue can
    // take, the Realtek update interface's 65,536 packets of 56 bytes (the
    // reach of its 16-bit packet index); the other families' limits are below
    // it (the firmware features check theirs against this at compile time).
    static constexpr qint64 kMaxFirmwareFileSize = 65536 * 56;
    // The software installer: the program with its libraries, translations
    // and packs, compressed, is some tens of MiB; 256 MiB leaves ample room
    // and still fits the disk of any machine that runs the program.
    static constexpr qint64 kMaxInstallerSize = 256 * 1024 * 1024;

    // Empty when the body is larger than kMaxSize, not JSON, not a top-level
    // array or fails the schema; error (when given) then says why, for the
    // caller's log record.
    static std::optional<UpdateIndex> read(const QByteArray& body, QString* error = nullptr);

    static const UtilsQt::JsonValidator::Root& schema();
};
