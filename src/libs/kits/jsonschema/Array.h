#pragma once

// The value must be a JSON array whose every element passes the element node.
// An empty array passes.

#include "kits/jsonschema/Node.h"

namespace UtilsQt::JsonValidator {

class Array : public Node
{
public:
    explicit Array(NodePtr element);

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    NodePtr m_element;
};

} // namespace UtilsQt::JsonValidator
