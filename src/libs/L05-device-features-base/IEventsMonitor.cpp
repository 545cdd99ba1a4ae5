#include "L05-device-features-base/IEventsMonitor.h"

LOG_MODULE("IEventsMonitor");

IEventsMonitor::IEventsMonitor(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
}

IEventsMonitor::~IEventsMonitor()
{
    LOG_DEBUG;
}

QStringList IEventsMonitor::names() const
{
    return {QStringLiteral("IEventsMonitor")};
}
