#include "kits/jsonschema/Object.h"

#include <QJsonObject>

#include <algorithm>

namespace UtilsQt::JsonValidator {

Object::Object(QList<Field> fields, OtherKeys otherKeys)
    : m_fields(std::move(fields))
    , m_otherKeys(otherKeys)
{
}

std::optional<ValidationError> Object::validate(const QJsonValue& value, const QString& path) const
{
    if (!value.isObject())
        return wrongType(value, path, "an object");

    const QJsonObject object = value.toObject();
    if (m_otherKeys == OtherKeys::Refused) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool listed = std::any_of(m_fields.begin(), m_fields.end(),
                                            [&](const Field& field) { return field.key == it.key(); });
            if (!listed)
                return ValidationError{path + QLatin1Char('.') + it.key(), QStringLiteral("key is not allowed here")};
        }
    }
    for (const Field& field : m_fields) {
        const QString fieldPath = path + QLatin1Char('.') + field.key;
        const auto found = object.constFind(field.key);
        if (found == object.constEnd()) {
            if (field.presence == Field::Presence::Required)
                return ValidationError{fieldPath, QStringLiteral("required key is missing")};
            continue;
        }
        for (const NodePtr& node : field.nodes) {
            if (auto error = node->validate(found.value(), fieldPath))
                return error;
        }
    }
    return std::nullopt;
}

} // namespace UtilsQt::JsonValidator
