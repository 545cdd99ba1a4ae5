#pragma once

// The key under which the catalogue files a USB or serial model.

#include <QHashFunctions>
#include <QObject>

struct CommonDeviceId
{
    Q_GADGET

public:
    enum Type { usb = 0, com = 1 };
    Q_ENUM(Type)

    quint16 vid = 0;
    quint16 pid = 0;
    Type type = usb;

    bool operator==(const CommonDeviceId& other) const
    {
        return vid == other.vid && pid == other.pid && type == other.type;
    }
    bool operator!=(const CommonDeviceId& other) const { return !(*this == other); }
};

inline uint qHash(const CommonDeviceId& id, uint seed = 0)
{
    return qHash((uint(id.vid) << 16) | id.pid, seed) ^ uint(id.type);
}
