#pragma once

#include "platform/devices/DeviceChangeMonitor.h"

#include <QSocketNotifier>

#include <memory>

struct udev;
struct udev_monitor;

namespace Platform {

// libudev's monitor for the hidraw and tty subsystems: its socket is watched
// by the event loop, so the program sleeps until the kernel and udev have
// something to say. Main thread (or the thread it was made on).
class UdevDeviceChangeMonitor final : public DeviceChangeMonitor
{
    Q_OBJECT
public:
    // Null, with the reason, when udev cannot be listened to.
    static std::unique_ptr<UdevDeviceChangeMonitor> open(QString* error);
    ~UdevDeviceChangeMonitor() override;

private:
    UdevDeviceChangeMonitor(struct udev* context, udev_monitor* monitor);
    void receive();

    struct udev* m_udev;
    udev_monitor* m_monitor;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace Platform
