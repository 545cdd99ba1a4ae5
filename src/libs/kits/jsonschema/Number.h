#pragma once

// The value must be a JSON number (a numeric text such as "10" is not one).
// Options: integer, the value must be whole; minimum and maximum, inclusive
// bounds, each present or absent. Non-finite values never pass.

#include "kits/jsonschema/Node.h"

#include <QtGlobal>

namespace UtilsQt::JsonValidator {

class Number : public Node
{
public:
    struct Options
    {
        bool integer = false;
        std::optional<qint64> minimum;
        std::optional<qint64> maximum;
    };

    Number();
    explicit Number(Options options);

    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override;

private:
    Options m_options;
};

} // namespace UtilsQt::JsonValidator
