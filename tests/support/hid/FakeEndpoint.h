#pragma once

// The endpoint a transport opens for a fake interface, as the devices factory
// would hand it over.

#include "L01-base-types/UsbEndpoint.h"
#include "platform/hid/HidBackend.h"

#include <optional>

namespace FakeHid {

inline UsbEndpoint endpointOf(const Hid::DeviceInfo& info, std::optional<qint32> maxBufferSize = std::nullopt)
{
    UsbEndpoint endpoint;
    endpoint.interfaceNum = info.interfaceNumber;
    endpoint.usagePage = info.usagePage;
    endpoint.usage = info.usage;
    endpoint.releaseNumber = info.releaseNumber;
    endpoint.path = QString::fromLatin1(info.path);
    endpoint.maxBufferSize = maxBufferSize;
    return endpoint;
}

} // namespace FakeHid
