#include "features/FakeDeviceUid.h"

FakeDeviceUid::FakeDeviceUid(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config) : IDeviceUid(controller, config) {}

QStringList FakeDeviceUid::names() const
{
    return IDeviceUid::names() << QStringLiteral("FakeDeviceUid");
}

void FakeDeviceUid::setUid(UniqueDeviceId uid)
{
    if (uid == m_uid)
        return;
    m_uid = uid;
    announceUid();
}
