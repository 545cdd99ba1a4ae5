#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_BraskSettings.h"

#include "common/JsonSerializationVersioned.h"

namespace {

const QString kCurrentIndex = QStringLiteral("currentIndex");

} // namespace

QJsonObject HwProfiles_BraskSettings::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kCurrentIndex, currentIndex);
    return content;
}

HwProfiles_BraskSettings HwProfiles_BraskSettings::readJsonContent(const QJsonValue& content, quint8)
{
    HwProfiles_BraskSettings settings;
    settings.currentIndex = JsonSerialization::readField<int>(content.toObject(), kCurrentIndex);
    return settings;
}
