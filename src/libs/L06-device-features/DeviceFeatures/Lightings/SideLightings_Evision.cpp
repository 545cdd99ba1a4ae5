#include "L06-device-features/DeviceFeatures/Lightings/SideLightings_Evision.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/Futures.h"

LOG_MODULE(FeatureModuleNames::kSideLightings_Evision);

SideLightings_Evision::SideLightings_Evision(const std::weak_ptr<DeviceController>& controller,
                                             const QJsonValue& config, const QList<std::any>& transports)
    : Lightings_Evision_Base(controller, config, transports)
{
    LOG_DEBUG << "SideLightings_Evision";
}

SideLightings_Evision::~SideLightings_Evision()
{
    LOG_DEBUG << "~SideLightings_Evision";
}

QStringList SideLightings_Evision::names() const
{
    return ILightings::names() << QStringLiteral("SideLightings_Evision");
}

Settings::Category SideLightings_Evision::settingsCategory() const
{
    return Settings::Category::SideLightings;
}

QString SideLightings_Evision::title() const
{
    return tr("Side Lighting");
}

quint16 SideLightings_Evision::headerAddress(int) const
{
    return LightingsDeviceFormat::kSideHeaderAddress;
}

QFuture<bool> SideLightings_Evision::setDirection(LightingParameters::Direction)
{
    LOG_DEBUG << "setDirection is not available!";
    return UtilsQt::createReadyFuture(false);
}

LightingParameters::Direction SideLightings_Evision::getDirection() const
{
    LOG_DEBUG << "getDirection is not available!";
    return LightingParameters::Left;
}

QFuture<bool> SideLightings_Evision::setRandom(LightingParameters::RandomFlag)
{
    LOG_DEBUG << "setRandom is not available!";
    return UtilsQt::createReadyFuture(false);
}

LightingParameters::RandomFlag SideLightings_Evision::getRandom() const
{
    LOG_DEBUG << "getRandom is not available!";
    return LightingParameters::Off;
}

QFuture<bool> SideLightings_Evision::setCustomColors(const QVector<QColor>&)
{
    LOG_DEBUG << "setCustomColors is not available!";
    return UtilsQt::createReadyFuture(false);
}

QVector<QColor> SideLightings_Evision::getCustomColors() const
{
    LOG_DEBUG << "getCustomColors is not available!";
    static const QVector<QColor> empty;
    return empty;
}
