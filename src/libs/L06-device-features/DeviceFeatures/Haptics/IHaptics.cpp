#include "L06-device-features/DeviceFeatures/Haptics/IHaptics.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <utility>

LOG_MODULE(FeatureModuleNames::kIHaptics);

namespace {

// The English names of the factory presets, by HapticsProperties::PresetName.
constexpr std::array<std::pair<HapticsProperties::PresetName, const char*>, 4> kPresetNames{{
    {HapticsProperties::PresetName::Basic, QT_TRANSLATE_NOOP("PresetName", "Basic")},
    {HapticsProperties::PresetName::Smooth, QT_TRANSLATE_NOOP("PresetName", "Smooth")},
    {HapticsProperties::PresetName::Precision, QT_TRANSLATE_NOOP("PresetName", "Precision")},
    {HapticsProperties::PresetName::Control, QT_TRANSLATE_NOOP("PresetName", "Control")},
}};

} // namespace

QString translatedPresetNameString(int value)
{
    const char* text = "";
    const auto found = std::find_if(kPresetNames.cbegin(), kPresetNames.cend(),
                                    [value](const auto& entry) { return int(entry.first) == value; });
    if (found == kPresetNames.cend())
        LOG_CRITICAL << "Assertion failed: " << "*optName";
    else
        text = found->second;
    return QCoreApplication::translate("PresetName", text);
}

IHaptics::IHaptics(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : FeatureBase(controller, config)
{
    loadConfig(config);
}

IHaptics::~IHaptics()
{
    LOG_DEBUG << "~IHaptics";
}

QStringList IHaptics::names() const
{
    return {QStringLiteral("IHaptics")};
}

Settings::Category IHaptics::settingsCategory() const
{
    return Settings::Category::Haptics;
}

void IHaptics::onDependenciesSetup(const std::shared_ptr<DeviceController>&)
{
}

void IHaptics::loadConfig(const QJsonValue& config)
{
    LOG_DEBUG << "loadConfig";
    const QJsonObject object = config.toObject();
    const auto read = [&object](const char* key) { return JsonSerialization::readInt32(object.value(QLatin1String(key))); };
    HapticsProperties& limits = m_properties;
    limits.presetsCount = read("presetsCount");
    limits.tickForceMin = read("tickForceMin");
    limits.tickForceMax = read("tickForceMax");
    limits.tickLengthMin = read("tickLengthMin");
    limits.tickLengthMax = read("tickLengthMax");
    limits.tickDistanceMin = read("tickDistanceMin");
    limits.tickDistanceMax = read("tickDistanceMax");
    limits.speedCompensationMin = read("speedCompensationMin");
    limits.speedCompensationMax = read("speedCompensationMax");
    limits.freeWheelingThresholdMin = read("freeWheelingThresholdMin");
    limits.freeWheelingThresholdMax = read("freeWheelingThresholdMax");
}
