#include "kits/jsonschema/Check.h"

namespace UtilsQt::JsonValidator {

Check::Check(Rule rule)
    : m_rule(std::move(rule))
{
}

std::optional<ValidationError> Check::validate(const QJsonValue& value, const QString& path) const
{
    return m_rule(value, path);
}

} // namespace UtilsQt::JsonValidator
