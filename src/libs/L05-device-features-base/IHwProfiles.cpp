#include "L05-device-features-base/IHwProfiles.h"

LOG_MODULE("IHwProfiles");

IHwProfiles::IHwProfiles(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
}

IHwProfiles::~IHwProfiles()
{
    LOG_DEBUG;
}

QStringList IHwProfiles::names() const
{
    return {QStringLiteral("IHwProfiles")};
}

Settings::Category IHwProfiles::settingsCategory() const
{
    return Settings::Category::HwProfiles;
}
