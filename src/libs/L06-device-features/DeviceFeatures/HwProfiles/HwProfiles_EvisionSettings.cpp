#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_EvisionSettings.h"

#include "common/JsonSerialization.h"

namespace {
const QString kCurrentIndex = QStringLiteral("currentIndex");
}

QJsonObject HwProfiles_EvisionSettings::writeJsonContent() const
{
    return QJsonObject{{kCurrentIndex, currentIndex}};
}

HwProfiles_EvisionSettings HwProfiles_EvisionSettings::readJsonContent(const QJsonValue& content, quint8)
{
    HwProfiles_EvisionSettings settings;
    settings.currentIndex = JsonSerialization::readInt32(content.toObject().value(kCurrentIndex));
    return settings;
}
