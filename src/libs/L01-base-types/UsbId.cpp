#include "L01-base-types/UsbId.h"

#include "L01-base-types/IdentityText.h"
#include "kits/log/Log.h"

LOG_MODULE("DeviceId");

UsbEndpoint UsbId::getEndpoint(qint32 interfaceNum, quint16 usagePage, quint16 usage,
                               std::optional<qint32> endpointIndex) const
{
    for (const UsbEndpoint& endpoint : endpoints) {
        if (endpoint.interfaceNum != interfaceNum || endpoint.usagePage != usagePage || endpoint.usage != usage)
            continue;
        // A requested index never matches an endpoint that has none.
        if (endpointIndex && endpoint.endpointIndex != endpointIndex)
            continue;
        return endpoint;
    }
    LOG_ERROR << "Requested UsbEndpoint hasn't been found inside Usb!";
    return {};
}

UsbEndpoint UsbId::endpointFor(const UsbEndpointCommon& spec) const
{
    UsbEndpoint endpoint = getEndpoint(spec.interfaceNum, spec.usagePage, spec.usage, spec.endpointIndex);
    endpoint.maxBufferSize = spec.maxBufferSize;
    return endpoint;
}

QString UsbId::toString() const
{
    return QStringLiteral("UsbId(UID = %1, VID = 0x%2, PID = 0x%3, Ver = 0x%4, %5 endpoints)")
        .arg(QString::number(uid), fourHexDigits(vid), fourHexDigits(pid), fourHexDigits(version),
             QString::number(endpoints.size()));
}

std::size_t UsbId::hash() const
{
    std::size_t seed = 0;
    hashCombine(seed, version);
    hashCombine(seed, pid);
    hashCombine(seed, vid);
    hashCombine(seed, uid);
    return seed;
}

Log::Record& operator<<(Log::Record& record, const UsbId& id)
{
    return IdentityText::write(record, id.toString());
}
