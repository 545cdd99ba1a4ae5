#include "features/FakeDeviceInfo.h"

FakeDeviceInfo::FakeDeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config) : IDeviceInfo(controller, config) {}

QStringList FakeDeviceInfo::names() const
{
    return IDeviceInfo::names() << QStringLiteral("FakeDeviceInfo");
}
