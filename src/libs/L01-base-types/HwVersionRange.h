#pragma once

// An inclusive range of versions; an absent bound does not limit.

#include "L01-base-types/Version.h"

#include <QString>

#include <optional>

namespace Log {
class Record;
}

struct HwVersionRange
{
    std::optional<Version> low;
    std::optional<Version> high;

    bool contains(Version version) const;
    bool excludes(Version version) const { return !contains(version); }

    // "low - 257, high - Unspecified": bounds in decimal.
    QString toString() const;

    bool operator==(const HwVersionRange& other) const { return low == other.low && high == other.high; }
    bool operator!=(const HwVersionRange& other) const { return !(*this == other); }
};

Log::Record& operator<<(Log::Record& record, const HwVersionRange& range);
