#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSoundSettings.h"

#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"

#include <exception>

namespace {

const QString kSoundsEnabled = QStringLiteral("soundsEnabled");
const QString kSelectedSound = QStringLiteral("selectedSound");
const QString kVolume = QStringLiteral("volume");

SoundParameters::Sound readSound(const QJsonValue& json)
{
    if (json.isString()) {
        bool known = false;
        const int value =
            QMetaEnum::fromType<SoundParameters::Sound>().keyToValue(json.toString().toLatin1().constData(), &known);
        if (known)
            return SoundParameters::Sound(value);
    }
    if (!json.isString() && !json.isDouble())
        return SoundParameters::NoAudio;
    try {
        return SoundParameters::Sound(quint8(JsonSerialization::readInt32(json) & 0xFF));
    } catch (const std::exception&) {
        return SoundParameters::NoAudio;
    }
}

} // namespace

QJsonObject KeyboardSoundSettings::writeJsonContent() const
{
    return QJsonObject{{kSoundsEnabled, soundsEnabled},
                       {kSelectedSound, JsonSerialization::writeEnum(selectedSound)},
                       {kVolume, volume}};
}

KeyboardSoundSettings KeyboardSoundSettings::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    KeyboardSoundSettings settings;
    JsonUtils::readBool(object.value(kSoundsEnabled), settings.soundsEnabled);
    settings.volume = JsonSerialization::readInt32(object.value(kVolume));
    settings.selectedSound = readSound(object.value(kSelectedSound));
    return settings;
}
