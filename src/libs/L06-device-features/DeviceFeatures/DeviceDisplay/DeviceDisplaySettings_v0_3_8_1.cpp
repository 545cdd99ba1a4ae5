#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplaySettings_v0_3_8_1.h"

#include "Settings/ImagesSettings.h"
#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"
#include "common/JsonUtils.h"

namespace {

const QString kSelectedId = QStringLiteral("selectedBackgroundImageId");
const QString kSelectedIndex = QStringLiteral("selectedBackgroundImage");
const QString kDefaultBoot = QStringLiteral("defaultBootImage");
const QString kDefaultBackground = QStringLiteral("defaultBackgroundImage");

} // namespace

QJsonObject DeviceDisplaySettings_v0_3_8_1::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kSelectedId, selectedBackgroundImageId);
    JsonSerialization::writeField(content, kDefaultBoot, defaultBootImage);
    JsonSerialization::writeField(content, kDefaultBackground, defaultBackgroundImage);
    return content;
}

DeviceDisplaySettings_v0_3_8_1 DeviceDisplaySettings_v0_3_8_1::readJsonContent(const QJsonValue& content,
                                                                               quint8 version)
{
    DeviceDisplaySettings_v0_3_8_1 settings;
    if (version > kJsonVersion)
        return settings; // written by a newer program: its layout is unknown here
    if (!content.isObject())
        JsonUtils::throwIntegrityCheckFailed();
    const QJsonObject object = content.toObject();
    JsonUtils::readBool(object.value(kDefaultBoot), settings.defaultBootImage);
    JsonUtils::readBool(object.value(kDefaultBackground), settings.defaultBackgroundImage);
    if (version == 1) {
        settings.selectedBackgroundImageId = JsonSerialization::readField<QString>(object, kSelectedId);
        return settings;
    }
    const int index =
        object.contains(kSelectedIndex) ? JsonSerialization::readInt32(object.value(kSelectedIndex)) : -1;
    if (const ImagesSettings* images = ImagesSettings::instance())
        settings.selectedBackgroundImageId = images->backgroundImageId(index);
    return settings;
}
