#include "kits/jsonschema/String.h"

namespace UtilsQt::JsonValidator {

String::String()
    : String(Options{})
{
}

String::String(Options options)
    : m_options(options)
{
}

std::optional<ValidationError> String::validate(const QJsonValue& value, const QString& path) const
{
    if (!value.isString())
        return wrongType(value, path, "a string");
    if (m_options.nonEmpty && value.toString().isEmpty())
        return ValidationError{path, QStringLiteral("expected a non-empty string")};
    return std::nullopt;
}

} // namespace UtilsQt::JsonValidator
