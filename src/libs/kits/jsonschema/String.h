#pragma once

// The value must be a JSON string; with the non-empty option the text must not be empty.

#include "kits/jsonschema/Node.h"

namespace UtilsQt::JsonValidator {

class String : public Node
{
public:
    struct Options
    {
        bool nonEmpty = false;
    };

    String();
    explicit String(Options options);

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    Options m_options;
};

} // namespace UtilsQt::JsonValidator
