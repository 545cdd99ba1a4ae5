#include "kits/jsonschema/OneOf.h"

#include <QStringList>

namespace UtilsQt::JsonValidator {

OneOf::OneOf(QList<NodePtr> alternatives)
    : m_alternatives(std::move(alternatives))
{
}

std::optional<ValidationError> OneOf::validate(const QJsonValue& value, const QString& path) const
{
    int passed = 0;
    QStringList faults;
    for (const NodePtr& alternative : m_alternatives) {
        if (auto error = alternative->validate(value, path))
            faults.append(error->text());
        else
            ++passed;
    }
    if (passed == 1)
        return std::nullopt;
    if (passed > 1)
        return ValidationError{path, QStringLiteral("passes %1 of the alternatives, one allowed").arg(passed)};
    return ValidationError{path, QStringLiteral("passes none of the alternatives (%1)").arg(faults.join(QStringLiteral("; ")))};
}

} // namespace UtilsQt::JsonValidator
