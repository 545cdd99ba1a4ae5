#include "kits/jsonschema/Bool.h"

namespace UtilsQt::JsonValidator {

std::optional<ValidationError> Bool::validate(const QJsonValue& value, const QString& path) const
{
    if (!value.isBool())
        return wrongType(value, path, "a boolean");
    return std::nullopt;
}

} // namespace UtilsQt::JsonValidator
