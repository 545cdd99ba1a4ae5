#pragma once

// The top of a JSON schema: holds the node that the whole value must pass.
//
//   auto schema = std::make_shared<Root>(std::make_shared<Object>(QList<Field>{
//       Field::required("name", {std::make_shared<String>(String::Options{true})})}));
//   if (auto error = schema->validate(config)) qWarning() << error->text();

#include "kits/jsonschema/Node.h"

namespace UtilsQt::JsonValidator {

class Root
{
public:
    explicit Root(NodePtr node);

    // Empty when the value passes; otherwise the first fault found.
    std::optional<ValidationError> validate(const QJsonValue& value) const;
    bool isValid(const QJsonValue& value) const { return !validate(value); }

private:
    NodePtr m_node;
};

} // namespace UtilsQt::JsonValidator
