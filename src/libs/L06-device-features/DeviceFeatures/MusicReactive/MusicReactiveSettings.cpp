#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactiveSettings.h"

#include "common/JsonSerializationVersioned.h"

namespace {

const QString kEnabled = QStringLiteral("enabled");
const QString kMode = QStringLiteral("mode");

} // namespace

QJsonObject MusicReactiveSettings::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kEnabled, enabled);
    JsonSerialization::writeField(content, kMode, mode);
    return content;
}

MusicReactiveSettings MusicReactiveSettings::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    MusicReactiveSettings settings;
    settings.enabled = JsonSerialization::readField<bool>(object, kEnabled);
    settings.mode = JsonSerialization::readField<int>(object, kMode);
    return settings;
}
