#include "L06-device-features/DeviceFeatures/DeviceBattery/IDeviceBattery.h"

#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"

#include <QJsonObject>

LOG_MODULE(FeatureModuleNames::kIDeviceBattery);

IDeviceBattery::IDeviceBattery(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG << "IDeviceBattery";
    const QJsonObject object = config.toObject();
    const auto level = [&object](const char* key) { return JsonSerialization::readInt32(object.value(QLatin1String(key))); };
    m_lowLevelMin = level("lowLevelMin");
    m_lowLevelMax = level("lowLevelMax");
    m_criticalLevelMin = level("criticalLevelMin");
    m_criticalLevelMax = level("criticalLevelMax");

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const std::shared_ptr<DeviceController>& device) {
                         // A required look-up: a device without its information says so
                         // once, and its message goes out with an empty name.
                         m_deviceInfo = device->getFeature<IDeviceInfo>();
                         connect(this, &IDeviceBattery::batteryLevelIsCriticalChanged, lifetimeContext(),
                                 [this](bool isCritical) { onCriticalChanged(isCritical); });
                     });
}

IDeviceBattery::~IDeviceBattery()
{
    LOG_DEBUG << "~IDeviceBattery";
}

QStringList IDeviceBattery::names() const
{
    return {QString::fromLatin1(FeatureModuleNames::kIDeviceBattery)};
}

bool IDeviceBattery::isCharging() const
{
    return m_isCharging;
}

int IDeviceBattery::batteryLevel() const
{
    return m_batteryLevel;
}

bool IDeviceBattery::batteryLevelIsCritical() const
{
    return m_batteryLevelIsCritical;
}

void IDeviceBattery::setIsCharging(bool charging)
{
    if (m_isCharging == charging)
        return;
    m_isCharging = charging;
    emit isChargingChanged(charging);
}

void IDeviceBattery::setBatteryLevel(int level)
{
    if (m_batteryLevel == level)
        return;
    m_batteryLevel = level;
    emit batteryLevelChanged(level);
}

void IDeviceBattery::setBatteryLevelIsCritical(bool critical)
{
    if (m_batteryLevelIsCritical == critical)
        return;
    m_batteryLevelIsCritical = critical;
    emit batteryLevelIsCriticalChanged(critical);
}

void IDeviceBattery::applyCriticalRule()
{
    setBatteryLevelIsCritical(!isCharging() && batteryLevel() <= criticalLevel());
}

void IDeviceBattery::onCriticalChanged(bool isCritical)
{
    if (!isCritical) {
        m_criticalMessageShown = false;
        return;
    }
    if (m_criticalMessageShown)
        return;
    emit batteryLevelIsCriticalMessageNeeded(m_deviceInfo ? m_deviceInfo->modelName() : QString());
    m_criticalMessageShown = true;
}

void IDeviceBattery::releaseReferences()
{
    IDeviceFeature::releaseReferences();
    m_deviceInfo.reset();
}
