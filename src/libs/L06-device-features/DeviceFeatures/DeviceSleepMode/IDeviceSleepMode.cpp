#include "L06-device-features/DeviceFeatures/DeviceSleepMode/IDeviceSleepMode.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"

#include <QCoreApplication>

LOG_MODULE(FeatureModuleNames::kIDeviceSleepMode);

namespace {

const QLatin1String kSleepDelay("sleepDelay");
const QLatin1String kHibernateDelay("hibernateDelay");
const QLatin1String kSleepModeEnabled("sleepModeEnabled");
const QLatin1String kHibernateModeEnabled("hibernateModeEnabled");

} // namespace

IDeviceSleepMode::Config IDeviceSleepMode::Config::read(const QJsonValue& config)
{
    const QJsonObject object = config.toObject();
    const auto field = [&object](const char* key) { return JsonSerialization::readInt32(object.value(QLatin1String(key))); };
    Config record;
    record.sleepDelayMin = field("sleepDelayMin");
    record.sleepDelayMax = field("sleepDelayMax");
    record.hibernateDelayMin = field("hibernateDelayMin");
    record.hibernateDelayMax = field("hibernateDelayMax");
    record.defaultSleepDelay = field("defaultSleepDelay");
    record.defaultHibernateDelay = field("defaultHibernateDelay");
    return record;
}

IDeviceSleepMode::StoredSettings IDeviceSleepMode::StoredSettings::defaults(const Config& config)
{
    StoredSettings settings;
    settings.sleepDelay = config.defaultSleepDelay;
    settings.hibernateDelay = config.defaultHibernateDelay;
    return settings;
}

QJsonObject IDeviceSleepMode::StoredSettings::writeJsonContent() const
{
    return QJsonObject{{kSleepDelay, sleepDelay},
                       {kHibernateDelay, hibernateDelay},
                       {kSleepModeEnabled, sleepModeEnabled},
                       {kHibernateModeEnabled, hibernateModeEnabled}};
}

IDeviceSleepMode::StoredSettings IDeviceSleepMode::StoredSettings::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    StoredSettings settings;
    settings.sleepDelay = JsonSerialization::readInt32(object.value(kSleepDelay));
    settings.hibernateDelay = JsonSerialization::readInt32(object.value(kHibernateDelay));
    JsonUtils::readBool(object.value(kSleepModeEnabled), settings.sleepModeEnabled);
    JsonUtils::readBool(object.value(kHibernateModeEnabled), settings.hibernateModeEnabled);
    return settings;
}

bool IDeviceSleepMode::StoredSettings::operator==(const StoredSettings& other) const
{
    return sleepDelay == other.sleepDelay && hibernateDelay == other.hibernateDelay
           && sleepModeEnabled == other.sleepModeEnabled && hibernateModeEnabled == other.hibernateModeEnabled;
}

IDeviceSleepMode::IDeviceSleepMode(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : FeatureBase(controller, config)
{
    LOG_DEBUG << "IDeviceSleepMode";
    m_config = Config::read(config);
}

IDeviceSleepMode::~IDeviceSleepMode()
{
    LOG_DEBUG << "~IDeviceSleepMode";
}

QStringList IDeviceSleepMode::names() const
{
    return {QString::fromLatin1(FeatureModuleNames::kIDeviceSleepMode)};
}

Settings::Category IDeviceSleepMode::settingsCategory() const
{
    return Settings::Category::SleepMode;
}

QString IDeviceSleepMode::sleepMeasurementUnit() const
{
    return QCoreApplication::translate("IDeviceSleepMode", "sec");
}

QString IDeviceSleepMode::hibernateMeasurementUnit() const
{
    return QCoreApplication::translate("IDeviceSleepMode", "min");
}

void IDeviceSleepMode::announceReloaded(const StoredSettings& before, const StoredSettings& now)
{
    if (now.sleepDelay != before.sleepDelay)
        emit sleepDelayChanged(now.sleepDelay);
    if (now.sleepModeEnabled != before.sleepModeEnabled)
        emit sleepModeEnabledChanged(now.sleepModeEnabled);
    if (now.hibernateDelay != before.hibernateDelay)
        emit hibernateDelayChanged(now.hibernateDelay);
    if (now.hibernateModeEnabled != before.hibernateModeEnabled)
        emit hibernateModeEnabledChanged(now.hibernateModeEnabled);
}
