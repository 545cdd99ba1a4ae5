#pragma once

// The identity of one physical USB device: every HID interface that shares one
// container identifier. Equality and hashing leave the endpoints and the place out.

#include "L01-base-types/CommonDeviceId.h"
#include "L01-base-types/DevicePlace.h"
#include "L01-base-types/UsbEndpoint.h"
#include "L01-base-types/UsbEndpointCommon.h"
#include "L01-base-types/HashCombine.h"
#include "L01-base-types/Version.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace Log {
class Record;
}

struct UsbId
{
    UsbId() = default;
    UsbId(quint32 uid, quint16 vid, quint16 pid, Version version, QList<UsbEndpoint> endpoints, DevicePlace place = {})
        : uid(uid), vid(vid), pid(pid), version(version), endpoints(std::move(endpoints)), place(std::move(place))
    {
    }

    quint32 uid = 0; // hashed from the container identifier
    quint16 vid = 0;
    quint16 pid = 0;
    Version version = 0; // release number of the first interface
    QList<UsbEndpoint> endpoints;
    DevicePlace place; // of its first interface

    // The first endpoint, in list order, with the given interface number, usage page
    // and usage (and, when asked for, a present and equal endpoint index). When none
    // matches, logs an error and returns an empty endpoint.
    UsbEndpoint getEndpoint(qint32 interfaceNum, quint16 usagePage, quint16 usage,
                            std::optional<qint32> endpointIndex = std::nullopt) const;

    // The endpoint that a catalogue spec names (getEndpoint of its interface number,
    // usage page, usage and endpoint index), carrying the endpoint spec's maxBufferSize
    // whether or not one matched. An empty path means that none matched.
    UsbEndpoint endpointFor(const UsbEndpointCommon& spec) const;

    CommonDeviceId toCommonId() const { return {vid, pid, CommonDeviceId::usb}; }

    // "UsbId(UID = 3000000000, VID = 0x1a86, PID = 0x0001, Ver = 0x0104, 2 endpoints)"
    QString toString() const;

    std::size_t hash() const;

    bool operator==(const UsbId& other) const
    {
        return uid == other.uid && vid == other.vid && pid == other.pid && version == other.version;
    }
    bool operator!=(const UsbId& other) const { return !(*this == other); }
};

inline uint qHash(const UsbId& id, uint seed = 0) { return seededHash(id.hash(), seed); }
Log::Record& operator<<(Log::Record& record, const UsbId& id);

namespace std {
template <>
struct hash<UsbId>
{
    std::size_t operator()(const UsbId& id) const { return id.hash(); }
};
} // namespace std
