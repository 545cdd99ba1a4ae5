#pragma once

// The identity of a serial-port device.

#include "L01-base-types/CommonDeviceId.h"
#include "L01-base-types/HashCombine.h"
#include "L01-base-types/Version.h"

#include <QString>

#include <functional>

namespace Log {
class Record;
}

struct ComId
{
    QString location; // the port's system location
    quint16 vid = 0;
    quint16 pid = 0;
    Version version = 0;

    CommonDeviceId toCommonId() const { return {vid, pid, CommonDeviceId::com}; }

    // "ComId(Location = ttyACM0, VID = 0x3151, PID = 0x4002)"; the version is not shown.
    QString toString() const;

    std::size_t hash() const;

    bool operator==(const ComId& other) const
    {
        return location == other.location && vid == other.vid && pid == other.pid && version == other.version;
    }
    bool operator!=(const ComId& other) const { return !(*this == other); }
};

inline uint qHash(const ComId& id, uint seed = 0) { return seededHash(id.hash(), seed); }
Log::Record& operator<<(Log::Record& record, const ComId& id);

namespace std {
template <>
struct hash<ComId>
{
    std::size_t operator()(const ComId& id) const { return id.hash(); }
};
} // namespace std
