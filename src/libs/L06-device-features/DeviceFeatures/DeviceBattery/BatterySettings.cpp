#include "L06-device-features/DeviceFeatures/DeviceBattery/BatterySettings.h"

#include "common/JsonSerializationVersioned.h"

namespace {

const QString kLowLevel = QStringLiteral("lowLevel");
const QString kCriticalLevel = QStringLiteral("criticalLevel");
const QString kLowStateEnabled = QStringLiteral("lowStateEnabled");
const QString kCriticalStateEnabled = QStringLiteral("criticalStateEnabled");

} // namespace

QJsonObject BatterySettings::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kLowLevel, lowLevel);
    JsonSerialization::writeField(content, kCriticalLevel, criticalLevel);
    JsonSerialization::writeField(content, kLowStateEnabled, lowStateEnabled);
    JsonSerialization::writeField(content, kCriticalStateEnabled, criticalStateEnabled);
    return content;
}

BatterySettings BatterySettings::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    BatterySettings settings;
    settings.lowLevel = JsonSerialization::readField<int>(object, kLowLevel);
    settings.criticalLevel = JsonSerialization::readField<int>(object, kCriticalLevel);
    settings.lowStateEnabled = JsonSerialization::readField<bool>(object, kLowStateEnabled);
    settings.criticalStateEnabled = JsonSerialization::readField<bool>(object, kCriticalStateEnabled);
    return settings;
}
