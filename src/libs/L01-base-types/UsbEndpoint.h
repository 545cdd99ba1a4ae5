#pragma once

// One HID interface collection of a USB device, as the detector saw it.

#include <QString>
#include <QtGlobal>

#include <optional>

struct UsbEndpoint
{
    qint32 interfaceNum = 0; // -1 where the platform reports none
    quint16 usagePage = 0;
    quint16 usage = 0;
    quint16 releaseNumber = 0;
    QString path;                        // what a transport opens
    std::optional<qint32> endpointIndex; // collection index from the path
    std::optional<qint32> maxBufferSize; // output report size, filled from the catalogue
    // The device's, as the interface reports them (every interface of one
    // device reports the same): its serial number, and where it is plugged in
    // (Hid::Backend::location); empty where unknown. Equality leaves them out.
    QString serialNumber;
    QString location;

    bool operator==(const UsbEndpoint& other) const
    {
        return interfaceNum == other.interfaceNum && usagePage == other.usagePage && usage == other.usage
            && releaseNumber == other.releaseNumber && path == other.path && endpointIndex == other.endpointIndex
            && maxBufferSize == other.maxBufferSize;
    }
    bool operator!=(const UsbEndpoint& other) const { return !(*this == other); }
};
