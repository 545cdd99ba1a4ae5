#include "Settings/NotificationSettings.h"

#include "Settings/Settings.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/Log.h"

#include <exception>

LOG_MODULE("NotificationSettings");

namespace {

namespace JS = JsonSerialization;

const QString kSoftwareVersion = QStringLiteral("disabledSoftwareVersion");
const QString kFirmwareVersions = QStringLiteral("disabledFirmwareVersions");
const QString kLegacySoftwareSwitch = QStringLiteral("enableSwUpdateNotification");
const QString kLegacyFirmwareSwitch = QStringLiteral("enableFwUpdateNotification");

struct NotificationsData
{
    static constexpr quint8 kJsonVersion = 1;

    QString disabledSoftwareVersion;
    QMap<QString, Version> disabledFirmwareVersions;

    QJsonObject writeJsonContent() const
    {
        QJsonObject content;
        JS::writeField(content, kSoftwareVersion, disabledSoftwareVersion);
        JS::writeField(content, kFirmwareVersions, disabledFirmwareVersions);
        return content;
    }

    static NotificationsData readJsonContent(const QJsonValue& json, quint8 version)
    {
        const QJsonObject content = json.toObject();
        NotificationsData data;
        if (version == 1) {
            data.disabledSoftwareVersion = JS::readField<QString>(content, kSoftwareVersion);
            data.disabledFirmwareVersions = JS::readField<QMap<QString, Version>>(content, kFirmwareVersions);
        } else if (version == 0) {
            // The older layout held two switches that no longer exist; they are
            // still checked, so a damaged value is not taken for a valid one.
            JS::readField<bool>(content, kLegacySoftwareSwitch);
            JS::readField<bool>(content, kLegacyFirmwareSwitch);
        }
        return data;
    }
};

} // namespace

NotificationSettings::NotificationSettings(QObject* parent) : QObject(parent)
{
    LOG_DEBUG;
    load();
}

bool NotificationSettings::isSwVersionDisabled(const QString& version) const
{
    return version == m_disabledSoftwareVersion;
}

bool NotificationSettings::isFwVersionDisabled(const QString& deviceName, Version version) const
{
    if (deviceName.isEmpty())
        return false;
    const auto entry = m_disabledFirmwareVersions.constFind(deviceName);
    return entry != m_disabledFirmwareVersions.cend() && entry.value() == version;
}

void NotificationSettings::saveDisabledSwVersion(const QString& version)
{
    LOG_DEBUG;
    if (version.isEmpty() || version == m_disabledSoftwareVersion)
        return;
    m_disabledSoftwareVersion = version;
    save();
}

void NotificationSettings::saveDisabledFwVersion(const QString& deviceName, Version version)
{
    LOG_DEBUG;
    if (deviceName.isEmpty())
        return;
    const auto entry = m_disabledFirmwareVersions.constFind(deviceName);
    if (entry != m_disabledFirmwareVersions.cend() && entry.value() == version)
        return;
    m_disabledFirmwareVersions.insert(deviceName, version);
    save();
}

void NotificationSettings::load()
{
    LOG_DEBUG;
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: notification settings are not loaded";
        return;
    }
    const QJsonValue stored = settings->loadAppWide(Settings::Category::Notifications);
    if (stored.isUndefined()) {
        LOG_INFO << "Settings for notifications not found!";
        return;
    }
    try {
        NotificationsData data;
        JS::readVersioned(stored, data, true);
        m_disabledSoftwareVersion = data.disabledSoftwareVersion;
        m_disabledFirmwareVersions = data.disabledFirmwareVersions;
    } catch (const std::exception&) {
        LOG_ERROR << "Failed to load settings for notifications!";
        settings->keepAsideAppWide(Settings::Category::Notifications);
    }
}

void NotificationSettings::save()
{
    LOG_DEBUG;
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: notification settings are not saved";
        return;
    }
    settings->saveAppWide(Settings::Category::Notifications,
                          JS::writeVersioned(NotificationsData{m_disabledSoftwareVersion, m_disabledFirmwareVersions},
                                             true));
}
