#include "platform/devices/UdevDeviceChangeMonitor.h"

#include "kits/log/Log.h"

#include <libudev.h>

LOG_MODULE("DeviceChangeMonitor");

namespace Platform {

std::unique_ptr<UdevDeviceChangeMonitor> UdevDeviceChangeMonitor::open(QString* error)
{
    struct udev* context = udev_new();
    if (!context) {
        *error = QStringLiteral("libudev cannot be initialised");
        return nullptr;
    }
    // Without the daemon nobody sends the monitor anything: it would stay
    // silent while devices come and go.
    udev_queue* queue = udev_queue_new(context);
    const bool daemonRunning = queue && udev_queue_get_udev_is_active(queue);
    udev_queue_unref(queue);
    if (!daemonRunning) {
        udev_unref(context);
        *error = QStringLiteral("no udev daemon is running");
        return nullptr;
    }
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0
        || udev_monitor_filter_add_match_subsystem_devtype(monitor, "tty", nullptr) < 0
        || udev_monitor_enable_receiving(monitor) < 0 || udev_monitor_get_fd(monitor) < 0) {
        udev_monitor_unref(monitor);
        udev_unref(context);
        *error = QStringLiteral("the udev monitor cannot be opened");
        return nullptr;
    }
    return std::unique_ptr<UdevDeviceChangeMonitor>(new UdevDeviceChangeMonitor(context, monitor));
}

UdevDeviceChangeMonitor::UdevDeviceChangeMonitor(struct udev* context, udev_monitor* monitor)
    : m_udev(context)
    , m_monitor(monitor)
    , m_notifier(std::make_unique<QSocketNotifier>(udev_monitor_get_fd(monitor), QSocketNotifier::Read))
{
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &UdevDeviceChangeMonitor::receive);
}

UdevDeviceChangeMonitor::~UdevDeviceChangeMonitor()
{
    m_notifier.reset();
    udev_monitor_unref(m_monitor);
    udev_unref(m_udev);
}

void UdevDeviceChangeMonitor::receive()
{
    // The socket is non-blocking: read everything queued, then say it once.
    bool any = false;
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        LOG_DEBUG << "udev " << udev_device_get_action(device) << ' ' << udev_device_get_subsystem(device) << ' '
                  << udev_device_get_sysname(device);
        udev_device_unref(device);
        any = true;
    }
    if (any)
        emit changed();
}

std::unique_ptr<DeviceChangeMonitor> createSystemDeviceChangeMonitor()
{
    QString error;
    std::unique_ptr<UdevDeviceChangeMonitor> monitor = UdevDeviceChangeMonitor::open(&error);
    if (!monitor) {
        LOG_INFO << "Device changes are not announced (" << Log::raw(error) << "): the device list is read on a timer";
    }
    return monitor;
}

} // namespace Platform
