#include "L06-device-features/DeviceFeatures/Haptics/Haptics_EvisionSettings.h"

#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"

QJsonObject Haptics_EvisionSettings::writeJsonContent() const
{
    QJsonObject object{{QStringLiteral("currentIndex"), currentIndex}};
    JsonSerialization::writeField(object, QStringLiteral("presets"), presets);
    return object;
}

Haptics_EvisionSettings Haptics_EvisionSettings::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    Haptics_EvisionSettings settings;
    settings.currentIndex = JsonSerialization::readInt32(object.value(QLatin1String("currentIndex")));
    settings.presets = JsonSerialization::readField<QList<HapticsPreset>>(object, QStringLiteral("presets"));
    return settings;
}
