#include "L05-device-features-base/IDeviceUid.h"

LOG_MODULE("IDeviceUid");

IDeviceUid::IDeviceUid(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
}

IDeviceUid::~IDeviceUid()
{
    LOG_DEBUG;
}

QStringList IDeviceUid::names() const
{
    return {QStringLiteral("IDeviceUid")};
}
