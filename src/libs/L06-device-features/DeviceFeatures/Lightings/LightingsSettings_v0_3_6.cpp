#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_6.h"

#include "common/JsonSerializationVersioned.h"

namespace {

const QString kBrightness = QStringLiteral("brightness");
const QString kColor = QStringLiteral("color");
const QString kMode = QStringLiteral("mode");
const QString kDelay = QStringLiteral("delay");
// Version 0 kept the delay under this key.
const QString kSpeed = QStringLiteral("speed");

} // namespace

bool LightingsSettings_v0_3_6::operator==(const LightingsSettings_v0_3_6& other) const
{
    return mode == other.mode && brightness == other.brightness && direction == other.direction
        && delay == other.delay && color == other.color;
}

QJsonObject LightingsSettings_v0_3_6::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kBrightness, brightness);
    JsonSerialization::writeField(content, kColor, color);
    JsonSerialization::writeField(content, kMode, mode);
    JsonSerialization::writeField(content, kDelay, delay);
    return content;
}

LightingsSettings_v0_3_6 LightingsSettings_v0_3_6::readJsonContent(const QJsonValue& content, quint8 version)
{
    using JsonSerialization::readField;
    LightingsSettings_v0_3_6 settings;
    if (version > kJsonVersion)
        return settings;
    const QJsonObject object = content.toObject();
    settings.delay = readField<int>(object, version == 0 ? kSpeed : kDelay);
    settings.mode = readField<LightingParameters::Mode>(object, kMode);
    settings.color = readField<QColor>(object, kColor);
    settings.brightness = readField<int>(object, kBrightness);
    return settings;
}
