#pragma once

// One HID interface collection as a scan reads it, before the interfaces of one
// physical device are grouped into a UsbId.

#include "L01-base-types/UsbEndpoint.h"

#include <QString>
#include <QtGlobal>

#include <optional>

struct HidapiEntry
{
    quint32 sysUid = 0; // hashed container identifier, shared by a device's interfaces
    quint16 vid = 0;
    quint16 pid = 0;
    qint32 interfaceNum = -1;
    quint16 usagePage = 0;
    quint16 usage = 0;
    QString path;
    quint16 releaseNumber = 0;
    std::optional<qint32> endpointIndex;
    // The device's, which every interface of it shares; empty where unknown.
    QString serialNumber;
    QString location;

    UsbEndpoint toEndpoint() const;

    // By sysUid, vid, pid, interfaceNum, usagePage, usage, path, then endpointIndex
    // (absent first); releaseNumber, serialNumber and location take no part.
    bool operator<(const HidapiEntry& other) const;
};
