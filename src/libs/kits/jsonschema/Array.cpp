#include "kits/jsonschema/Array.h"

#include <QJsonArray>

namespace UtilsQt::JsonValidator {

Array::Array(NodePtr element)
    : m_element(std::move(element))
{
}

std::optional<ValidationError> Array::validate(const QJsonValue& value, const QString& path) const
{
    if (!value.isArray())
        return wrongType(value, path, "an array");
    if (!m_element)
        return std::nullopt;

    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (auto error = m_element->validate(array.at(i), path + QStringLiteral("[%1]").arg(i)))
            return error;
    }
    return std::nullopt;
}

} // namespace UtilsQt::JsonValidator
