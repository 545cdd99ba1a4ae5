#pragma once

// The identity of a simulated device that exists only in software.

#include "L01-base-types/HashCombine.h"
#include "L01-base-types/Version.h"

#include <QString>

#include <functional>

namespace Log {
class Record;
}

struct VirtualId
{
    QString subModel; // catalogue key of the virtual model
    QString uid;      // identifier of the instance
    Version version = 0;

    QString toCommonId() const { return subModel; }

    // "VirtualId(SubModel = demo, UID = one, Version = 0x0000)"
    QString toString() const;

    std::size_t hash() const;

    bool operator==(const VirtualId& other) const
    {
        return subModel == other.subModel && uid == other.uid && version == other.version;
    }
    bool operator!=(const VirtualId& other) const { return !(*this == other); }
};

inline uint qHash(const VirtualId& id, uint seed = 0) { return seededHash(id.hash(), seed); }
Log::Record& operator<<(Log::Record& record, const VirtualId& id);

namespace std {
template <>
struct hash<VirtualId>
{
    std::size_t operator()(const VirtualId& id) const { return id.hash(); }
};
} // namespace std
