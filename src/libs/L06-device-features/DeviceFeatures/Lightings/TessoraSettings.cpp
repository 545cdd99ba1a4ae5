#include "L06-device-features/DeviceFeatures/Lightings/TessoraSettings.h"

#include "common/JsonSerializationVersioned.h"

namespace {

const QString kMode = QStringLiteral("mode");
const QString kBrightness = QStringLiteral("brightness");
const QString kDelay = QStringLiteral("delay");
const QString kRandom = QStringLiteral("random");
const QString kColor = QStringLiteral("color");
const QString kInteractiveEffect = QStringLiteral("interactiveEffect");
const QString kSystemLighting = QStringLiteral("systemLighting");

// Older files left the enumerations out or wrote them in other JSON types: those read as 0.
template <typename E>
E readLenientEnum(const QJsonObject& object, const QString& key)
{
    const QJsonValue json = object.value(key);
    if (json.isString() || json.isDouble())
        return JsonSerialization::readEnum<E>(json);
    return static_cast<E>(0);
}

} // namespace

bool TessoraSettings::operator==(const TessoraSettings& other) const
{
    return mode == other.mode && brightness == other.brightness && delay == other.delay && random == other.random
        && color == other.color && interactiveEffect == other.interactiveEffect
        && systemLighting == other.systemLighting;
}

QJsonObject TessoraSettings::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kMode, mode);
    JsonSerialization::writeField(content, kBrightness, brightness);
    JsonSerialization::writeField(content, kDelay, delay);
    JsonSerialization::writeField(content, kRandom, random);
    JsonSerialization::writeField(content, kColor, color);
    JsonSerialization::writeField(content, kInteractiveEffect, interactiveEffect);
    JsonSerialization::writeField(content, kSystemLighting, systemLighting);
    return content;
}

TessoraSettings TessoraSettings::readJsonContent(const QJsonValue& content, quint8)
{
    using JsonSerialization::readField;
    const QJsonObject object = content.toObject();
    TessoraSettings settings;
    settings.mode = readLenientEnum<LightingParameters::Mode>(object, kMode);
    settings.brightness = readField<int>(object, kBrightness);
    settings.delay = readField<int>(object, kDelay);
    settings.random = readLenientEnum<LightingParameters::RandomFlag>(object, kRandom);
    settings.color = readField<QColor>(object, kColor);
    settings.interactiveEffect = readField<bool>(object, kInteractiveEffect);
    settings.systemLighting = readField<bool>(object, kSystemLighting);
    return settings;
}
