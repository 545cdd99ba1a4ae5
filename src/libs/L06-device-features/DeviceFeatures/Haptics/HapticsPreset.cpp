#include "L06-device-features/DeviceFeatures/Haptics/HapticsPreset.h"

#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"
#include "common/JsonUtils.h"

#include <QMetaEnum>

namespace {

const QMetaEnum& tickModes()
{
    static const QMetaEnum meta = QMetaEnum::fromType<HapticsProperties::TickMode>();
    return meta;
}

} // namespace

bool HapticsPreset::operator==(const HapticsPreset& other) const
{
    return name == other.name && tickMode == other.tickMode && tickDistance == other.tickDistance
           && tickForce == other.tickForce && tickLength == other.tickLength
           && speedCompensation == other.speedCompensation && freeWheelingEnabled == other.freeWheelingEnabled
           && freeWheelingThreshold == other.freeWheelingThreshold;
}

int HapticsPreset::readTickMode(const QJsonValue& json)
{
    if (json.isString()) {
        bool known = false;
        const int value = tickModes().keyToValue(json.toString().toUtf8().constData(), &known);
        return known ? value : JsonSerialization::readInt32(json);
    }
    if (json.isDouble())
        return JsonSerialization::readInt32(json);
    return 0;
}

QJsonValue HapticsPreset::writeTickMode(int tickMode)
{
    const char* key = tickModes().valueToKey(tickMode);
    return key ? QJsonValue(QString::fromLatin1(key)) : QJsonValue(tickMode);
}

QJsonObject HapticsPreset::writeJsonContent() const
{
    QJsonObject object;
    JsonSerialization::writeField(object, QStringLiteral("name"), name);
    object.insert(QStringLiteral("tickMode"), writeTickMode(tickMode));
    object.insert(QStringLiteral("tickDistance"), tickDistance);
    object.insert(QStringLiteral("tickForce"), tickForce);
    object.insert(QStringLiteral("tickLength"), tickLength);
    object.insert(QStringLiteral("speedCompensation"), speedCompensation);
    object.insert(QStringLiteral("freeWheelingEnabled"), freeWheelingEnabled);
    object.insert(QStringLiteral("freeWheelingThreshold"), freeWheelingThreshold);
    return object;
}

HapticsPreset HapticsPreset::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    const auto integer = [&object](const char* key) {
        return JsonSerialization::readInt32(object.value(QLatin1String(key)));
    };
    HapticsPreset preset;
    preset.name = JsonSerialization::readField<QString>(object, QStringLiteral("name"));
    preset.tickMode = readTickMode(object.value(QLatin1String("tickMode")));
    preset.tickDistance = integer("tickDistance");
    preset.tickForce = integer("tickForce");
    preset.tickLength = integer("tickLength");
    preset.speedCompensation = integer("speedCompensation");
    JsonUtils::readBool(object.value(QLatin1String("freeWheelingEnabled")), preset.freeWheelingEnabled);
    preset.freeWheelingThreshold = integer("freeWheelingThreshold");
    return preset;
}
