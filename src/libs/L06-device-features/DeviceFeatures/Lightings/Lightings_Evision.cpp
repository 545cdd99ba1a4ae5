#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"

LOG_MODULE(FeatureModuleNames::kLightings_Evision);

Lightings_Evision::Lightings_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                     const QList<std::any>& transports)
    : Lightings_Evision_Base(controller, config, transports)
{
    LOG_DEBUG << "Lightings_Evision";
}

Lightings_Evision::~Lightings_Evision()
{
    LOG_DEBUG << "~Lightings_Evision";
}

QStringList Lightings_Evision::names() const
{
    return ILightings::names() << QStringLiteral("Lightings_Evision");
}

quint16 Lightings_Evision::headerAddress(int profile) const
{
    return quint16(profile * LightingsDeviceFormat::kModeTableBlockSize + LightingsDeviceFormat::kMainHeaderOffset);
}
