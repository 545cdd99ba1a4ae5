#include "features/FakeHwProfiles.h"

FakeHwProfiles::FakeHwProfiles(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                               int profilesCount)
    : IHwProfiles(controller, config), m_profilesCount(profilesCount)
{
}

QStringList FakeHwProfiles::names() const
{
    return IHwProfiles::names() << QStringLiteral("FakeHwProfiles");
}

void FakeHwProfiles::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged(index);
}
