#include "L01-base-types/HwVersionRange.h"

#include "L01-base-types/IdentityText.h"
#include "kits/log/Log.h"

bool HwVersionRange::contains(Version version) const
{
    if (low && version < *low)
        return false;
    if (high && version > *high)
        return false;
    return true;
}

QString HwVersionRange::toString() const
{
    const auto bound = [](const std::optional<Version>& value) {
        return IdentityText::optionalNumber(value);
    };
    return QStringLiteral("low - %1, high - %2").arg(bound(low), bound(high));
}

Log::Record& operator<<(Log::Record& record, const HwVersionRange& range)
{
    return IdentityText::write(record, range.toString());
}
