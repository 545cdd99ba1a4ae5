#include "L02-device-detector/HidapiEntry.h"

#include <tuple>

UsbEndpoint HidapiEntry::toEndpoint() const
{
    UsbEndpoint endpoint;
    endpoint.interfaceNum = interfaceNum;
    endpoint.usagePage = usagePage;
    endpoint.usage = usage;
    endpoint.releaseNumber = releaseNumber;
    endpoint.path = path;
    endpoint.endpointIndex = endpointIndex;
    endpoint.serialNumber = serialNumber;
    endpoint.location = location;
    return endpoint;
}

bool HidapiEntry::operator<(const HidapiEntry& other) const
{
    return std::tie(sysUid, vid, pid, interfaceNum, usagePage, usage, path, endpointIndex)
         < std::tie(other.sysUid, other.vid, other.pid, other.interfaceNum, other.usagePage, other.usage, other.path,
                    other.endpointIndex);
}
