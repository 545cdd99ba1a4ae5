#include "kits/jsonschema/Root.h"

namespace UtilsQt::JsonValidator {

Root::Root(NodePtr node)
    : m_node(std::move(node))
{
}

std::optional<ValidationError> Root::validate(const QJsonValue& value) const
{
    const QString path = QStringLiteral("$");
    if (!m_node)
        return ValidationError{path, QStringLiteral("the schema has no node")};
    return m_node->validate(value, path);
}

} // namespace UtilsQt::JsonValidator
