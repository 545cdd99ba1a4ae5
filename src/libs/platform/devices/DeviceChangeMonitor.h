#pragma once

// Tells when the system's HID or serial devices may have changed, so that the
// device list is read again only then. udev on Linux; tests feed their own.

#include <QObject>

#include <memory>

namespace Platform {

class DeviceChangeMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A hidraw or tty device came, went or changed. Several may come together;
    // one scan after the last of them is enough. Emitted on the monitor's thread.
    void changed();
};

// udev's monitor of hidraw and tty devices, on the caller's event loop; null,
// after one log line, where there is no udev to listen to (no udev daemon, as
// in many containers), and the caller falls back to asking on a timer.
std::unique_ptr<DeviceChangeMonitor> createSystemDeviceChangeMonitor();

} // namespace Platform
