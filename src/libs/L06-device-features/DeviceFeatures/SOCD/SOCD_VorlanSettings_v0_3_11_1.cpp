#include "L06-device-features/DeviceFeatures/SOCD/SOCD_VorlanSettings_v0_3_11_1.h"

namespace {

const QString kEnabled = QStringLiteral("enabled");
const QString kPairs = QStringLiteral("pairs");
const QString kActiveLayer = QStringLiteral("activeLayer");

// The envelope of a list or map: anything but {"content": [...]} is refused,
// so that a damaged value does not read as "no pairs".
void requireListEnvelope(const QJsonValue& envelope)
{
    if (!envelope.isObject() || !envelope[QLatin1String("content")].isArray())
        JsonUtils::throwIntegrityCheckFailed();
}

} // namespace

SOCD_VorlanSettings_v0_3_11_1 SOCD_VorlanSettings_v0_3_11_1::defaults(int)
{
    const QList<SOCDPair> standard{SOCDPair{SOCDPair::Last, DeviceKeys::Key::Key_A, DeviceKeys::Key::Key_D}};
    SOCD_VorlanSettings_v0_3_11_1 settings;
    settings.pairs.insert(LayersParameters::WinDefault, standard);
    settings.pairs.insert(LayersParameters::MacDefault, standard);
    return settings;
}

QJsonObject SOCD_VorlanSettings_v0_3_11_1::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kEnabled, enabled);
    JsonSerialization::writeField(content, kPairs, pairs);
    JsonSerialization::writeField(content, kActiveLayer, activeLayer);
    return content;
}

SOCD_VorlanSettings_v0_3_11_1 SOCD_VorlanSettings_v0_3_11_1::readJsonContent(const QJsonValue& content,
                                                                             quint8 version)
{
    using JsonSerialization::readField;
    SOCD_VorlanSettings_v0_3_11_1 settings;
    if (version > kJsonVersion)
        return settings; // written by a newer program: its layout is unknown here
    if (!content.isObject())
        JsonUtils::throwIntegrityCheckFailed();
    const QJsonObject object = content.toObject();
    settings.enabled = readField<bool>(object, kEnabled);
    requireListEnvelope(object.value(kPairs));
    if (version == 0) {
        settings.pairs.insert(LayersParameters::WinDefault, readField<QList<SOCDPair>>(object, kPairs));
        return settings;
    }
    settings.pairs = readField<SOCDPairsMap>(object, kPairs);
    settings.activeLayer = readField<LayersParameters::Layers>(object, kActiveLayer);
    return settings;
}
