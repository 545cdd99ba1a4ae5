#pragma once

// Why a JSON value does not pass a schema: where the offending value sits and
// what is wrong with it.

#include <QString>

namespace UtilsQt::JsonValidator {

struct ValidationError
{
    // "$" for the whole value, then ".key" and "[index]" down to the offending one.
    QString path;
    QString reason;

    // "path: reason", for log records and test failures.
    QString text() const { return path + QStringLiteral(": ") + reason; }
};

} // namespace UtilsQt::JsonValidator
