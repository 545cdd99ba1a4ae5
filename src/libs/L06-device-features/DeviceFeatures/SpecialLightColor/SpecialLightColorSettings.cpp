#include "L06-device-features/DeviceFeatures/SpecialLightColor/SpecialLightColorSettings.h"

#include "common/JsonSerializationVersioned.h"

namespace {

const QString kLogoColor = QStringLiteral("logoColor");
const QString kDongleColor = QStringLiteral("dongleColor");

} // namespace

QJsonObject SpecialLightColorSettings::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kLogoColor, logoColor);
    JsonSerialization::writeField(content, kDongleColor, dongleColor);
    return content;
}

SpecialLightColorSettings SpecialLightColorSettings::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    SpecialLightColorSettings settings;
    settings.logoColor = JsonSerialization::readField<QColor>(object, kLogoColor);
    settings.dongleColor = JsonSerialization::readField<QColor>(object, kDongleColor);
    return settings;
}
