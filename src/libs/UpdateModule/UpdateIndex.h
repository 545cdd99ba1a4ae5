#pragma once

// The update server's index: a JSON array of entries, each listing either
// software releases ("sw") or firmware releases ("fw"). The schema accepts
// exactly the documents the server publishes; read() refuses anything else as
// a whole, so a bad index never changes what the program knows.

#include "UpdateModule/FwRelease.h"
#include "UpdateModule/SwRelease.h"

#include <QByteArray>
#include <QList>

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

    // Empty when the body is not JSON, not a top-level array or fails the schema;
    // the validator logs each fault it finds.
    static std::optional<UpdateIndex> read(const QByteArray& body);

    static const UtilsQt::JsonValidator::Root& schema();
};
