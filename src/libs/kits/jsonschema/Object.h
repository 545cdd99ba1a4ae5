#pragma once

// The value must be a JSON object whose listed fields pass. By default keys that
// the node does not list are accepted, so a schema states a minimum, not the
// whole shape; with OtherKeys::Refused the listed keys are the whole shape.
// A key that is present with the value null counts as present.

#include "kits/jsonschema/Field.h"

namespace UtilsQt::JsonValidator {

class Object : public Node
{
public:
    enum class OtherKeys { Accepted, Refused };

    explicit Object(QList<Field> fields = {}, OtherKeys otherKeys = OtherKeys::Accepted);

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    QList<Field> m_fields;
    OtherKeys m_otherKeys;
};

} // namespace UtilsQt::JsonValidator
