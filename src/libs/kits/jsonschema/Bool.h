#pragma once

// The value must be a JSON boolean (0, 1, "true" are not).

#include "kits/jsonschema/Node.h"

namespace UtilsQt::JsonValidator {

class Bool : public Node
{
public:
    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;
};

} // namespace UtilsQt::JsonValidator
