#pragma once

// The value must be a JSON object whose listed fields pass. Keys that the node
// does not list are accepted, so a schema states a minimum, not the whole shape.
// A key that is present with the value null counts as present.

#include "kits/jsonschema/Field.h"

namespace UtilsQt::JsonValidator {

class Object : public Node
{
public:
    explicit Object(QList<Field> fields = {});

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    QList<Field> m_fields;
};

} // namespace UtilsQt::JsonValidator
