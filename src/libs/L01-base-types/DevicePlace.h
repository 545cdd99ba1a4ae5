#pragma once

// Where one physical device is found again after it restarts under another
// identity (its bootloader, its new firmware): the serial number it reports,
// and the USB port it is plugged into. Both stay while the device stays in its
// port; the identities a device shows may differ in everything else.

#include <QString>

#include <optional>

struct DevicePlace
{
    QString serial; // empty when the device reports none
    QString port;   // empty when the system does not tell

    bool known() const { return !serial.isEmpty() || !port.isEmpty(); }

    // Whether both are one device: their serial numbers decide where both
    // report one, else their ports where both are known; nothing where neither
    // can be compared.
    std::optional<bool> sameDevice(const DevicePlace& other) const
    {
        if (!serial.isEmpty() && !other.serial.isEmpty())
            return serial == other.serial;
        if (!port.isEmpty() && !other.port.isEmpty())
            return port == other.port;
        return std::nullopt;
    }

    // For log records: "serial 1234" or "port 1-2.3"; "unknown place".
    QString text() const
    {
        if (!serial.isEmpty())
            return QStringLiteral("serial ") + serial;
        if (!port.isEmpty())
            return QStringLiteral("port ") + port;
        return QStringLiteral("unknown place");
    }

    bool operator==(const DevicePlace& other) const { return serial == other.serial && port == other.port; }
    bool operator!=(const DevicePlace& other) const { return !(*this == other); }
};
