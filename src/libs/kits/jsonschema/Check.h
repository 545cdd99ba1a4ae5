#pragma once

// A rule that the node tree cannot state, as a function: it is given the value
// and its path and returns the fault, or nothing when the value passes.

#include "kits/jsonschema/Node.h"

#include <functional>

namespace UtilsQt::JsonValidator {

class Check : public Node
{
public:
    using Rule = std::function<std::optional<ValidationError>(const QJsonValue& value, const QString& path)>;

    explicit Check(Rule rule);

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    Rule m_rule;
};

} // namespace UtilsQt::JsonValidator
