#pragma once

// One node of a JSON schema tree. A node checks one value; nodes that hold
// others (object fields, array elements) pass each inner value down with its path.
// Nodes are immutable once built, so one tree may be shared and used from any thread.

#include "kits/jsonschema/ValidationError.h"

#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

namespace UtilsQt::JsonValidator {

class Node
{
public:
    virtual ~Node();

    // Empty when the value passes; otherwise the first fault found.
    virtual std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const = 0;

protected:
    // "null", "boolean", "number", "string", "array", "object" or "undefined".
    static QString typeName(const QJsonValue& value);
    // The value as compact JSON text, for error reasons.
    static QString describe(const QJsonValue& value);
    static ValidationError wrongType(const QJsonValue& value, const QString& path, const char* expected);
};

using NodePtr = std::shared_ptr<const Node>;

} // namespace UtilsQt::JsonValidator
