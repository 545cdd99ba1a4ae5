#include "L05-device-features-base/IDeviceInfo.h"

LOG_MODULE("IDeviceInfo");

IDeviceInfo::IDeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
}

IDeviceInfo::~IDeviceInfo()
{
    LOG_DEBUG;
}

QStringList IDeviceInfo::names() const
{
    return {QStringLiteral("IDeviceInfo")};
}
