#include "features/FakeDeviceUid.h"

FakeDeviceUid::FakeDeviceUid(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config) : IDeviceUid(controller, config) {}

QStringList FakeDeviceUid::names() const
{
    return IDeviceUid::names() << QStringLiteral("FakeDeviceUid");
}
