#pragma once

// The value must equal one of the allowed JSON values (type and content; numbers
// compare by value). An empty list allows nothing.

#include "kits/jsonschema/Node.h"

#include <QJsonArray>

namespace UtilsQt::JsonValidator {

class Include : public Node
{
public:
    explicit Include(QJsonArray allowed);

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    QJsonArray m_allowed;
};

} // namespace UtilsQt::JsonValidator
