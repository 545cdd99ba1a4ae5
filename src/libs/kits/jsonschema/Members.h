#pragma once

// The value must be a JSON object whose members may have any keys, each member's
// value passing the node its key gives; a key that gives no node is refused.
// For maps keyed by data (identifiers, names), where Object lists fixed keys.
//
//   std::make_shared<Members>([](const QString& key) -> NodePtr {
//       return isIdentifier(key) ? deviceNode : nullptr;
//   });

#include "kits/jsonschema/Node.h"

#include <functional>

namespace UtilsQt::JsonValidator {

class Members : public Node
{
public:
    using NodeForKey = std::function<NodePtr(const QString& key)>;

    explicit Members(NodeForKey nodeForKey);

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    NodeForKey m_nodeForKey;
};

} // namespace UtilsQt::JsonValidator
