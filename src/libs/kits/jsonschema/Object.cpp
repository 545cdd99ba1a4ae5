#include "kits/jsonschema/Object.h"

#include <QJsonObject>

namespace UtilsQt::JsonValidator {

Object::Object(QList<Field> fields)
    : m_fields(std::move(fields))
{
}

std::optional<ValidationError> Object::validate(const QJsonValue& value, const QString& path) const
{
    if (!value.isObject())
        return wrongType(value, path, "an object");

    const QJsonObject object = value.toObject();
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
