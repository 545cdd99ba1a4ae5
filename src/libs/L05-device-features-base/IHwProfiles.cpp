#include "L05-device-features-base/IHwProfiles.h"

#include "common/JsonSerialization.h"

#include <QJsonObject>

LOG_MODULE("IHwProfiles");

IHwProfiles::IHwProfiles(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;

    const QJsonObject object = config.toObject();
    m_profilesCount = JsonSerialization::readInt32(object.value(QStringLiteral("profilesCount")));
    LOG_DEBUG << "The profiles count (" << m_profilesCount << ") loaded from config";

    const auto readOffset = [&object](const char* key, const char* description, quint32& target) {
        const QString name = QString::fromLatin1(key);
        if (!object.contains(name))
            return;
        target = JsonSerialization::readUInt32(object.value(name));
        LOG_DEBUG << description << target << ") loaded from config";
    };
    readOffset("customLightingsOffset", "The custom lightings offset (", m_customLightingsOffset);
    readOffset("mappingOffset", "The mapping offset (", m_mappingOffset);
    readOffset("macroTableOffset", "The macro table offset (", m_macroTableOffset);
    readOffset("SOCDPairsOffset", "The SOCD pairs offset (", m_SOCDPairsOffset);
    readOffset("SOCDEnablingOffset", "The SOCD enabling offset (", m_SOCDEnablingOffset);
}

IHwProfiles::~IHwProfiles()
{
    LOG_DEBUG;
}

QStringList IHwProfiles::names() const
{
    return {QStringLiteral("IHwProfiles")};
}

Settings::Category IHwProfiles::settingsCategory() const
{
    return Settings::Category::HwProfiles;
}

int IHwProfiles::profilesCount() const
{
    return m_profilesCount;
}

bool IHwProfiles::isValidIndex(int index) const
{
    return index >= 0 && index < profilesCount();
}

void IHwProfiles::setIndexUpdateInProgress(bool inProgress)
{
    if (m_indexUpdateInProgress == inProgress)
        return;
    m_indexUpdateInProgress = inProgress;
    emit indexUpdateInProgressChanged(inProgress);
}

void IHwProfiles::writeCurrentIndex(int index)
{
    setCurrentIndex(index);
}
