#pragma once

// The value must pass exactly one of the alternatives: none, or more than one,
// is a fault. An empty list allows nothing.

#include "kits/jsonschema/Node.h"

#include <QList>

namespace UtilsQt::JsonValidator {

class OneOf : public Node
{
public:
    explicit OneOf(QList<NodePtr> alternatives);

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    QList<NodePtr> m_alternatives;
};

} // namespace UtilsQt::JsonValidator
