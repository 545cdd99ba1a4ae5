#include "kits/jsonschema/Include.h"

namespace UtilsQt::JsonValidator {

Include::Include(QJsonArray allowed)
    : m_allowed(std::move(allowed))
{
}

std::optional<ValidationError> Include::validate(const QJsonValue& value, const QString& path) const
{
    if (m_allowed.contains(value))
        return std::nullopt;
    return ValidationError{path,
                           QStringLiteral("%1 is not one of %2").arg(describe(value), describe(QJsonValue(m_allowed)))};
}

} // namespace UtilsQt::JsonValidator
