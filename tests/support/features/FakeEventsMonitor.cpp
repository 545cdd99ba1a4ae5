#include "features/FakeEventsMonitor.h"

FakeEventsMonitor::FakeEventsMonitor(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config) : IEventsMonitor(controller, config) {}

QStringList FakeEventsMonitor::names() const
{
    return IEventsMonitor::names() << QStringLiteral("FakeEventsMonitor");
}
