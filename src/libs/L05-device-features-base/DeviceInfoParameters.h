#pragma once

// The kinds of device. A mouse differs from the others in its action codes. No instances.

#include <QObject>

class DeviceInfoParameters
{
    Q_GADGET
public:
    enum DeviceType : int {
        Bootloader = 0,
        Keyboard = 1,
        Mouse = 2,
    };
    Q_ENUM(DeviceType)

    DeviceInfoParameters() = delete;
};
