#include "features/FakeHwProfiles.h"

#include "kits/futures/ReadyFutures.h"

#include <QJsonObject>

FakeHwProfiles::FakeHwProfiles(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                               int profilesCount)
    : IHwProfiles(controller, config.isObject() ? config : QJsonObject{{QStringLiteral("profilesCount"), profilesCount}}),
      m_profilesCount(profilesCount)
{
}

QStringList FakeHwProfiles::names() const
{
    return IHwProfiles::names() << QStringLiteral("FakeHwProfiles");
}

QFuture<bool> FakeHwProfiles::setCurrentIndex(int index)
{
    if (index != m_currentIndex) {
        m_currentIndex = index;
        emit currentIndexChanged(index);
    }
    return UtilsQt::createReadyFuture(true);
}
