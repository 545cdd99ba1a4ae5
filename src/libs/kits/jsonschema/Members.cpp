#include "kits/jsonschema/Members.h"

#include <QJsonObject>

namespace UtilsQt::JsonValidator {

Members::Members(NodeForKey nodeForKey)
    : m_nodeForKey(std::move(nodeForKey))
{
}

std::optional<ValidationError> Members::validate(const QJsonValue& value, const QString& path) const
{
    if (!value.isObject())
        return wrongType(value, path, "an object");
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString memberPath = path + QLatin1Char('.') + it.key();
        const NodePtr node = m_nodeForKey(it.key());
        if (!node)
            return ValidationError{memberPath, QStringLiteral("key is not allowed here")};
        if (auto error = node->validate(it.value(), memberPath))
            return error;
    }
    return std::nullopt;
}

} // namespace UtilsQt::JsonValidator
