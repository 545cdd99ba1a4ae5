#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_9.h"

#include "common/JsonSerializationVersioned.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/log/Log.h"

#include <QJsonDocument>

LOG_MODULE(FeatureModuleNames::kLightingsSettings_v0_3_9);

namespace {

const QString kDelay = QStringLiteral("delay");
const QString kSpeed = QStringLiteral("speed");
const QString kBrightness = QStringLiteral("brightness");
const QString kMode = QStringLiteral("mode");
const QString kRandom = QStringLiteral("random");
const QString kDirection = QStringLiteral("direction");
const QString kColor = QStringLiteral("color");
const QString kCustomColors = QStringLiteral("customColors");
const QString kLightingsEnabled = QStringLiteral("lightingsEnabled");

using JsonSerialization::readField;

// A catalogue default's enumeration: a name (an unknown one raises) or a number;
// any other JSON type leaves the field as it is.
template <typename E>
void readDefaultEnum(const QJsonObject& object, const QString& key, E& field)
{
    const QJsonValue json = object.value(key);
    if (json.isString()) {
        bool known = false;
        const int value = QMetaEnum::fromType<E>().keyToValue(json.toString().toLatin1().constData(), &known);
        if (!known)
            throw std::invalid_argument("Unknown " + std::string(QMetaEnum::fromType<E>().name()) + " in lighting defaults: "
                                        + json.toString().toStdString());
        field = static_cast<E>(value);
    } else if (json.isDouble()) {
        field = static_cast<E>(JsonSerialization::readInt32(json));
    }
}

QColor readColorString(const QJsonValue& json)
{
    QColor color;
    JsonUtils::readColorString(json, color);
    return color;
}

// The fields every stored version reads alike.
void readSharedFields(const QJsonObject& object, LightingsSettings_v0_3_9& settings)
{
    settings.brightness = readField<int>(object, kBrightness);
    settings.mode = readField<LightingParameters::Mode>(object, kMode);
    settings.color = readField<QColor>(object, kColor);
}

} // namespace

bool LightingsSettings_v0_3_9::operator==(const LightingsSettings_v0_3_9& other) const
{
    return delay == other.delay && brightness == other.brightness && mode == other.mode && random == other.random
        && direction == other.direction && color == other.color && customColors == other.customColors
        && lightingsEnabled == other.lightingsEnabled;
}

QVector<LightingsSettings_v0_3_9> LightingsSettings_v0_3_9::loadDefaults(const QJsonArray& defaults)
{
    QVector<LightingsSettings_v0_3_9> records;
    for (const QJsonValue& element : defaults) {
        LOG_DEBUG << "Loading defaults from json: "
                  << QString::fromUtf8(QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact));
        const QJsonObject object = element.toObject();
        LightingsSettings_v0_3_9 record;
        if (object.contains(kDelay))
            record.delay = JsonSerialization::readInt32(object.value(kDelay));
        if (object.contains(kBrightness))
            record.brightness = JsonSerialization::readInt32(object.value(kBrightness));
        readDefaultEnum(object, kMode, record.mode);
        readDefaultEnum(object, kRandom, record.random);
        readDefaultEnum(object, kDirection, record.direction);
        if (object.contains(kColor))
            record.color = readColorString(object.value(kColor));
        if (object.contains(kCustomColors)) {
            record.customColors.clear();
            for (const QJsonValue& color : object.value(kCustomColors).toArray())
                record.customColors << readColorString(color);
        }
        if (object.contains(kLightingsEnabled))
            JsonUtils::readBool(object.value(kLightingsEnabled), record.lightingsEnabled);
        records << record;
    }
    return records;
}

QJsonObject LightingsSettings_v0_3_9::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kDelay, delay);
    JsonSerialization::writeField(content, kBrightness, brightness);
    JsonSerialization::writeField(content, kMode, mode);
    JsonSerialization::writeField(content, kRandom, random);
    JsonSerialization::writeField(content, kDirection, direction);
    JsonSerialization::writeField(content, kColor, color);
    JsonSerialization::writeField(content, kCustomColors, customColors);
    JsonSerialization::writeField(content, kLightingsEnabled, lightingsEnabled);
    return content;
}

LightingsSettings_v0_3_9 LightingsSettings_v0_3_9::readJsonContent(const QJsonValue& content, quint8 version)
{
    const QJsonObject object = content.toObject();
    LightingsSettings_v0_3_9 settings;
    switch (version) {
    case 2:
        settings.lightingsEnabled = readField<bool>(object, kLightingsEnabled);
        [[fallthrough]];
    case 1:
        settings.delay = readField<int>(object, kDelay);
        readSharedFields(object, settings);
        settings.random = readField<LightingParameters::RandomFlag>(object, kRandom);
        settings.direction = readField<LightingParameters::Direction>(object, kDirection);
        settings.customColors = readField<QVector<QColor>>(object, kCustomColors);
        break;
    case 0:
        // The oldest layout: a "speed", or before that a "delay", and optional extras.
        readSharedFields(object, settings);
        if (object.contains(kSpeed))
            settings.delay = readField<int>(object, kSpeed);
        else if (object.contains(kDelay))
            settings.delay = readField<int>(object, kDelay);
        else
            JsonUtils::throwIntegrityCheckFailed();
        settings.random = object.contains(kRandom) ? readField<LightingParameters::RandomFlag>(object, kRandom)
                                                   : LightingParameters::Off;
        settings.direction = object.contains(kDirection)
                                 ? readField<LightingParameters::Direction>(object, kDirection)
                                 : LightingParameters::Left;
        if (object.contains(kCustomColors))
            settings.customColors = readField<QVector<QColor>>(object, kCustomColors);
        break;
    default:
        break;
    }
    return settings;
}
