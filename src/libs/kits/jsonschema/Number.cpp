#include "kits/jsonschema/Number.h"

#include <cmath>

namespace UtilsQt::JsonValidator {

Number::Number()
    : Number(Options{})
{
}

Number::Number(Options options)
    : m_options(options)
{
}

std::optional<ValidationError> Number::validate(const QJsonValue& value, const QString& path) const
{
    if (!value.isDouble())
        return wrongType(value, path, "a number");

    const double number = value.toDouble();
    if (!std::isfinite(number))
        return ValidationError{path, QStringLiteral("expected a finite number")};
    if (m_options.integer && std::trunc(number) != number)
        return ValidationError{path, QStringLiteral("expected a whole number, got %1").arg(describe(value))};
    if (m_options.minimum && number < static_cast<double>(*m_options.minimum))
        return ValidationError{path,
                               QStringLiteral("%1 is below the minimum %2").arg(describe(value)).arg(*m_options.minimum)};
    if (m_options.maximum && number > static_cast<double>(*m_options.maximum))
        return ValidationError{path,
                               QStringLiteral("%1 is above the maximum %2").arg(describe(value)).arg(*m_options.maximum)};
    return std::nullopt;
}

} // namespace UtilsQt::JsonValidator
