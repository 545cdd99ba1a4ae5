#pragma once

// What a catalogue USB endpoint spec says: which of a device's interfaces a
// transport is to use. maxBufferSize takes no part in equality.

#include "L01-base-types/HwVersionRange.h"

#include <QtGlobal>

#include <optional>

struct UsbEndpointCommon
{
    qint32 interfaceNum = 0;
    quint16 usagePage = 0;
    quint16 usage = 0;
    std::optional<bool> isOptional;      // an optional transport that fails does not fail the device
    std::optional<qint32> endpointIndex;
    std::optional<HwVersionRange> hwVersions; // a range excluding the device's version drops the endpoint
    std::optional<qint32> maxBufferSize;      // copied into the resolved endpoint

    // "(Common; IN = 0; UP = 0xff00; U = 0x0001; OPT = 1; EI = 2, HwVersions = low - 257, high - Unspecified)"
    QString toString() const;

    bool operator==(const UsbEndpointCommon& other) const
    {
        return interfaceNum == other.interfaceNum && usagePage == other.usagePage && usage == other.usage
            && isOptional == other.isOptional && endpointIndex == other.endpointIndex
            && hwVersions == other.hwVersions;
    }
    bool operator!=(const UsbEndpointCommon& other) const { return !(*this == other); }
};
