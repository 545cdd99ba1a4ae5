#pragma once

// How the update index's numbers are read: any JSON number passes the schema,
// but only a whole number in the signed 32-bit range keeps its value.

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace IndexNumbers {

inline int toInt32(const QJsonValue& value)
{
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

} // namespace IndexNumbers
